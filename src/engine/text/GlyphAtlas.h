#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Pages of single-channel coverage that hold rendered glyphs. A page's version grows whenever its pixels change, so
/// the renderer knows to upload it again.
class GlyphAtlas {
public:
    /// One square page, a byte of coverage per pixel, rows from the top.
    struct Page {
        int size = 0;
        std::vector<std::uint8_t> pixels;
        std::uint64_t version = 0;
        /// Packing state: rows of equal height filled from the left.
        int shelfY = 0;
        int shelfHeight = 0;
        int shelfX = 0;
    };

    /// Where a stored bitmap sits.
    struct Place {
        int page = 0;
        glm::ivec2 origin{0};
        glm::ivec2 size{0};
    };

    explicit GlyphAtlas(int pageSize = kDefaultPageSize);

    /// Copies a bitmap in, opening a new page when the current ones are full. Throws for a bitmap larger than a page.
    Place Add(int width, int height, const std::uint8_t* rows, int pitch);

    const std::vector<Page>& Pages() const { return pages_; }
    int PageSize() const { return pageSize_; }

    static constexpr int kDefaultPageSize = 1024;
    /// Empty pixels between bitmaps, so that filtering never reads a neighbour.
    static constexpr int kPadding = 1;

private:
    std::optional<glm::ivec2> Reserve(Page& page, glm::ivec2 size);

    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace engine
