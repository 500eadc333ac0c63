#pragma once

#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter::Vista {

/// Answers what the pointer is over. The engine has one pointer, the mouse being the finger; the module follows
/// it from the input of each frame and remembers what its last event hit.
class UIInputModule : public engine::Behaviour {
public:
    static constexpr int kMouseLeftButtonID = 0;
    static constexpr int kMouseRightButtonID = 1;
    static constexpr int kMouseMiddleButtonID = 2;
    ENGINE_FIELDS()

    /// Mouse buttons 0, 1 and 2 are the pointers -1, -2 and -3; anything else is 0.
    static int ConvertMouseButtonIDtoPointerID(int id);
    /// The module enabled last that is still enabled; null without one.
    static UIInputModule* currentInputModule();

    /// What the last event of the pointer hit; null when the module has seen no event of that pointer.
    engine::Node* GetUIObjectUnderPointer(int pointerId) const;
    /// Whether a pointer the module follows is over an interface object now.
    bool IsAnyPointerOverUIObject() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static engine::Handle<UIInputModule> current_;

    bool tracked_ = false;
    glm::vec2 lastAt_{0};
    engine::Handle<engine::Node> entered_;
};

}  // namespace Qv::RDCenter::Vista
