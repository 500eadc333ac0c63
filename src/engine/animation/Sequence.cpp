/*
 * Plays tweens and callbacks from one list kept in order of start. The sequence is itself a tween:
 * Place grows duration_, the base class turns time into eased progress, and Apply turns that back
 * into a place on the line. It then moves the items between the last shown place and the new one,
 * forwards or backwards, passing on whether callbacks fire.
 */
#include "engine/animation/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

constexpr double kBeforeStart = -1;

}  // namespace

Sequence::Sequence() : Tween(0) {
    SetEase(Ease::Linear);
}

Sequence& Sequence::Append(TweenPtr tween) {
    // Read first, because Place moves end_. After tweens of 2 and 1 seconds end_ is 3; a joined
    // tween of 4 seconds then starts at 2 and pushes end_ to 6.
    const double at = end_;
    Place(at, std::move(tween), {});
    lastAppendStart_ = at;
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Place(lastAppendStart_, std::move(tween), {});
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr tween) {
    Place(std::max(0.0f, at), std::move(tween), {});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    duration_ = static_cast<float>(end_);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    Place(end_, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    Place(std::max(0.0f, at), nullptr, std::move(callback));
    return *this;
}

void Sequence::Place(double start, TweenPtr tween, Callback callback) {
    if (started_) throw std::logic_error("a sequence cannot change once it has started");
    if (tween) {
        if (tween.get() == this) throw std::invalid_argument("a sequence cannot contain itself");
        if (tween->Loops() == kEndless) throw std::invalid_argument("an endless tween cannot go into a sequence");
        // Its length is known only once it starts, too late to lay out the line.
        if (tween->speedBased_) throw std::invalid_argument("a speed-based tween cannot go into a sequence");
        if (tween->IsNested() || tween->started_ || tween->IsKilled()) {
            throw std::invalid_argument("a tween goes into a sequence before it starts, and into one only");
        }
        tween->MarkNested();
        // The length is taken now, so later changes to the tween's delay or loops would not move
        // the line.
        end_ = std::max(end_, start + tween->FullDuration());
    }
    // Kept in order of start; among equal starts, in the order they were put in.
    const auto after = std::upper_bound(items_.begin(), items_.end(), start,
                                        [](double at, const Item& item) { return at < item.start; });
    items_.insert(after, Item{start, std::move(tween), std::move(callback)});
    duration_ = static_cast<float>(end_);
}

void Sequence::Apply(float eased, float /*linear*/, int loop) {
    const double time = static_cast<double>(eased) * duration_;
    if (loop != shownLoop_) {
        // A restarting loop puts everything back before running the line again.
        if (loopType_ != LoopType::Yoyo) RewindItems();
        shownLoop_ = loop;
    }
    if (time >= shown_) {
        MoveForward(shown_, time);
    } else {
        MoveBackward(shown_, time);
    }
    shown_ = time;
}

void Sequence::MoveForward(double from, double to) {
    for (Item& item : items_) {
        if (item.start > to) break;
        if (!item.tween) {
            // The range leaves out its beginning and takes in its end, so moving from 1 to 2 and
            // then to 3 fires a callback at 2 once.
            if (item.start > from && Firing()) Fire(item.callback, "sequence callback");
            continue;
        }
        Tween& tween = *item.tween;
        const double local = to - item.start;
        // A tween that already sits at its end is left alone, so that it does not fire again.
        if (tween.IsComplete() && local >= tween.FullDuration()) continue;
        tween.MoveTo(local, Firing());
    }
}

void Sequence::MoveBackward(double from, double to) {
    // Runs from last to first, so that where items move the same thing, the earliest one has the
    // last word.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        if (item->start > from) continue;
        if (!item->tween) {
            if (item->start > to && Firing()) Fire(item->callback, "sequence callback");
            continue;
        }
        // A tween that has not started is left out, since moving it could make it read its start
        // values now.
        if (item->tween->started_) item->tween->MoveTo(std::max(0.0, to - item->start), Firing());
    }
}

void Sequence::RewindItems() {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        if (item->tween && item->tween->started_) {
            // Begin does not run again, so each loop starts from the values read in the first.
            item->tween->MoveTo(0, false);
            item->tween->completedLoops_ = 0;
            item->tween->renderedLoop_ = -1;
        }
    }
    shown_ = kBeforeStart;
}

void Sequence::Rewind() {
    RewindItems();
    // Marks loop 0 as shown, so the next Apply does not rewind a second time.
    shownLoop_ = 0;
}

}  // namespace engine
