#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalf = 0.5f;
// The steepness of the exponential eases: 2^-10 is close enough to rest.
constexpr float kExpoPower = 10.0f;
// The shape of the bounce: four arcs of falling heights.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;
// The in-out back ease swings wider so that each half matches the single ease.
constexpr float kInOutBackFactor = 1.525f;

float OutBounce(float t) {
    if (t < 1 / kBounceSpan) return kBounceScale * t * t;
    if (t < 2 / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

/// The elastic wave for an ease in, t in (0, 1).
float InElastic(float t, float amplitude, float period) {
    const float shift = period / 4;
    t -= 1;
    return -(amplitude * std::pow(2.0f, kExpoPower * t) * std::sin((t - shift) * (2 * kPi) / period));
}

/// Builds the out and in-out forms from an ease in.
template <class In>
float Shaped(int form, float t, In in) {
    switch (form) {
        case 0:
            return in(t);
        case 1:
            return 1 - in(1 - t);
        default:
            return t < kHalf ? in(2 * t) * kHalf : 1 - in(2 - 2 * t) * kHalf;
    }
}

float Power(float t, int power) {
    float result = 1;
    for (int i = 0; i < power; ++i) result *= t;
    return result;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are exact for every ease, so a motion lands precisely on its target.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    const int family = (static_cast<int>(ease) - 1) / 3;
    const int form = (static_cast<int>(ease) - 1) % 3;
    switch (family) {
        case 0:
            return Shaped(form, t, [](float x) { return 1 - std::cos(x * kPi * kHalf); });
        case 1:
        case 2:
        case 3:
        case 4:
            return Shaped(form, t, [family](float x) { return Power(x, family + 1); });
        case 5:
            return Shaped(form, t, [](float x) { return std::pow(2.0f, kExpoPower * (x - 1)); });
        case 6:
            return Shaped(form, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case 7: {
            const float s = form == 2 ? overshoot * kInOutBackFactor : overshoot;
            return Shaped(form, t, [s](float x) { return x * x * ((s + 1) * x - s); });
        }
        case 8:
            return Shaped(form, t, [period](float x) { return x <= 0 ? 0.0f : InElastic(x, 1, period); });
        default:
            return Shaped(form, t, [](float x) { return 1 - OutBounce(1 - x); });
    }
}

Ease EaseNamed(std::string_view name) {
    const std::string_view names = EnumNames(Ease{});
    std::size_t start = 0;
    for (int index = 0; index < kEaseCount; ++index) {
        std::size_t end = names.find(',', start);
        if (end == std::string_view::npos) end = names.size();
        std::string_view each = names.substr(start, end - start);
        while (!each.empty() && each.front() == ' ') each.remove_prefix(1);
        if (each == name) return static_cast<Ease>(index);
        start = end + 1;
    }
    throw std::invalid_argument("unknown ease \"" + std::string(name) + "\"");
}

}  // namespace engine
