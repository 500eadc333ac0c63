/*
 * Builds a camera's view and projection matrices and converts between world points and target
 * pixels. ViewportPixels gives the pixel rectangle that both directions share, so WorldToScreen
 * and ScreenToWorldRay undo each other. Those two use the camera's own matrices even when
 * `clipFromWorld` is set; WorldToClip is where it takes over.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Below this the camera would look straight up or down, where "y up" gives no roll.
constexpr float kParallelDot = 0.9999f;

glm::vec3 PixelToNdc(const Camera& camera, glm::vec2 targetSize, glm::vec2 pixel) {
    ScreenRect view = ViewportPixels(camera, targetSize);
    float x = (pixel.x - view.x) / view.width * 2 - 1;
    // Pixel rows grow downwards but NDC y grows upwards, hence the flip: the viewport's top edge
    // gives 1, its bottom edge -1.
    float y = 1 - (pixel.y - view.y) / view.height * 2;
    return {x, y, 0};
}

}  // namespace

glm::mat4 ViewMatrix(const Camera& camera) {
    glm::mat4 world = glm::translate(glm::mat4(1), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    if (camera.orthographic) {
        float h = camera.orthographicHalfHeight;
        float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, camera.nearPlane, camera.farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfViewDegrees), aspect, camera.nearPlane, camera.farPlane);
}

glm::mat4 WorldToClip(const Camera& camera, float aspect) {
    return camera.clipFromWorld ? *camera.clipFromWorld : ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
}

ScreenRect ViewportPixels(const Camera& camera, glm::vec2 targetSize) {
    const ScreenRect& v = camera.viewport;
    return {v.x * targetSize.x, v.y * targetSize.y, v.width * targetSize.x, v.height * targetSize.y};
}

glm::vec3 WorldToScreen(const Camera& camera, glm::vec2 targetSize, glm::vec3 world) {
    ScreenRect view = ViewportPixels(camera, targetSize);
    glm::mat4 viewProjection = ProjectionMatrix(camera, view.width / view.height) * ViewMatrix(camera);
    glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    // In perspective, w is the distance along the camera's forward axis. At or behind the camera
    // the division would fail or mirror the point, so a depth of -1 marks it as outside.
    if (clip.w <= 0) return {0, 0, -1};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {view.x + (ndc.x * 0.5f + 0.5f) * view.width, view.y + (0.5f - ndc.y * 0.5f) * view.height,
            ndc.z * 0.5f + 0.5f};
}

Ray ScreenToWorldRay(const Camera& camera, glm::vec2 targetSize, glm::vec2 pixel) {
    ScreenRect view = ViewportPixels(camera, targetSize);
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(camera, view.width / view.height) * ViewMatrix(camera));
    glm::vec3 ndc = PixelToNdc(camera, targetSize, pixel);
    // Depth -1 is the near plane and 1 the far plane, so the ray starts on the near plane, not at
    // the camera's position. Two points also serve orthographic cameras, whose rays run parallel.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc.x, ndc.y, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc.x, ndc.y, 1, 1);
    glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
    return {origin, glm::normalize(end - origin)};
}

glm::quat LookRotation(glm::vec3 from, glm::vec3 to) {
    glm::vec3 forward = glm::normalize(to - from);
    // Looking straight down, forward is (0, -1, 0), parallel to y, so z serves as up instead.
    glm::vec3 up = std::abs(forward.y) > kParallelDot ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

}  // namespace engine
