#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bake {

/// Where a rectangle went: its page and its top-left corner there, in pixels from the top left.
struct Placement {
    int page = 0;
    glm::ivec2 position{0};
};

struct PackedAtlas {
    /// One for each size, in the order given.
    std::vector<Placement> placements;
    /// Each page's size: no larger than the page size, and cut down to its contents in steps of four pixels.
    std::vector<glm::ivec2> pages;
};

/// Packs rectangles onto as few square pages of `pageSize` as shelves allow, keeping `padding` pixels free on every
/// side of each one, for edge extrusion. A rectangle too big for such a page but within `largestPage` (0: the page
/// size) takes a page of its own, of its size; those pages come first. Throws std::runtime_error, naming it, for a
/// rectangle larger than that.
PackedAtlas PackAtlas(const std::vector<glm::ivec2>& sizes, const std::vector<std::string>& names, int pageSize,
                      int padding, int largestPage = 0);

}  // namespace bake
