/*
 * Sets the canvas's scaling match once, in Start, from the screen size the root reports.
 */
#include "ui/vista/UIResolutionAdapter.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiCanvas.h"
#include "ui/vista/UIRoot.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIResolutionAdapter)

namespace {
constexpr float kMatchWidth = 0;
constexpr float kMatchHeight = 1;
}  // namespace

// 1080 by 2400 has an aspect of 2.22 and gives 0; 1536 by 2048 has 1.33 and gives 1. A width of
// zero, as without a root, skips the division and gives 1.
float UIResolutionAdapter::MatchFor(float width, float height) {
    return width > 0 && height / width >= kTallAspect ? kMatchWidth : kMatchHeight;
}

void UIResolutionAdapter::Start() {
    const glm::vec2 screen = UIRoot::Instance() ? UIRoot::Instance()->screenSize() : glm::vec2(0);
    device_width = static_cast<int>(screen.x);
    device_height = static_cast<int>(screen.y);
    if (auto* canvas = GetNode().Find<engine::UiCanvas>()) {
        canvas->matchWidthOrHeight = MatchFor(screen.x, screen.y);
    }
}

}  // namespace Qv::RDCenter::Vista
