#include "engine/render/detail/TextureTable.h"

namespace engine::render {

TextureTable::TextureTable() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_.id);
    glBindTexture(GL_TEXTURE_2D, white_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    white_.size = {1, 1};
}

TextureTable::~TextureTable() {
    for (auto& [id, entry] : entries_) {
        if (entry.owned) glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_.id);
}

TextureId TextureTable::Add(const TextureEntry& entry) {
    std::uint32_t id = next_++;
    entries_.emplace(id, entry);
    return TextureId{id};
}

const TextureEntry& TextureTable::Get(TextureId id) const {
    auto found = entries_.find(id.value);
    return found == entries_.end() ? white_ : found->second;
}

void TextureTable::Remove(TextureId id) {
    auto found = entries_.find(id.value);
    if (found == entries_.end()) return;
    if (found->second.owned) glDeleteTextures(1, &found->second.id);
    entries_.erase(found);
}

}  // namespace engine::render
