#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "framework/states/StateMachine.h"

namespace Qv::RDCenter {

/// Drives a state machine from the frame: its current state hears the update, physics-step and late hooks.
class StateMachineController : public engine::Behaviour {
public:
    const std::string& currentStateName() const { return m_currentStateName; }
    StateMachine* stateMachine() const { return m_stateMachine; }
    void stateMachine(StateMachine* machine) { m_stateMachine = machine; }
    bool paused() const { return m_isPaused; }
    void paused(bool value) { m_isPaused = value; }

    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void OnFocus(bool focused) override;
    /// The debug-interface pass: the host's overlays call it when they draw.
    void OnGUI();

private:
    State* Current() const;

    std::string m_currentStateName;
    StateMachine* m_stateMachine = nullptr;
    bool m_isPaused = false;
};

}  // namespace Qv::RDCenter
