#pragma once

#include <string>
#include <vector>

namespace engine {

/// How a curve moves from one key to the next.
enum class KeyMode {
    Smooth,  ///< a cubic through the keys with tangents of its own or, by default, from its neighbours
    Linear,
    Step,  ///< holds the value until the next key
};

/// One point of a curve. Tangents are slopes in value per second; absent ones are worked out from the neighbours.
struct Key {
    float time = 0;
    float value = 0;
    KeyMode mode = KeyMode::Smooth;
    bool hasTangents = false;
    float inTangent = 0;
    float outTangent = 0;
};

/// A value over time given by keys: the custom ease of a tween and a channel of an animation clip.
class Curve {
public:
    Curve() = default;
    /// Throws std::invalid_argument when the keys are not in time order.
    explicit Curve(std::vector<Key> keys);

    /// Before the first key and after the last the curve holds their values; an empty curve is 0.
    float Sample(float time) const;
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    const std::vector<Key>& Keys() const { return keys_; }

private:
    float OutSlope(std::size_t index) const;
    float InSlope(std::size_t index) const;
    float AutoSlope(std::size_t index) const;

    std::vector<Key> keys_;
};

}  // namespace engine
