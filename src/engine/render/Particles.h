#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/RenderIds.h"

namespace engine {

/// How drawn colour meets the colour under it.
/// Multiply darkens what lies below by the picture and keeps its light and shadows: a print on a lit surface.
enum class BlendMode { Alpha, Additive, Opaque, Multiply };

/// A camera-facing square in world space.
struct Billboard {
    glm::vec3 position{0};
    float size = 1;             ///< Width and height in world units.
    float rotationRadians = 0;  ///< About the view direction.
    glm::vec4 colour{1};        ///< sRGB with alpha.
};

/// A point along a ribbon trail.
struct TrailPoint {
    glm::vec3 position{0};
    float width = 0.1f;
    glm::vec4 colour{1};
};

/// A ribbon through its points, turned to face the camera.
struct Trail {
    std::vector<TrailPoint> points;
};

/// A rectangle in the world's xy plane (lowest x, lowest y, highest x, highest y) that a drawable's pixels are cut
/// to when `use` is set: content under a scrolling list that the list's own clip does not reach.
struct WorldClip {
    glm::vec4 rect{0};
    bool use = false;
};

/// One ordered pass of billboards and trails seen by one camera; depth tested, not depth written.
struct ParticlePass {
    Camera camera{};
    BlendMode blend = BlendMode::Additive;
    TextureId texture{};
    std::span<const Billboard> billboards{};
    std::span<const Trail> trails{};
    /// The part of the texture each billboard shows, as a quad's uv rectangle: a sprite in an atlas.
    glm::vec4 uvRect{0, 0, 1, 1};
    WorldClip clip{};
};

}  // namespace engine
