/*
 * Forwards the engine's per-frame hooks to the current state of a machine it does not own; with no
 * machine set, or while paused, every hook does nothing.
 */
#include "framework/states/StateMachineController.h"

#include "engine/scene/ComponentTypes.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(StateMachineController)

State* StateMachineController::Current() const {
    if (!m_stateMachine || m_isPaused) return nullptr;
    return m_stateMachine->currentState();
}

void StateMachineController::OnUpdate() {
    if (State* state = Current()) state->OnUpdate();
}

void StateMachineController::OnPhysicsStep() {
    if (State* state = Current()) state->OnFixedUpdate();
}

void StateMachineController::OnLateUpdate() {
    if (!m_stateMachine || m_isPaused) return;
    if (State* state = m_stateMachine->currentState()) state->OnLateUpdate();
    // Read after the state's late hook, so a switch made there already shows; while paused the
    // text keeps its last value.
    m_currentStateName = m_stateMachine->StateStackToString();
}

void StateMachineController::OnFocus(bool focused) {
    if (State* state = Current()) state->OnApplicationFocus(focused);
}

void StateMachineController::OnGUI() {
    if (State* state = Current()) state->OnGUI();
}

}  // namespace Qv::RDCenter
