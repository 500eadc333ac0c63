/*
 * Packs rectangles onto pages in shelves: rows filled from left to right and stacked downwards,
 * with no going back to an earlier shelf or page. Rectangles too big for a normal page are placed
 * first, on pages of their own, and the rest follow from tallest to shortest. The sizes and names
 * run in parallel, and the placements come back in that same order however the packing was sorted.
 */
#include "bake/sprites/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace bake {
namespace {

/// Pages are cut down to what they hold, in whole steps of four pixels.
int Trimmed(int used) {
    constexpr int kStep = 4;
    return (used + kStep - 1) / kStep * kStep;
}

}  // namespace

PackedAtlas PackAtlas(const std::vector<glm::ivec2>& sizes, const std::vector<std::string>& names, int pageSize,
                      int padding, int largestPage) {
    // Turns the default of 0 into the page size, so that an oversized rectangle then throws.
    largestPage = std::max(largestPage, pageSize);
    PackedAtlas atlas;
    atlas.placements.resize(sizes.size());
    const auto oversized = [&](std::size_t index) {
        const glm::ivec2 cell = sizes[index] + 2 * padding;
        return cell.x > pageSize || cell.y > pageSize;
    };
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const glm::ivec2 cell = sizes[index] + 2 * padding;
        if (cell.x > largestPage || cell.y > largestPage) {
            throw std::runtime_error(names[index] + " is too big for an atlas page of " + std::to_string(largestPage));
        }
        if (!oversized(index)) continue;
        atlas.placements[index] = {int(atlas.pages.size()), glm::ivec2(padding)};
        atlas.pages.push_back({Trimmed(cell.x), Trimmed(cell.y)});
    }
    // Tallest first, so that each shelf wastes little above its shorter members; ties keep the given order.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return sizes[a].y != sizes[b].y ? sizes[a].y > sizes[b].y : sizes[a].x > sizes[b].x;
    });
    // Each rectangle takes its size plus padding on both sides.
    int page = int(atlas.pages.size()) - 1;
    // An open page is appended to atlas.pages when it closes, as its trimmed size is not known
    // before. Until then its number equals the count of pages appended so far.
    bool pageOpen = false;
    glm::ivec2 cursor{0};
    int shelfHeight = 0;
    glm::ivec2 used{0};
    const auto closePage = [&] {
        if (pageOpen) atlas.pages.push_back({Trimmed(used.x), Trimmed(used.y)});
    };
    for (std::size_t index : order) {
        if (oversized(index)) continue;
        const glm::ivec2 cell = sizes[index] + 2 * padding;
        // With 64-pixel pages and padding 2, three 28x28 rectangles take cells of 32: the first
        // two land at (2, 2) and (34, 2), and the third starts a shelf at (2, 34).
        if (pageOpen && cursor.x + cell.x > pageSize) {
            cursor = {0, cursor.y + shelfHeight};
            shelfHeight = 0;
        }
        if (!pageOpen || cursor.y + cell.y > pageSize) {
            closePage();
            ++page;
            pageOpen = true;
            cursor = {0, 0};
            shelfHeight = 0;
            used = {0, 0};
        }
        atlas.placements[index] = {page, cursor + padding};
        cursor.x += cell.x;
        shelfHeight = std::max(shelfHeight, cell.y);
        used = glm::max(used, glm::ivec2(cursor.x, cursor.y + shelfHeight));
    }
    closePage();
    return atlas;
}

}  // namespace bake
