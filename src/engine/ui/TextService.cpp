/*
 * Owns the one typesetter of the program and the textures that show its glyph pages. Setter makes
 * the typesetter on first use, and PageTexture uploads a page when it is asked for and out of
 * date. An uploader must be set before pages get textures.
 */
#include "engine/ui/TextService.h"

#include <vector>

#include "engine/assets/StringTable.h"
#include "engine/core/ContentFolder.h"

namespace engine {
namespace {

/// A page's texture and the version of the page it shows.
struct PageTexture {
    std::uint32_t texture = 0;
    std::uint64_t version = 0;
};

struct Service {
    std::unique_ptr<Typesetter> setter;
    TextService::Uploader uploader;
    std::vector<PageTexture> pages;
};

Service& TheService() {
    static Service service;
    return service;
}

}  // namespace

Typesetter& TextService::Setter() {
    Service& service = TheService();
    if (!service.setter) service.setter = std::make_unique<Typesetter>(ContentFolder());
    return *service.setter;
}

void TextService::SetUploader(Uploader uploader) {
    TheService().uploader = std::move(uploader);
    // Dropping the handles makes each page go through the new uploader when next asked for.
    TheService().pages.clear();
}

std::uint32_t TextService::PageTexture(int page) {
    Service& service = TheService();
    // 0 stands for no texture: without an uploader, or for a page that does not exist.
    if (!service.uploader || page < 0) return 0;
    const auto& pages = Setter().Atlas().Pages();
    if (page >= static_cast<int>(pages.size())) return 0;
    // New slots start with texture 0, which forces their first upload below.
    if (service.pages.size() < pages.size()) service.pages.resize(pages.size());
    auto& texture = service.pages[page];
    // Pages grow as new glyphs arrive, so a page is uploaded again whenever its version moves on.
    if (texture.texture == 0 || texture.version != pages[page].version) {
        // The uploader is given the page's earlier texture, or 0 on the first upload, and its
        // result replaces the stored handle.
        texture.texture = service.uploader(pages[page], texture.texture);
        texture.version = pages[page].version;
    }
    return texture.texture;
}

// The uploader stays set. References from an earlier Setter call end here, and the next call
// builds a new typesetter.
void TextService::Reset() {
    TheService().setter.reset();
    TheService().pages.clear();
}

std::string TextService::Shown(const std::string& text, const std::string& key) {
    return key.empty() ? text : StringTable::Get().Text(key);
}

TextStyle TextService::Lettering(float size, HorizontalAlign horizontal, VerticalAlign vertical, const glm::vec4& top,
                                 const glm::vec4& bottom, const glm::vec4& outline, float outlineWidth) {
    TextStyle style;
    style.size = size;
    style.horizontal = horizontal;
    style.vertical = vertical;
    style.top = top;
    style.bottom = bottom;
    style.outlineColour = outline;
    style.outlineWidth = outlineWidth;
    return style;
}

}  // namespace engine
