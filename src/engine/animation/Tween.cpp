/*
 * Turns elapsed time into loops, eased progress and callbacks. Advance adds a frame to elapsed_,
 * which includes the delay; MoveTo settles start and completion; Render finds the loop and the
 * progress in it and hands them to Apply. Begin runs once, at the first move that reaches the end
 * of the delay. Moving back can clear completed_, but killed_ is final. Callbacks can call back
 * into the tween, so these flags are set before the matching callback runs.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Faults.h"

namespace engine {
namespace {

// Frame times are sums of float steps; a tween that is this close to its end has reached it.
constexpr double kEndSnapSeconds = 1e-5;

}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // A count of 0 becomes one run, and any negative count loops for ever.
    loops_ = count < 0 ? kEndless : std::max(1, count);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period > 0 ? period : kDefaultElasticPeriod;
    // EaseAt prefers a curve, so an old one must go for this ease to count.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetRealTime(bool real) {
    realTime_ = real;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    speedBased_ = speedBased;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Handle<Object> target) {
    target_ = target;
    // Tells a tween whose target is gone from one that never had a target.
    bound_ = true;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
Tween& Tween::OnStep(Callback callback) {
    onStep_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

void Tween::Play() {
    playing_ = true;
}

void Tween::Pause() {
    playing_ = false;
}

void Tween::Restart() {
    if (killed_) return;
    elapsed_ = 0;
    completedLoops_ = 0;
    renderedLoop_ = -1;
    completed_ = false;
    playing_ = true;
    // started_ stays set, so the start values and a duration worked out from a speed are kept.
    if (started_) Rewind();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    Finish();
}

void Tween::Complete() {
    if (killed_ || completed_) return;
    if (loops_ != kEndless) {
        // MoveTo cuts infinity down to the full length, and begins the tween first if need be.
        MoveTo(std::numeric_limits<double>::infinity(), true);
        return;
    }
    // An endless tween has no end of its own, so it stops at the end of the loop it is in.
    if (!started_) MoveTo(delay_, true);
    const double position = elapsed_ - delay_;
    const double loopEnd = duration_ > 0 ? (std::floor(position / duration_) + 1) * duration_ : 0;
    firing_ = true;
    Render(loopEnd, true);
    completed_ = true;
    Fire(onComplete_, "tween completion");
}

void Tween::Goto(float seconds, bool andPlay) {
    MoveTo(static_cast<double>(delay_) + std::max(0.0f, seconds), false);
    playing_ = andPlay;
}

float Tween::FullDuration() const {
    if (loops_ == kEndless) return std::numeric_limits<float>::infinity();
    return delay_ + static_cast<float>(ActiveDuration());
}

double Tween::ActiveDuration() const {
    if (loops_ == kEndless) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

bool Tween::Advance(double seconds) {
    if (killed_) return false;
    if (bound_ && !target_) {
        // The target is gone: stop without a callback, since callbacks tend to reach for the target.
        killed_ = true;
        finished_.Resolve();
        return false;
    }
    if (playing_ && !completed_) MoveTo(elapsed_ + seconds, true);
    // Also reached while paused, so a tween that Goto left at its end is finished here.
    if (completed_ && autoKill_) Finish();
    return !killed_;
}

void Tween::MoveTo(double time, bool fire) {
    if (killed_) return;
    // Taken before elapsed_ changes; only a move back into the delay has to show the start again.
    const bool backwards = time < elapsed_;
    time = std::max(0.0, time);
    if (time < delay_) {
        elapsed_ = time;
        completed_ = false;
        if (started_ && backwards) Render(0, false);
        return;
    }
    if (!started_) {
        started_ = true;
        // Begin comes first because Distance may rest on what it reads: a path of 6 units at speed
        // 3 then lasts 2 seconds.
        Begin();
        if (speedBased_) {
            // The duration was given as a speed.
            const float speed = duration_;
            duration_ = speed > 0 ? Distance() / speed : 0;
        }
        if (fire) Fire(onStart_, "tween start");
        // OnStart may have killed the tween.
        if (killed_) return;
    }
    const double full = delay_ + ActiveDuration();
    if (time > full - kEndSnapSeconds) time = full;
    elapsed_ = time;
    Render(time - delay_, fire);
    if (fire) Fire(onUpdate_, "tween update");
    if (time >= full) {
        if (!completed_) {
            completed_ = true;
            if (fire) Fire(onComplete_, "tween completion");
        }
    } else {
        completed_ = false;
    }
}

void Tween::Render(double position, bool fire) {
    const bool endless = loops_ == kEndless;
    const bool atEnd = !endless && position >= ActiveDuration();
    int loop = 0;
    float t = 1;
    if (atEnd) {
        // The end belongs to the last loop at t = 1, not to the start of another. The second of
        // two yoyo loops therefore ends at progress 0.
        loop = loops_ - 1;
    } else if (duration_ > 0) {
        // Frame steps are floats, so a boundary that is all but reached counts as reached.
        loop = static_cast<int>(std::floor((position + kEndSnapSeconds) / duration_));
        double local = position - static_cast<double>(loop) * duration_;
        // Counting a boundary as reached a little early can leave local a hair below 0.
        if (local < kEndSnapSeconds) local = 0;
        t = static_cast<float>(local / duration_);
        t = std::clamp(t, 0.0f, 1.0f);
    }
    if (loop > renderedLoop_ && renderedLoop_ >= 0) {
        // The loop being left is shown at its end first, so that what happens at its end is never skipped.
        const float end = loopType_ == LoopType::Yoyo && renderedLoop_ % 2 == 1 ? 0.0f : 1.0f;
        firing_ = fire;
        Apply(EaseAt(end), end, renderedLoop_);
    }
    renderedLoop_ = loop;
    const int done = atEnd ? loops_ : loop;
    // One long step can finish several loops, and OnStep fires for each. A move back gives a
    // negative number and fires none.
    const int newlyDone = done - completedLoops_;
    completedLoops_ = done;
    float linear = t;
    // With yoyo loops of 2 seconds, position 3.5 is loop 1 at t = 0.75, shown at 0.25.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) linear = 1 - t;
    firing_ = fire;
    Apply(EaseAt(linear), linear, loop);
    firing_ = true;
    if (fire) {
        for (int i = 0; i < newlyDone && !killed_; ++i) Fire(onStep_, "tween step");
    }
}

void Tween::Finish() {
    if (killed_) return;
    // Set before OnKill runs, so a Kill from inside it returns at once.
    killed_ = true;
    playing_ = false;
    Fire(onKill_, "tween kill");
    finished_.Resolve();
}

float Tween::EaseAt(float t) const {
    return curve_ ? curve_->Sample(t) : Evaluate(ease_, t, overshoot_, period_);
}

void Tween::Fire(const Callback& callback, const char* where) {
    // Calling an empty std::function would throw, so a callback that was not set is passed over.
    if (callback) Guarded(where, callback);
}

}  // namespace engine
