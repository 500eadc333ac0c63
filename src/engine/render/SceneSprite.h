#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderIds.h"

namespace engine {

/// A picture for the scene's quads and particles: a texture and the part of it to show, as a quad's uv rectangle.
struct SceneSprite {
    TextureId texture{};
    glm::vec4 uvRect{0, 0, 1, 1};
    /// The sprite's size in pixels; zero for plain white.
    glm::vec2 pixelSize{0};
    /// Nine-slice insets in pixels: left, bottom, right, top.
    glm::vec4 borders{0};

    /// A sprite of the interface's registry by name; plain white for an empty name, and for a missing one, which is
    /// a fault.
    static SceneSprite Named(const std::string& name);
    /// The colour of a render texture that a camera draws into; plain white while none does.
    static SceneSprite OfRenderTexture(const std::string& name);
};

}  // namespace engine
