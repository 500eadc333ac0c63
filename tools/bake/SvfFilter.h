#pragma once

#include <algorithm>
#include <cmath>

#include "bake/Signal.h"

namespace bake {

/// A two-pole state-variable filter that stays stable while its cut-off moves from sample to sample.
class SvfFilter {
public:
    struct Output {
        float low;
        float high;
    };

    void SetCutoff(float hertz, float resonance) {
        // Above this the filter's tangent runs away.
        constexpr float kHighestPart = 0.45f;
        const float g = std::tan(kPi * std::min(hertz, kHighestPart * kSampleRate) / kSampleRate);
        k_ = 1.0f / resonance;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Output Process(float input) {
        const float v3 = input - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, input - k_ * v1 - v2};
    }

private:
    float k_ = 1.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

}  // namespace bake
