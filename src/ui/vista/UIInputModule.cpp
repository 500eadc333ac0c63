#include "ui/vista/UIInputModule.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIInputModule)

namespace {
/// The engine's one pointer is the mouse's left button.
constexpr int kFingerPointerID = -1;
}  // namespace

engine::Handle<UIInputModule> UIInputModule::current_;

int UIInputModule::ConvertMouseButtonIDtoPointerID(int id) {
    if (id == kMouseLeftButtonID || id == kMouseRightButtonID || id == kMouseMiddleButtonID) return -id - 1;
    return 0;
}

UIInputModule* UIInputModule::currentInputModule() {
    UIInputModule* module = current_.Get();
    return module && module->IsActiveAndEnabled() ? module : nullptr;
}

engine::Node* UIInputModule::GetUIObjectUnderPointer(int pointerId) const {
    return tracked_ && pointerId == kFingerPointerID ? entered_.Get() : nullptr;
}

bool UIInputModule::IsAnyPointerOverUIObject() const {
    return tracked_ && entered_;
}

void UIInputModule::OnEnable() {
    current_ = engine::Handle<UIInputModule>(this);
}

void UIInputModule::OnDisable() {
    if (current_.Get() == this) current_ = {};
}

void UIInputModule::OnUpdate() {
    const engine::Input& input = engine::Input::Get();
    const glm::vec2 at = input.PointerPosition();
    // The pointer counts from its first event on; then what lies under it is looked up every frame, since the
    // interface may move under a resting pointer.
    const bool anyEvent = input.PressedThisFrame() || input.ReleasedThisFrame() || input.PointerDown() ||
                          (tracked_ ? at != lastAt_ : at != glm::vec2(0));
    if (!tracked_ && !anyEvent) return;
    tracked_ = true;
    lastAt_ = at;
    engine::UiSystem* ui = engine::UiSystem::Current();
    entered_ = engine::Handle<engine::Node>(ui ? ui->HitAt(at) : nullptr);
}

}  // namespace Qv::RDCenter::Vista
