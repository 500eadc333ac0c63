/*
 * Moves the current clip on by a frame, writes its curves to the bound nodes, then raises what was
 * crossed. Advance drives this through Step, Pose, the event signal, OnEnded and FollowStates,
 * while Play, Queue and EnterState bring in a new run through Start. Listeners and promise
 * handlers may call back into the player at several points, so serial_ changes whenever the
 * current run is replaced or dropped, and the code compares it before going on.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipProperty.h"
#include "engine/core/Faults.h"
#include "engine/scene/ComponentTypes.h"

namespace engine {

ENGINE_COMPONENT(ClipPlayer)

void ClipPlayer::OnCreate() {
    // The result can be dropped because the library keeps the clip for the later Play.
    for (const std::string& name : clips) ClipLibrary::Get(name);
}

void ClipPlayer::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->AddPlayer(*this);
    // Disabling and enabling the node again does not replay the clip.
    if (!autoPlayed_ && !playOnStart.empty()) {
        autoPlayed_ = true;
        Play(playOnStart);
    }
}

// The targets run parallel to the clip's channels. A missing node is reported but still takes its
// slot, since Pose and Start use one index for both lists.
ClipPlayer::Run ClipPlayer::Bind(std::string_view name) const {
    Run run;
    run.clip = ClipLibrary::Get(name);
    for (const ClipChannel& channel : run.clip->channels) {
        Node* node = channel.path.empty() ? &GetNode() : GetNode().FindChild(channel.path);
        if (!node)
            ReportFault("clip player", "clip \"" + run.clip->name + "\" names no node at \"" + channel.path + "\"");
        run.targets.push_back(Handle<Node>(node));
    }
    return run;
}

Promise<bool> ClipPlayer::Play(std::string_view name, float crossfade) {
    queue_.clear();
    Start(name, crossfade);
    return current_->done;
}

void ClipPlayer::Start(std::string_view name, float crossfade) {
    // Binding comes first because it throws for a clip that cannot be loaded, and the current run
    // must then stay as it was.
    Run next = Bind(name);
    ++serial_;
    fade_.reset();
    if (current_) {
        if (crossfade > 0) {
            Fade fade;
            fade.length = crossfade;
            const Clip& clip = *next.clip;
            for (std::size_t i = 0; i < clip.channels.size(); ++i) {
                int match = -1;
                const Clip& old = *current_->clip;
                for (std::size_t j = 0; j < old.channels.size(); ++j) {
                    // With several matches the last one wins, as it does in Pose, where later
                    // channels overwrite earlier ones.
                    if (old.channels[j].target == clip.channels[i].target && current_->targets[j] == next.targets[i]) {
                        match = static_cast<int>(j);
                    }
                }
                fade.matches.push_back(match);
                Node* node = next.targets[i].Get();
                // A channel with no match blends from the value its node has now, since no old
                // curve drives it.
                fade.startValues.push_back(node ? clip.channels[i].target->get(*node) : 0.0f);
            }
            fade.from = std::move(*current_);
            fade_ = std::move(fade);
        }
        // The replaced play did not reach its end.
        const Promise<bool> replaced = fade_ ? fade_->from.done : current_->done;
        current_ = std::move(next);
        // Resolved once the new run is in place, so a handler sees the new clip as current.
        replaced.Resolve(false);
    } else {
        current_ = std::move(next);
    }
    Pose();
}

void ClipPlayer::Queue(std::string_view name, float crossfade) {
    if (!current_) {
        Start(name, crossfade);
        return;
    }
    // Loading now makes a bad name throw at the caller instead of when its turn comes.
    ClipLibrary::Get(name);
    queue_.push_back({std::string(name), crossfade});
}

void ClipPlayer::Stop() {
    queue_.clear();
    fade_.reset();
    state_.clear();
    if (!current_) return;
    const Promise<bool> done = current_->done;
    current_.reset();
    // Tells an Advance further up the call stack that its run is gone. The nodes keep the pose
    // they had.
    ++serial_;
    done.Resolve(false);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return current_ && current_->clip->name == name;
}

std::string_view ClipPlayer::CurrentClip() const {
    return current_ ? std::string_view(current_->clip->name) : std::string_view();
}

float ClipPlayer::NormalizedTime() const {
    if (!current_ || current_->clip->length <= 0) return 0;
    return static_cast<float>(current_->time / current_->clip->length);
}

void ClipPlayer::SetNormalizedTime(float t) {
    if (!current_) return;
    // The time played stays as it was, so a jump does not bring a state's exit time nearer.
    current_->time = std::clamp(t, 0.0f, 1.0f) * current_->clip->length;
    // A jump passes no events: the next ones are those after the new place.
    current_->eventCursor = current_->time;
    Pose();
}

float ClipPlayer::LengthOf(std::string_view name) const {
    return ClipLibrary::Get(name)->length;
}

void ClipPlayer::EnterState(std::string_view state, float crossfade) {
    // An unknown state throws here, before the current clip is disturbed.
    const std::string clip = states_.ClipOf(state);
    Play(clip, crossfade);
    state_ = std::string(state);
}

// Moves a run on and returns copies of the events it crossed. They are not raised here, because a
// listener could replace the run while it is being stepped.
std::vector<ClipEvent> ClipPlayer::Step(Run& run, double seconds, bool& ended) {
    std::vector<ClipEvent> crossed;
    const Clip& clip = *run.clip;
    const auto cross = [&](double from, double to) {
        for (const ClipEvent& event : clip.events) {
            // The start is left out and the end included, so an event on a frame boundary is
            // raised once. The cursor of -1 lets an event at time 0 through.
            if (event.time > from && event.time <= to) crossed.push_back(event);
        }
    };
    run.played += seconds;
    double to = run.time + seconds;
    if (!clip.loop || clip.length <= 0) {
        to = std::min(to, static_cast<double>(clip.length));
        cross(run.eventCursor, to);
        run.time = to;
        run.eventCursor = to;
        ended = to >= clip.length;
        return crossed;
    }
    // With length 1, a step of 0.3 from 0.9 crosses events up to 1, wraps to 0.2 and then crosses
    // those from 0 to 0.2.
    while (to >= clip.length) {
        cross(run.eventCursor, clip.length);
        to -= clip.length;
        run.eventCursor = -1;
        // A queued clip takes over where a looping one wraps.
        if (!queue_.empty()) {
            ended = true;
            run.time = clip.length;
            return crossed;
        }
    }
    cross(run.eventCursor, to);
    run.time = to;
    run.eventCursor = to;
    return crossed;
}

void ClipPlayer::Pose() {
    if (!current_) return;
    const Clip& clip = *current_->clip;
    const float time = static_cast<float>(current_->time);
    const float weight = fade_ && fade_->length > 0 ? std::min(1.0f, fade_->elapsed / fade_->length) : 1.0f;
    for (std::size_t i = 0; i < clip.channels.size(); ++i) {
        Node* node = current_->targets[i].Get();
        if (!node) continue;
        const ClipChannel& channel = clip.channels[i];
        float value = channel.curve.Sample(time);
        // Discrete properties take the new clip's value from the first frame of a fade.
        if (weight < 1 && !channel.target->discrete) {
            const int match = fade_->matches[i];
            const float from =
                match >= 0 ? fade_->from.clip->channels[match].curve.Sample(static_cast<float>(fade_->from.time))
                           : fade_->startValues[i];
            // A quarter of the way through a fade from 10 to 30 this gives 7.5 + 7.5 = 15.
            value = from * (1 - weight) + value * weight;
        }
        channel.target->set(*node, value);
    }
}

void ClipPlayer::Advance(float scaledSeconds, float realSeconds) {
    if (!current_) return;
    const double seconds = static_cast<double>(realTime ? realSeconds : scaledSeconds) * speed;
    if (fade_) {
        bool ignored = false;
        fade_->elapsed += static_cast<float>(seconds);
        // The old clip keeps moving under the fade, but its events and its end are dropped.
        Step(fade_->from, seconds, ignored);
        if (fade_->elapsed >= fade_->length) fade_.reset();
    }
    // An ended run that is still current holds a state's last pose, so just the transitions are
    // checked.
    if (current_->ended) {
        FollowStates();
        return;
    }
    bool ended = false;
    const std::vector<ClipEvent> crossed = Step(*current_, seconds, ended);
    Pose();
    const std::uint64_t serial = serial_;
    for (const ClipEvent& event : crossed) {
        events.Raise(event);
        // A listener that started another clip has taken over.
        if (serial != serial_) return;
    }
    if (ended) OnEnded();
    FollowStates();
}

void ClipPlayer::OnEnded() {
    // A run ends at the end of a clip that does not loop, or at the end of a loop when a queued clip is waiting.
    const std::string name = current_->clip->name;
    const Promise<bool> done = current_->done;
    const bool looped = current_->clip->loop;
    const std::uint64_t serial = serial_;
    // Set before any listener runs, so that Advance does not report this end again.
    current_->ended = true;
    if (!looped) completed.Raise(name);
    // With no queued clip and no state, the player becomes idle before the promise is answered, so
    // a handler may start or queue a clip at once.
    if (serial == serial_ && queue_.empty() && state_.empty()) {
        current_.reset();
        ++serial_;
    }
    // Answered before the next clip starts, which would answer it as replaced.
    done.Resolve(true);
    // A listener or handler that started another clip has taken over; a state's clip holds its last pose.
    if (serial != serial_ || queue_.empty()) return;
    const Queued next = queue_.front();
    queue_.pop_front();
    Start(next.name, next.crossfade);
}

void ClipPlayer::FollowStates() {
    if (state_.empty() || !current_ || current_->clip->length <= 0) return;
    // Counted in plays of the clip: 3 seconds of a 2 second clip give 1.5, which meets an exit
    // time of 1 but not of 2.
    const float played = static_cast<float>(current_->played / current_->clip->length);
    if (std::optional<ClipTransition> next = states_.Next(state_, played)) EnterState(next->to, next->crossfade);
}

}  // namespace engine
