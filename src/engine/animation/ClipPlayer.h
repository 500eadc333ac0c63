#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/animation/ClipStates.h"
#include "engine/core/Promise.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

/// Plays named clips over its node's tree: a simple animation, a state machine of clips, or a 2D skeleton whose
/// bones are nodes and whose skin is the sprites on them. The animation system advances it in the Animate turn; data
/// names it "ClipPlayer", with the fields clips, playOnStart, speed and realTime.
class ClipPlayer : public Component {
public:
    /// Clips loaded when the player is made, so that a bad one shows at once.
    std::vector<std::string> clips;
    /// Played when the player is first enabled; empty for none.
    std::string playOnStart;
    /// Multiplies the passing of time.
    float speed = 1;
    /// Plays on while the game is frozen.
    bool realTime = false;
    ENGINE_FIELDS(clips, playOnStart, speed, realTime)

    /// Raised as playback crosses an event.
    Signal<const ClipEvent&> events;
    /// Raised with the clip's name when a clip that does not loop reaches its end.
    Signal<const std::string&> completed;

    /// Starts a clip from its beginning, blending from the current pose over `crossfade` seconds. The promise
    /// answers true when this play runs to its end and false when it is stopped or replaced first. Clears the queue.
    Promise<bool> Play(std::string_view name, float crossfade = 0);
    /// Plays the clip once the current one ends (a looping one at the end of its run), or now when nothing plays.
    void Queue(std::string_view name, float crossfade = 0);
    void Stop();

    bool IsPlaying() const { return current_.has_value(); }
    bool IsPlaying(std::string_view name) const;
    /// Empty when nothing plays.
    std::string_view CurrentClip() const;
    /// Where the current clip is, from 0 to 1.
    float NormalizedTime() const;
    void SetNormalizedTime(float t);
    /// Throws JsonError for a clip that cannot be loaded.
    float LengthOf(std::string_view name) const;

    // The state machine.
    ClipStates& States() { return states_; }
    /// Plays the clip of a state and starts following the state's transitions.
    void EnterState(std::string_view state, float crossfade = 0);
    /// Empty when no state has been entered.
    const std::string& CurrentState() const { return state_; }
    void SetTrigger(std::string_view name) { states_.SetTrigger(name); }
    void SetBool(std::string_view name, bool value) { states_.SetBool(name, value); }

    /// Moves on by a frame; the animation system calls it.
    void Advance(float scaledSeconds, float realSeconds);

    void OnCreate() override;
    void OnEnable() override;

private:
    struct Run {
        std::shared_ptr<const Clip> clip;
        std::vector<Handle<Node>> targets;
        double time = 0;
        /// All the time played, across loops, for exit times.
        double played = 0;
        /// Events after this time are still to come; below 0 at the start of a run.
        double eventCursor = -1;
        Promise<bool> done;
        /// A state's clip that has ended holds its pose and is not reported again.
        bool ended = false;
    };
    struct Fade {
        Run from;
        /// For each channel of the new clip, the same channel of the old one, or -1.
        std::vector<int> matches;
        std::vector<float> startValues;
        float length = 0;
        float elapsed = 0;
    };
    struct Queued {
        std::string name;
        float crossfade = 0;
    };

    Run Bind(std::string_view name) const;
    void Start(std::string_view name, float crossfade);
    std::vector<ClipEvent> Step(Run& run, double seconds, bool& ended);
    void Pose();
    void OnEnded();
    void FollowStates();

    std::optional<Run> current_;
    std::optional<Fade> fade_;
    std::deque<Queued> queue_;
    ClipStates states_;
    std::string state_;
    std::uint64_t serial_ = 0;
    bool autoPlayed_ = false;
};

}  // namespace engine
