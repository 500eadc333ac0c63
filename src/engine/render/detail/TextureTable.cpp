/*
 * Turns pixels into GL textures and keeps them in a table by id, with a white texel to draw where
 * an entry has no texture. `Get` stamps an entry with the current frame, uploads a picture that
 * waits for its file and adds its bytes to `pictureBytes_`. `KeepToBudget` undoes this for idle
 * pictures, setting `id` back to 0 so that the next `Get` reads them again. Both rely on the frame
 * count that `BeginFrame` moves on. Uploads and deletions need a current GL context, those in the
 * constructor and destructor included.
 */
#include "engine/render/detail/TextureTable.h"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

namespace engine::render {
namespace {

constexpr int kRgbaBytes = 4;

/// Uploads the smaller levels of the bound texture, each the average of two by two texels of the one above it.
/// Done here rather than by the driver, whose software path takes tens of milliseconds for one picture and would stall
/// the frame that first shows it.
void UploadSmallerLevels(GLenum format, int channels, int width, int height, const std::uint8_t* pixels) {
    // `pixels` must hold width * height * channels bytes, as they are copied here; each later
    // round reads the level made by the round before.
    std::vector<std::uint8_t> above(pixels, pixels + static_cast<std::size_t>(width) * height * channels);
    std::vector<std::uint8_t> level;
    // Runs until both sides are 1, since a mipmap filter needs the full chain: 5 by 3 gives 2 by
    // 1, then 1 by 1.
    for (int index = 1; width > 1 || height > 1; ++index) {
        const int w = std::max(1, width / 2);
        const int h = std::max(1, height / 2);
        level.assign(static_cast<std::size_t>(w) * h * channels, 0);
        for (int y = 0; y < h; ++y) {
            const int y0 = std::min(2 * y, height - 1);
            const int y1 = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < w; ++x) {
                // The clamp matters once a side is down to 1, where both samples fall on texel 0.
                // At a width of 5 the two new texels read columns 0 to 3, and column 4 is left
                // out.
                const int x0 = std::min(2 * x, width - 1);
                const int x1 = std::min(2 * x + 1, width - 1);
                for (int c = 0; c < channels; ++c) {
                    const auto at = [&](int px, int py) {
                        return static_cast<int>(above[(static_cast<std::size_t>(py) * width + px) * channels + c]);
                    };
                    const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to the nearest: texels 1, 0, 0 and 1 sum to 2 and give 1.
                    // Four times 255 gives 1022 / 4 = 255, so the result fits a byte.
                    level[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        // The internal format has to equal that of level 0, or GL treats the texture as
        // incomplete.
        glTexImage2D(GL_TEXTURE_2D, index, channels == 1 ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                     level.data());
        above.swap(level);
        width = w;
        height = h;
    }
}

}  // namespace

GLuint UploadRgba(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) UploadSmallerLevels(GL_RGBA, kRgbaBytes, width, height, rgba);
    // GL's default filter samples mipmaps, so a texture with level 0 alone needs this plain one to
    // be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    CheckGl("texture upload");
    return id;
}

GLuint UploadCoverage(int width, int height, const std::uint8_t* coverage) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows come without padding. The default alignment of 4 would take a row of 5 texels as 8
    // bytes, and the narrow smaller levels depend on this too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    // Read as white with the coverage as alpha, which is what an RGBA copy would hold in four times the memory.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    UploadSmallerLevels(GL_RED, 1, width, height, coverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    CheckGl("coverage upload");
    return id;
}

std::size_t TextureBytes(glm::ivec2 size, int bytesPerTexel, bool mipmaps) {
    // Widened before multiplying, so large sizes do not overflow an int. The levels shrink by four
    // each time and sum to about a third: 256 by 256 at 4 bytes is 262144 + 87381 = 349525.
    const std::size_t base = std::size_t(size.x) * std::size_t(size.y) * std::size_t(bytesPerTexel);
    return mipmaps ? base + base / 3 : base;
}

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
        if (entry.owned && entry.id) glDeleteTextures(1, &entry.id);
    }
    // The white texel is not in `entries_`, so the loop above does not reach it.
    glDeleteTextures(1, &white_.id);
}

TextureId TextureTable::Add(const TextureEntry& entry) {
    // Ids start at 1 and are not handed out again after `Remove`, so a zero or stale id finds no
    // entry. An entry with a file should come with `id` and `bytes` at 0, because only `Get` adds
    // to `pictureBytes_`.
    std::uint32_t id = next_++;
    entries_.emplace(id, entry);
    return TextureId{id};
}

const TextureEntry& TextureTable::Get(TextureId id) const {
    auto found = entries_.find(id.value);
    if (found == entries_.end()) return white_;
    TextureEntry& entry = found->second;
    // Stamped before the read, so that `KeepToBudget` below sees an idle time of 0 and cannot
    // release the picture just uploaded.
    entry.drawnIn = frame_;
    if (entry.id == 0 && !entry.file.empty() && !entry.unreadable) {
        try {
            const Bitmap picture = ReadPng(entry.file);
            entry.id = UploadRgba(picture.width, picture.height, picture.rgba.data(), entry.mipmaps);
            entry.size = {picture.width, picture.height};
            entry.bytes = TextureBytes(entry.size, kRgbaBytes, entry.mipmaps);
            pictureBytes_ += entry.bytes;
        } catch (const std::exception& error) {
            LogError("{}", error.what());
            entry.unreadable = true;
        }
        // A page's decoded pixels are large and freed at once; hand them back rather than keep them in the heap,
        // where the next page's would be added on top.
        malloc_trim(0);
        KeepToBudget();
    }
    return entry.id == 0 ? white_ : entry;
}

bool TextureTable::Prepare(TextureId id) {
    const auto found = entries_.find(id.value);
    if (found == entries_.end()) return false;
    const TextureEntry& entry = found->second;
    // Taken before `Get`, which ends the waiting whether the read succeeds or fails.
    const bool waiting = entry.id == 0 && !entry.file.empty() && !entry.unreadable;
    Get(id);
    return waiting;
}

const TextureEntry* TextureTable::Find(TextureId id) const {
    const auto found = entries_.find(id.value);
    return found == entries_.end() ? nullptr : &found->second;
}

void TextureTable::BeginFrame() {
    // A picture last drawn in frame 500 first counts as idle when this reaches 620, which is
    // `kIdleFrames` later.
    ++frame_;
    if (pictureBytes_ > budget_) KeepToBudget();
}

void TextureTable::SetPictureBudget(std::size_t bytes) {
    budget_ = bytes;
    KeepToBudget();
}

void TextureTable::KeepToBudget() const {
    bool released = false;
    // Each round releases one picture. With 50 MB held, a budget of 40 and pictures of 6, two
    // rounds leave 38; if the rest are not idle, the total stays above the budget.
    while (pictureBytes_ > budget_) {
        TextureEntry* oldest = nullptr;
        for (auto& [key, entry] : entries_) {
            // Entries without a file are not part of `pictureBytes_` and could not be read again;
            // those with `id` 0 hold nothing to release.
            if (entry.file.empty() || entry.id == 0 || frame_ - entry.drawnIn < kIdleFrames) continue;
            if (!oldest || entry.drawnIn < oldest->drawnIn) oldest = &entry;
        }
        if (!oldest) break;
        glDeleteTextures(1, &oldest->id);
        // The entry itself stays in the table, so its `TextureId` remains valid and `Get` finds it
        // waiting for its file again.
        oldest->id = 0;
        pictureBytes_ -= oldest->bytes;
        oldest->bytes = 0;
        released = true;
    }
    // The driver's copies of a texture are large blocks; give their pages back rather than keep them in the heap.
    if (released) malloc_trim(0);
}

std::size_t TextureTable::ResidentBytes() const {
    std::size_t bytes = 0;
    for (const auto& [id, entry] : entries_) bytes += entry.bytes;
    return bytes;
}

std::size_t TextureTable::UploadedCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry.second.id != 0; }));
}

void TextureTable::Remove(TextureId id) {
    auto found = entries_.find(id.value);
    if (found == entries_.end()) return;
    if (found->second.owned && found->second.id) glDeleteTextures(1, &found->second.id);
    // A picture already released has `bytes` at 0, so it is not subtracted twice. The erase ends
    // the life of references that `Get` or `Find` gave for this id.
    if (!found->second.file.empty()) pictureBytes_ -= found->second.bytes;
    entries_.erase(found);
}

}  // namespace engine::render
