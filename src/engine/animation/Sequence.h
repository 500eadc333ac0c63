#pragma once

#include <vector>

#include "engine/animation/Tween.h"

namespace engine {

/// Tweens and callbacks laid out on one time line, played as one tween: it can be delayed, looped, eased, nested in
/// another sequence and controlled like any tween. It owns the timing of the tweens put into it.
class Sequence : public Tween {
public:
    /// An empty sequence; `tweens::MakeSequence` also hands it to the animation system.
    Sequence();

    /// After everything so far. Throws std::invalid_argument for an endless, nested, started or killed tween.
    Sequence& Append(TweenPtr tween);
    /// At the start of the last tween appended, running beside it.
    Sequence& Join(TweenPtr tween);
    /// At a time of its own.
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);

protected:
    void Apply(float eased, float linear, int loop) override;
    void Rewind() override;

private:
    struct Item {
        double start = 0;
        TweenPtr tween;
        Callback callback;
    };

    void Place(double start, TweenPtr tween, Callback callback);
    void RewindItems();
    void MoveForward(double from, double to);
    void MoveBackward(double from, double to);

    std::vector<Item> items_;
    double lastAppendStart_ = 0;
    double end_ = 0;
    /// Where the time line was shown last; below 0 before its start, so that callbacks at 0 fire.
    double shown_ = -1;
    int shownLoop_ = 0;
};

}  // namespace engine
