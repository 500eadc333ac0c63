#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderIds.h"

namespace engine {

class Renderer;
class SpriteRegistry;

/// The index that the bake writes beside the atlas pages:
/// {"scale": 2, "pages": [{"file": "atlas_0.png", "size": [W, H]}],
///  "sprites": {"group/NAME": {"page": 0, "rect": [x, y, w, h], "size": [w, h], "borders": [l, t, r, b]}}}.
/// Rects are page pixels from the top left; sizes and borders are pixels at the authored size.
struct AtlasIndex {
    struct Page {
        std::string file;
        glm::ivec2 size{0};
    };
    struct Sprite {
        std::string name;
        int page = 0;
        glm::ivec4 rect{0};
        glm::vec2 size{0};
        /// Left, top, right, bottom.
        glm::vec4 borders{0};
        /// Pixels from the bottom left; the centre when the index gives none.
        std::optional<glm::vec2> pivot;
    };
    std::vector<Page> pages;
    std::vector<Sprite> sprites;

    /// Throws JsonError naming the sprite or page that is malformed or lies outside its page.
    static AtlasIndex Parse(std::string_view text);
};

/// The baked sprite pages on the GPU, with every sprite of them in a sprite registry.
class SpriteAtlas {
public:
    static constexpr const char* kIndex = "sprites/sprites.json";

    /// Reads the index at `address` below the content folder, registers every sprite and finds its pages, which lie
    /// beside it; a page is read and uploaded when a sprite of it is first drawn. UV rects follow the registry: (0, 0)
    /// is the bottom left of the page as drawn. Throws std::runtime_error naming the file that cannot be read.
    static SpriteAtlas Load(Renderer& renderer, SpriteRegistry& registry, const std::string& address = kIndex);

    /// Destroys the pages. The registry's entries point at them, so clear it too.
    void Release(Renderer& renderer);

    const std::vector<TextureId>& Pages() const { return pages_; }
    std::size_t SpriteCount() const { return spriteCount_; }

private:
    std::vector<TextureId> pages_;
    std::size_t spriteCount_ = 0;
};

}  // namespace engine
