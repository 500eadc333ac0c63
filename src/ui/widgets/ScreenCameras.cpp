/*
 * Fits cameras to the screen's shape and layers the interface camera over a scene's base camera.
 * UICamera publishes itself through a static handle when it is created, and AdditionalCamera reads
 * that handle once in Start, so the interface camera has to exist by then. The fitting code
 * changes nothing when the screen size is unknown.
 */
#include "ui/widgets/ScreenCameras.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(cameraAjustSize)
ENGINE_COMPONENT(UICamera)
ENGINE_COMPONENT(AdditionalCamera)

namespace {

// Gives zero when there is no interface system, which is why callers test a side before dividing
// by it.
glm::vec2 ScreenPixels() {
    const engine::UiSystem* system = engine::UiSystem::Current();
    return system ? system->ScreenSize() : glm::vec2(0);
}

engine::Handle<UICamera>& LiveUICamera() {
    static engine::Handle<UICamera> live;
    return live;
}

}  // namespace

namespace Tandu::Game {

ENGINE_COMPONENT(WideScreenAdapter)

bool WideScreenAdapter::IsWideScreen() {
    const glm::vec2 screen = ScreenPixels();
    return screen.y > 0 && screen.x / screen.y >= kWideAspect;
}

void WideScreenAdapter::FitIPadCamera() {
    const glm::vec2 screen = ScreenPixels();
    if (!targetCamera || screen.x <= 0) return;
    // The column's share of the screen width: on 1536 by 2048 it is 2048 * 0.5625 / 1536 = 0.75,
    // which leaves bars of 0.125 on each side. A share above 1 means the screen is already
    // narrower than 9:16, and the viewport stays as it was.
    const float width = screen.y * ADAPT_ASPECT / screen.x;
    if (1 - width < 0) return;
    targetCamera->viewport = {(1 - width) / 2, 0, width, 1};
}

void WideScreenAdapter::OnCreate() {
    if (!IsWideScreen()) return;
    targetCamera = engine::Handle<engine::SceneCamera>(GetNode().Find<engine::SceneCamera>());
    FitIPadCamera();
}

}  // namespace Tandu::Game

void cameraAjustSize::OnEnable() {
    modelCamera = engine::Handle<engine::SceneCamera>(GetNode().Find<engine::SceneCamera>());
    const glm::vec2 screen = ScreenPixels();
    if (!modelCamera || screen.x <= 0) return;
    if (modelCamera->orthographic) {
        // At 1080 by 1920 with a cameraSize of 10 the half height is about 8.89, so the half width
        // is 5.
        modelCamera->orthographicHalfHeight = screen.y / screen.x * cameraSize * 0.5f;
    } else {
        modelCamera->fieldOfView = screen.y / (screen.x / kReferenceWidth * kReferenceHeight) * kReferenceFieldOfView;
    }
}

UICamera* UICamera::Instance() {
    return LiveUICamera().Get();
}

void UICamera::OnCreate() {
    camera_UI = engine::Handle<engine::SceneCamera>(GetNode().Find<engine::SceneCamera>());
    LiveUICamera() = engine::Handle<UICamera>(this);
}

void UICamera::OnDestroy() {
    // A newer camera may have taken the handle over in OnCreate; the older one must not clear it.
    if (Instance() == this) LiveUICamera() = {};
}

void AdditionalCamera::Add() {
    auto* base = GetNode().Find<engine::SceneCamera>();
    if (!OverlayCamera || !base) return;
    auto& stack = cameraData.cameraStack;
    if (std::find(stack.begin(), stack.end(), OverlayCamera) != stack.end()) return;
    stack.push_back(OverlayCamera);
    // Our renderer has no stacks of its own: a stacked camera is one that draws later, over the base's picture.
    OverlayCamera->clearColour = false;
    // The size already counts the camera just pushed, so the first overlay gets at least the base
    // depth plus 1. A higher depth of its own is kept.
    OverlayCamera->depth = std::max(OverlayCamera->depth, base->depth + static_cast<float>(stack.size()));
}

void AdditionalCamera::Remove() {
    auto& stack = cameraData.cameraStack;
    stack.erase(std::remove(stack.begin(), stack.end(), OverlayCamera), stack.end());
}

void AdditionalCamera::Start() {
    if (cameraData.renderType != Base) return;
    UICamera* ui = UICamera::Instance();
    if (!ui || !ui->camera_UI) return;
    OverlayCamera = ui->camera_UI;
    Add();
}
