#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Qv::RDCenter {

class StateMachine;
using StateArgs = std::vector<std::any>;

/// One named state of a `StateMachine`; the hooks are empty here and filled in by each kind of state.
class State {
public:
    virtual ~State() = default;

    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    StateMachine* stateMachine() const { return m_stateMachine; }
    void stateMachine(StateMachine* machine) { m_stateMachine = machine; }
    bool isCurrentState() const;

    virtual void OnCreate(const StateArgs&) {}
    virtual void OnEnter(State* /*previous*/, const StateArgs&) {}
    virtual void OnExit(State* /*next*/) {}
    virtual void OnPush(State* /*next*/) {}
    virtual void OnPop(State* /*previous*/) {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*pause*/) {}

private:
    std::string m_name = "(not set)";
    StateMachine* m_stateMachine = nullptr;
};

/// States by name with a stack: switch replaces the top, push covers it, pop returns to the state below.
/// A name that is not registered stands for the "(none)" state.
class StateMachine {
public:
    static constexpr const char* kNone = "(none)";

    StateMachine();
    virtual ~StateMachine() = default;

    State* currentState() const { return m_currentState; }
    int StackCount() const { return static_cast<int>(m_stateStack.size()); }
    /// The registered states in name order.
    std::vector<State*> GetEnumerator() const;
    bool IsStateOnStack(const State* state) const;

    /// Throws std::invalid_argument for a name already taken, changing nothing.
    void RegisterState(const std::string& name, std::shared_ptr<State> state, const StateArgs& args = {});
    State* GetState(const std::string& name) const;
    /// None for an absent name; throws std::bad_cast when the state is not a T.
    template <class T>
    T* GetState(const std::string& name) const {
        State* found = GetState(name);
        if (!found) return nullptr;
        return &dynamic_cast<T&>(*found);
    }

    virtual void SwitchState(const std::string& name, const StateArgs& args = {});
    void Push(const std::string& name, const StateArgs& args = {});
    /// Throws std::logic_error on an empty stack before anything changes.
    void Pop();
    void Clear();

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();
    void OnGUI();
    void OnApplicationFocus(bool focus);

    /// "(none)" then "->" and each state on the stack from the top down.
    std::string StateStackToString() const;

private:
    State* Lookup(const std::string& name) const;
    void RegisterNone();

    State* m_currentState = nullptr;
    std::vector<State*> m_stateStack;  // back is the top
    std::map<std::string, std::shared_ptr<State>> m_states;
};

}  // namespace Qv::RDCenter
