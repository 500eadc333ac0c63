#pragma once

namespace engine {

/// Spreads a target number of draws a second evenly over the 60 logic frames: with a target of 30 every second
/// frame may draw, with 45 three frames in four. A target of 0, or of the logic rate or more, lets every frame draw.
class DrawPacing {
public:
    static constexpr int kLogicFramesPerSecond = 60;

    void SetTarget(int drawsPerSecond) {
        target_ = drawsPerSecond;
        credit_ = kFirstFrameDue;
    }
    int Target() const { return target_; }

    /// Called once a logic frame: whether this frame may draw.
    bool Due() {
        if (target_ <= 0 || target_ >= kLogicFramesPerSecond) return true;
        credit_ += target_;
        if (credit_ < kLogicFramesPerSecond) return false;
        credit_ -= kLogicFramesPerSecond;
        return true;
    }

private:
    /// Just short of a whole draw, so that the first frame after a change draws.
    static constexpr int kFirstFrameDue = kLogicFramesPerSecond - 1;

    int target_ = 0;
    /// In sixtieths of a draw, so that the pacing is exact over a second.
    int credit_ = kFirstFrameDue;
};

}  // namespace engine
