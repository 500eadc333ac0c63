/*
 * Turns the engine button's click into an event that carries the button, with a variant that drops
 * clicks coming too soon.
 */
#include "ui/vista/UICDButton.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {
// Registered under names of their own: the game's button already answers to "UIButton".
[[maybe_unused]] const bool kButton = engine::ComponentTypes::Register<Qv::RDCenter::Vista::UIButton>("VistaUIButton");
[[maybe_unused]] const bool kCoolDown = engine::ComponentTypes::Register<Qv::RDCenter::Vista::UICDButton>("UICDButton");
}  // namespace

namespace Qv::RDCenter::Vista {

void UIButton::Start() {
    engine::Button::Start();
    engine::Button::onClick.Add(*this, [this] { Press(); });
}

void UIButton::Press() {
    if (GetNode().ActiveInTree() && IsInteractable()) m_OnClick.Raise(*this);
}

void UICDButton::OnClick(const engine::PointerEvent& event) {
    const float now = static_cast<float>(engine::World::Current().GetClock().RealTime());
    // With 0.5, a click taken at 10.0 blocks one at 10.3 but not one at 10.5. A dropped click
    // leaves the stamp alone, so rapid clicking does not lengthen the wait.
    if (now - _lastStamp < m_CD) return;
    _lastStamp = now;
    engine::Button::OnClick(event);
}

}  // namespace Qv::RDCenter::Vista
