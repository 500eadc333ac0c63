/*
 * Gives the canvas on the same node its view-projection each late update, taken from the bound
 * camera. For a camera-mode canvas it also places the canvas plane in the world, sized to fill the
 * view exactly.
 */
#include "engine/render/CanvasCamera.h"

#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(CanvasCamera)

glm::mat4 CanvasCamera::ViewProjection(glm::vec2 screen) const {
    const UiCanvas* canvas = GetNode().Find<UiCanvas>();
    if (!camera || !canvas) return glm::mat4(1);
    const Camera view = camera->View();
    // A 1920x1080 screen with a half-width viewport gives 960 / 1080 = 0.89. The floor of 1
    // prevents division by zero.
    const float aspect = screen.x * view.viewport.width / std::max(1.0f, screen.y * view.viewport.height);
    const glm::mat4 worldToClip = ProjectionMatrix(view, aspect) * ViewMatrix(view);
    if (canvas->mode != CanvasMode::Camera) return worldToClip;
    // The canvas spans the screen in canvas units, y up; the plane in front of the camera fills the view.
    float scale = canvas->scaleWithScreen
                      ? UiCanvas::ScaleFor(screen, canvas->referenceResolution, canvas->matchWidthOrHeight)
                      : canvas->constantScale;
    if (scale <= 0) scale = 1;
    const glm::vec2 size = screen / scale;
    // Half the view's height at the plane: 60 degrees at distance 10 gives 10 * tan(30°) = 5.77.
    // An orthographic view is equally high at any distance.
    const float halfHeight = view.orthographic ? view.orthographicHalfHeight
                                               : planeDistance * std::tan(glm::radians(view.fieldOfViewDegrees) / 2);
    const float halfWidth = halfHeight * aspect;
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
    glm::mat4 canvasToWorld(1);
    // Each canvas unit becomes a share of the view: at scale 2, a 1920-pixel screen is 960 units
    // across 2 * halfWidth.
    canvasToWorld[0] = glm::vec4(right * (2 * halfWidth / size.x), 0);
    canvasToWorld[1] = glm::vec4(up * (2 * halfHeight / size.y), 0);
    canvasToWorld[2] = glm::vec4(forward, 0);
    // Canvas (0, 0) lands on the view's lower left corner.
    canvasToWorld[3] = glm::vec4(view.position + forward * planeDistance - right * halfWidth - up * halfHeight, 1);
    return worldToClip * canvasToWorld;
}

void CanvasCamera::OnLateUpdate() {
    UiCanvas* canvas = GetNode().Find<UiCanvas>();
    const UiSystem* ui = UiSystem::Current();
    if (canvas && ui) canvas->SetViewProjection(ViewProjection(ui->ScreenSize()));
    // Set even without a UiSystem, and cleared when no camera is bound.
    if (canvas) canvas->SetDrawsIntoTexture(camera && !camera->targetTexture.empty());
}

}  // namespace engine
