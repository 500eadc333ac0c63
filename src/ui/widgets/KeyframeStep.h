#pragma once

#include <cstddef>
#include <vector>

/// The step rule that the keyframe tweens share: a wait of 0.02 s of real time between writes, and a progress step
/// computed in single precision as written, reciprocal first, so that the number of writes per segment is the one
/// the screens were timed with.
struct KeyframeStep {
    static constexpr float kWaitSeconds = 0.02f;

    /// The progress added per wait for segment `segment`; 1 (one write) when it has no duration.
    static float For(const std::vector<float>& durations, int segment) {
        if (segment < 0 || static_cast<std::size_t>(segment) >= durations.size()) return 1.0f;
        const float reciprocal = 1.0f / durations[static_cast<std::size_t>(segment)];
        return reciprocal * kWaitSeconds;
    }
};
