/*
 * Runs named states, with a stack of those entered and one current state that receives the update,
 * GUI and focus calls. SwitchState replaces the top of the stack, Push covers it and Pop uncovers
 * it again. A state registered under kNone stands in for unknown names and for an empty stack.
 */
#include "framework/states/StateMachine.h"

#include <algorithm>
#include <stdexcept>

namespace Qv::RDCenter {

bool State::isCurrentState() const {
    return m_stateMachine && m_stateMachine->currentState() == this;
}

StateMachine::StateMachine() {
    RegisterNone();
}

void StateMachine::RegisterNone() {
    auto none = std::make_shared<State>();
    RegisterState(kNone, none);
    // Current from the start, yet not on the stack, so Pop throws until a state has been entered.
    m_currentState = none.get();
}

std::vector<State*> StateMachine::GetEnumerator() const {
    std::vector<State*> states;
    for (const auto& [name, state] : m_states) states.push_back(state.get());
    return states;
}

bool StateMachine::IsStateOnStack(const State* state) const {
    return std::find(m_stateStack.begin(), m_stateStack.end(), state) != m_stateStack.end();
}

void StateMachine::RegisterState(const std::string& name, std::shared_ptr<State> state, const StateArgs& args) {
    // Both checks come before the first change, so a refused state leaves the machine as it was.
    if (!state) throw std::invalid_argument("no state to register under " + name);
    if (m_states.contains(name)) throw std::invalid_argument("a state is already registered under " + name);
    // Taken before the move below, which empties `state`.
    State* raw = state.get();
    m_states.emplace(name, std::move(state));
    raw->name(name);
    raw->stateMachine(this);
    // Runs last, so the state already has its name and machine and can be found by GetState.
    raw->OnCreate(args);
}

State* StateMachine::GetState(const std::string& name) const {
    auto found = m_states.find(name);
    return found == m_states.end() ? nullptr : found->second.get();
}

State* StateMachine::Lookup(const std::string& name) const {
    State* found = GetState(name);
    return found ? found : GetState(kNone);
}

void StateMachine::SwitchState(const std::string& name, const StateArgs& args) {
    State* target = Lookup(name);
    // The leaving state is still current, and still on the stack if it was there, while its OnExit
    // runs.
    if (m_currentState) m_currentState->OnExit(target);
    if (!m_stateStack.empty()) m_stateStack.pop_back();
    State* previous = m_currentState;
    m_currentState = target;
    m_stateStack.push_back(target);
    target->OnEnter(previous, args);
}

void StateMachine::Push(const std::string& name, const StateArgs& args) {
    State* target = Lookup(name);
    State* previous = nullptr;
    if (m_currentState) {
        // A covered state gets OnPush instead of OnExit, since it stays on the stack. With A
        // current, Push of B calls A's OnPush and B's OnEnter; Pop then calls B's OnExit and A's
        // OnPop.
        m_currentState->OnPush(target);
        previous = m_currentState;
    }
    m_currentState = target;
    m_stateStack.push_back(target);
    target->OnEnter(previous, args);
}

void StateMachine::Pop() {
    if (m_stateStack.empty()) throw std::logic_error("the state stack is empty");
    // Removed first so that the state below can be passed to OnExit; the leaving state is off the
    // stack by then but still current.
    m_stateStack.pop_back();
    State* next = m_stateStack.empty() ? GetState(kNone) : m_stateStack.back();
    State* previous = nullptr;
    if (m_currentState) {
        m_currentState->OnExit(next);
        previous = m_currentState;
    }
    m_currentState = next;
    next->OnPop(previous);
}

void StateMachine::Clear() {
    // The current pointer and the stack do not own their states, so both are emptied before the
    // map lets the states go. No OnExit is called.
    m_currentState = nullptr;
    m_stateStack.clear();
    m_states.clear();
    RegisterNone();
}

void StateMachine::OnUpdate() {
    if (m_currentState) m_currentState->OnUpdate();
}
void StateMachine::OnFixedUpdate() {
    if (m_currentState) m_currentState->OnFixedUpdate();
}
void StateMachine::OnLateUpdate() {
    if (m_currentState) m_currentState->OnLateUpdate();
}
void StateMachine::OnGUI() {
    if (m_currentState) m_currentState->OnGUI();
}
void StateMachine::OnApplicationFocus(bool focus) {
    if (m_currentState) m_currentState->OnApplicationFocus(focus);
}

std::string StateMachine::StateStackToString() const {
    std::string text = kNone;
    // Goes from the top down: with B pushed over A, the text is the kNone name followed by
    // "->B->A".
    for (auto it = m_stateStack.rbegin(); it != m_stateStack.rend(); ++it) text += "->" + (*it)->name();
    return text;
}

}  // namespace Qv::RDCenter
