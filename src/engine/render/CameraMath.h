#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderIds.h"

namespace engine {

/// A rectangle in pixels or in fractions of a target; x and y from the top left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
};

/// Where and how a pass looks at the world. The world is left-handed with y up; the camera looks along its +z.
struct Camera {
    glm::vec3 position{0, 0, -10};
    glm::quat rotation{1, 0, 0, 0};
    bool orthographic = false;
    float fieldOfViewDegrees = 60;  ///< Vertical, for perspective.
    float orthographicHalfHeight = 5;
    float nearPlane = 0.1f;
    float farPlane = 100;
    /// The part of the target drawn into, as fractions of its size from the top left.
    ScreenRect viewport{};
    /// An item is drawn when its layer bits share a bit with this mask.
    std::uint32_t cullingMask = 0xffffffffu;
    bool clearColour = false;
    glm::vec4 clearColourValue{0, 0, 0, 1};  ///< sRGB with alpha.
    bool clearDepth = true;
    /// Draws into this render texture instead of the screen when set.
    RenderTextureId target{};
    /// When set, passes map the world to clip space by this matrix instead of the camera's own, and draw over what
    /// is there without testing depth: drawables inside an interface canvas, seen as the canvas is.
    std::optional<glm::mat4> clipFromWorld;
};

/// A ray in world space.
struct Ray {
    glm::vec3 origin{};
    glm::vec3 direction{0, 0, 1};
};

/// The world-to-camera matrix.
glm::mat4 ViewMatrix(const Camera& camera);
/// The camera-to-clip matrix for a viewport of the given aspect (width over height); depth from -1 to 1.
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);
/// The world-to-clip matrix of a pass: `clipFromWorld` when set, else projection times view.
glm::mat4 WorldToClip(const Camera& camera, float aspect);
/// The viewport of a camera in pixels of a target of the given size.
ScreenRect ViewportPixels(const Camera& camera, glm::vec2 targetSize);
/// The point on the target, in pixels from the top left, and the depth in [0, 1]; z < 0 or > 1 lies outside.
glm::vec3 WorldToScreen(const Camera& camera, glm::vec2 targetSize, glm::vec3 world);
/// The ray through a point on the target given in pixels from the top left.
Ray ScreenToWorldRay(const Camera& camera, glm::vec2 targetSize, glm::vec2 pixel);
/// A rotation that looks from `from` towards `to` with y up.
glm::quat LookRotation(glm::vec3 from, glm::vec3 to);

}  // namespace engine
