/*
 * Samples a value over time from sorted keys. The constructor checks the order that the binary
 * search in Sample relies on, and smooth segments take their slopes from the keys or from
 * AutoSlope.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        // Equal times are allowed and make a jump in the value.
        if (keys_[i].time < keys_[i - 1].time) {
            throw std::invalid_argument("curve keys out of time order at key " + std::to_string(i));
        }
    }
}

float Curve::Sample(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly after the time, so at a jump the last of the equal keys
    // applies. The two tests above ensure a key on either side.
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float at, const Key& key) { return at < key.time; });
    const std::size_t next = static_cast<std::size_t>(after - keys_.begin());
    const Key& a = keys_[next - 1];
    const Key& b = keys_[next];
    const float span = b.time - a.time;
    // The earlier key's mode governs the whole segment.
    if (a.mode == KeyMode::Step || span <= 0) return a.value;
    const float t = (time - a.time) / span;
    if (a.mode == KeyMode::Linear) return a.value * (1 - t) + b.value * t;
    // A cubic Hermite segment; slopes are per second, so they scale with the span.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Halfway between 0 and 30 with flat slopes this gives 15.
    return h00 * a.value + h10 * span * OutSlope(next - 1) + h01 * b.value + h11 * span * InSlope(next);
}

float Curve::OutSlope(std::size_t index) const {
    return keys_[index].hasTangents ? keys_[index].outTangent : AutoSlope(index);
}

float Curve::InSlope(std::size_t index) const {
    return keys_[index].hasTangents ? keys_[index].inTangent : AutoSlope(index);
}

float Curve::AutoSlope(std::size_t index) const {
    // Flat at the ends, so that a clip eases in and out of its first and last poses.
    if (index == 0 || index + 1 >= keys_.size()) return 0;
    const Key& before = keys_[index - 1];
    const Key& after = keys_[index + 1];
    const float span = after.time - before.time;
    // Neighbours at (0, 0) and (2, 10) give a slope of 5.
    return span > 0 ? (after.value - before.value) / span : 0;
}

}  // namespace engine
