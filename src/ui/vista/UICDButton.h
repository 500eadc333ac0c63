#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "framework/events/EngineEvents.h"

namespace Qv::RDCenter::Vista {

/// The window system's own button: a click raises `onClick` with the button, while it is active and interactable.
/// Its handlers go when it is destroyed.
class UIButton : public engine::Button {
public:
    EngineEvent_EngineObject<UIButton>& onClick() { return m_OnClick; }
    void ClearAllListeners() { m_OnClick.Clear(); }

    void Start() override;
    void OnDestroy() override { ClearAllListeners(); }

protected:
    void Press();

private:
    EngineEvent_EngineObject<UIButton> m_OnClick;
};

/// A button that ignores clicks within `m_CD` seconds of real time after the last one it took.
class UICDButton : public UIButton {
public:
    float m_CD = 0.5f;
    float _lastStamp = 0;
    ENGINE_DERIVED_FIELDS(engine::Button, m_CD)

    void OnClick(const engine::PointerEvent& event) override;
};

}  // namespace Qv::RDCenter::Vista
