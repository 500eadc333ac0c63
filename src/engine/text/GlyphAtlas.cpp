/*
 * Packs glyph bitmaps into square pages, shelf by shelf. Add tries only the newest page and opens
 * another when Reserve finds no room, so earlier pages never change again.
 */
#include "engine/text/GlyphAtlas.h"

#include <stdexcept>
#include <string>

namespace engine {

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) {
    if (pageSize <= 0) throw std::invalid_argument("an atlas page needs a positive size");
}

// A shelf is as tall as its tallest bitmap so far. It can still grow, since it is the lowest one
// and nothing lies beneath it.
std::optional<glm::ivec2> GlyphAtlas::Reserve(Page& page, glm::ivec2 size) {
    if (page.shelfX + size.x > page.size) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + size.y > page.size) return std::nullopt;
    const glm::ivec2 origin{page.shelfX, page.shelfY};
    page.shelfX += size.x;
    page.shelfHeight = std::max(page.shelfHeight, size.y);
    return origin;
}

GlyphAtlas::Place GlyphAtlas::Add(int width, int height, const std::uint8_t* rows, int pitch) {
    const glm::ivec2 padded{width + 2 * kPadding, height + 2 * kPadding};
    // Checked before any page is touched, so that Reserve on a fresh page cannot fail. With the
    // padding, a 1024 page takes at most 1022 by 1022 pixels.
    if (width < 0 || height < 0 || padded.x > pageSize_ || padded.y > pageSize_) {
        throw std::invalid_argument("a bitmap of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " does not fit an atlas page");
    }
    std::optional<glm::ivec2> origin;
    if (!pages_.empty()) origin = Reserve(pages_.back(), padded);
    if (!origin) {
        pages_.push_back({.size = pageSize_, .pixels = std::vector<std::uint8_t>(std::size_t(pageSize_) * pageSize_)});
        origin = Reserve(pages_.back(), padded);
    }
    // Taken only now, because push_back may move the pages.
    Page& page = pages_.back();
    const glm::ivec2 inner = *origin + kPadding;
    for (int y = 0; y < height; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than `width`.
        const std::uint8_t* from = rows + std::ptrdiff_t(y) * pitch;
        std::copy(from, from + width, page.pixels.begin() + std::ptrdiff_t(inner.y + y) * page.size + inner.x);
    }
    ++page.version;
    return {int(pages_.size()) - 1, inner, {width, height}};
}

}  // namespace engine
