#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/Promise.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

/// What a tween does when one loop ends and another begins.
enum class LoopType {
    Restart,      ///< jumps back to the start
    Yoyo,         ///< runs backwards, then forwards again
    Incremental,  ///< starts the next loop where the last one ended
};

/// A change of something over time: the shared timing of every tween and sequence. It waits out its delay, runs its
/// loops along its ease and then completes. Tweens are made by the functions in Tweens.h and advanced by the
/// animation system; a tween inside a sequence is advanced by the sequence.
///
/// Callbacks run inside a fault guard: one that throws is counted as a fault and the tween goes on. A tween bound to
/// a target is killed quietly, with no callback, at the first frame the target is gone, and never touches it again.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    /// A tween that loops for ever; it cannot go into a sequence.
    static constexpr int kEndless = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options, set before the tween starts.
    Tween& SetDelay(float seconds);
    /// `count` is the number of runs, or kEndless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// The default ease is OutQuad, except for sequences, which run linearly.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = kDefaultElasticPeriod);
    /// A custom ease: a curve from time 0 to 1 that should go from 0 to 1.
    Tween& SetEase(Curve curve);
    /// Real time keeps moving while the game is frozen at time scale 0, as menus must.
    Tween& SetRealTime(bool real = true);
    /// The duration given is then a speed in units a second, and the duration follows from the distance.
    Tween& SetSpeedBased(bool speedBased = true);
    /// A name to kill or find tweens by.
    Tween& SetId(std::string id);
    /// Binds the tween to an object: it is killed once the object is destroyed.
    Tween& SetTarget(Handle<Object> target);
    /// Whether the tween is killed once it completes; true by default. A kept tween can be restarted.
    Tween& SetAutoKill(bool autoKill);
    /// The end value is then an offset from the start value.
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(Callback callback);
    /// After every change of the value.
    Tween& OnUpdate(Callback callback);
    /// At the end of each loop.
    Tween& OnStep(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    // Control.
    void Play();
    void Pause();
    /// Back to the start of the delay, playing.
    void Restart();
    /// Stops the tween for good. With `complete`, it first jumps to its end and fires its completion.
    void Kill(bool complete = false);
    /// Jumps to the end and fires the completion. An endless tween ends its current loop.
    void Complete();
    /// Moves to a time after the delay, in seconds over all loops, firing no callback; it pauses unless `andPlay`.
    void Goto(float seconds, bool andPlay = false);

    bool IsPlaying() const { return playing_ && !killed_ && !completed_; }
    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return completed_; }
    bool UsesRealTime() const { return realTime_; }
    const std::string& Id() const { return id_; }
    const Handle<Object>& Target() const { return target_; }
    bool IsBound() const { return bound_; }
    /// Inside a sequence, which then owns its timing.
    bool IsNested() const { return nested_; }
    float Delay() const { return delay_; }
    /// One loop, in seconds. A speed-based tween knows it only once it has started.
    float Duration() const { return duration_; }
    int Loops() const { return loops_; }
    /// The delay and every loop; infinite for an endless tween.
    float FullDuration() const;
    /// Seconds since the tween began, its delay included.
    float Elapsed() const { return static_cast<float>(elapsed_); }

    /// Resolves once the tween is over, by completion or kill. A routine can `co_await Finished().Settled()`.
    Promise<void> Finished() const { return finished_; }

    // Driving, for the animation system and sequences.
    /// Moves on by `seconds`. Answers false once the tween is over and can be dropped.
    bool Advance(double seconds);
    /// Moves to a point in time, the delay included, with the callbacks that crossing it fires.
    void MoveTo(double time, bool fire = true);
    void MarkNested() { nested_ = true; }

protected:
    explicit Tween(float duration);

    /// Reads the start values, once, when the delay has passed.
    virtual void Begin() {}
    /// Shows the tween at `eased` progress of loop number `loop`; `linear` is the same progress before the ease.
    virtual void Apply(float eased, float linear, int loop) = 0;
    /// The distance that a speed-based tween covers in one loop.
    virtual float Distance() const { return 0; }
    /// Called when the tween moves backwards past its start, as a restarting sequence does.
    virtual void Rewind() {}

    /// Whether the move being shown fires callbacks, for sequences passing it on.
    bool Firing() const { return firing_; }
    /// Runs a callback under the fault guard.
    static void Fire(const Callback& callback, const char* where);

    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;

private:
    void Render(double position, bool fire);
    void Finish();
    float EaseAt(float t) const;
    double ActiveDuration() const;

    float delay_ = 0;
    float duration_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultOvershoot;
    float period_ = kDefaultElasticPeriod;
    std::optional<Curve> curve_;
    bool realTime_ = false;
    bool speedBased_ = false;
    bool autoKill_ = true;
    std::string id_;
    Handle<Object> target_;
    bool bound_ = false;
    bool nested_ = false;

    Callback onStart_, onUpdate_, onStep_, onComplete_, onKill_;

    double elapsed_ = 0;
    int completedLoops_ = 0;
    /// The loop shown last; -1 before the first.
    int renderedLoop_ = -1;
    bool firing_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    Promise<void> finished_;

    friend class Sequence;
    template <class T>
    friend class ValueTween;
};

}  // namespace engine
