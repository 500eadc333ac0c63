#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A move from one state to another. It fires when every condition it has holds; it needs at least one.
struct ClipTransition {
    /// The state it leaves, or "*" for any state.
    std::string from;
    std::string to;
    /// A trigger that must be set; the transition uses it up.
    std::string trigger;
    /// A bool parameter that must have `boolValue`.
    std::string boolName;
    bool boolValue = true;
    /// How far the state's clip must have run, in plays of the clip (1 is the end of the first); below 0 for none.
    float exitTime = -1;
    float crossfade = 0;
};

/// The state machine of a clip player: named states, each playing a clip, and transitions on triggers, bool
/// parameters and exit times.
class ClipStates {
public:
    static constexpr const char* kAnyState = "*";

    void AddState(std::string name, std::string clip);
    /// Throws std::invalid_argument for an unknown state or a transition with no condition.
    void AddTransition(ClipTransition transition);
    bool Empty() const { return states_.empty(); }
    bool HasState(std::string_view name) const;
    /// The clip of a state; throws std::invalid_argument for an unknown one.
    const std::string& ClipOf(std::string_view state) const;

    void SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;

    /// The first transition out of `state` whose conditions hold, given how far its clip has run. Its trigger is
    /// used up.
    std::optional<ClipTransition> Next(std::string_view state, float playedNormalized);

private:
    bool Holds(const ClipTransition& transition, float playedNormalized) const;

    std::map<std::string, std::string, std::less<>> states_;
    std::vector<ClipTransition> transitions_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine
