/*
 * Decides when a player's state gives way to another. States are added first, then the transitions
 * between them, since AddTransition checks both ends. Next is asked with the time played and picks
 * a transition by its trigger, bool and exit time.
 */
#include "engine/animation/ClipStates.h"

#include <stdexcept>

namespace engine {

void ClipStates::AddState(std::string name, std::string clip) {
    states_[std::move(name)] = std::move(clip);
}

void ClipStates::AddTransition(ClipTransition transition) {
    if (transition.from != kAnyState && !HasState(transition.from)) {
        throw std::invalid_argument("transition from unknown state \"" + transition.from + "\"");
    }
    if (!HasState(transition.to)) throw std::invalid_argument("transition to unknown state \"" + transition.to + "\"");
    if (transition.trigger.empty() && transition.boolName.empty() && transition.exitTime < 0) {
        throw std::invalid_argument("a transition to \"" + transition.to + "\" needs a condition");
    }
    transitions_.push_back(std::move(transition));
}

bool ClipStates::HasState(std::string_view name) const {
    return states_.find(name) != states_.end();
}

const std::string& ClipStates::ClipOf(std::string_view state) const {
    const auto found = states_.find(state);
    if (found == states_.end()) throw std::invalid_argument("unknown state \"" + std::string(state) + "\"");
    return found->second;
}

// A bool that was never set counts as false, so a transition waiting for false can fire before any
// SetBool.
bool ClipStates::GetBool(std::string_view name) const {
    const auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

bool ClipStates::Holds(const ClipTransition& transition, float playedNormalized) const {
    if (!transition.trigger.empty() && triggers_.find(transition.trigger) == triggers_.end()) return false;
    if (!transition.boolName.empty() && GetBool(transition.boolName) != transition.boolValue) return false;
    return transition.exitTime < 0 || playedNormalized >= transition.exitTime;
}

std::optional<ClipTransition> ClipStates::Next(std::string_view state, float playedNormalized) {
    // Transitions are tried in the order they were added, so an earlier one wins when several
    // hold.
    for (const ClipTransition& transition : transitions_) {
        if (transition.from != state && transition.from != kAnyState) continue;
        // A transition from any state does not restart the state it leads to.
        if (transition.from == kAnyState && transition.to == state) continue;
        if (!Holds(transition, playedNormalized)) continue;
        // Only the chosen transition uses up its trigger; a trigger that led nowhere stays set for
        // later calls.
        if (!transition.trigger.empty()) triggers_.erase(transition.trigger);
        return transition;
    }
    return std::nullopt;
}

}  // namespace engine
