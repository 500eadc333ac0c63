#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiBox.h"

namespace engine {

class Renderer;

/// Where a sprite lies in an atlas.
struct SpriteInfo {
    std::uint32_t texture = 0;
    /// The sprite's part of the texture, (0, 0) at the bottom left.
    UiBox uv{{0, 0}, {1, 1}};
    glm::vec2 pixelSize{0};
    /// Nine-slice insets in pixels: left, bottom, right, top.
    glm::vec4 borders{0};
    /// The point the sprite turns and is placed around, in pixels from its bottom left.
    glm::vec2 pivot{0};
};

/// Sprites by name; whoever bakes the atlases registers them. A missing sprite is a fault, reported once per name.
class SpriteRegistry {
public:
    void Register(const std::string& name, const SpriteInfo& sprite) { sprites_[name] = sprite; }
    /// Forgets a sprite; its texture stays with whoever made it.
    void Remove(const std::string& name) { sprites_.erase(name); }
    void Clear();
    /// Null, and a fault the first time, for a name that no sprite has.
    const SpriteInfo* Find(const std::string& name);
    bool Has(const std::string& name) const { return sprites_.contains(name); }
    std::size_t Count() const { return sprites_.size(); }

private:
    std::map<std::string, SpriteInfo> sprites_;
    std::set<std::string> reported_;
};

struct Bitmap;

/// A sprite over the whole of a picture, uploaded as a texture of its own that the caller destroys.
SpriteInfo UploadSprite(Renderer& renderer, const Bitmap& picture);

}  // namespace engine
