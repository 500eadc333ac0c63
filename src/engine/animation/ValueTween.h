#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Tween.h"

namespace engine {

namespace detail {

// Blends written so that progress 0 and 1 give the ends bit for bit.
inline float Mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
template <glm::length_t N>
glm::vec<N, float> Mix(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a * (1 - t) + b * t;
}
inline glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return glm::slerp(a, b, t);
}

inline float Distance(float a, float b) {
    return std::abs(b - a);
}
template <glm::length_t N>
float Distance(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::distance(a, b);
}
/// Degrees of turn between two rotations.
inline float Distance(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

template <class T>
T Offset(const T& start, const T& delta) {
    return start + delta;
}
/// A relative rotation turns the start in its own frame.
inline glm::quat Offset(const glm::quat& start, const glm::quat& delta) {
    return start * delta;
}

}  // namespace detail

/// A tween of one value read and written through a getter and a setter, so that it can drive any field of any
/// component: a colour, a fill amount, a position. T is float, a glm vector or a quaternion.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float seconds)
        : Tween(seconds), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    /// Starts from `value` rather than the value at the start.
    ValueTween& From(T value) {
        from_ = value;
        return *this;
    }
    /// Runs backwards: from the end value to the value at the start.
    ValueTween& FromEnd() {
        reversed_ = true;
        return *this;
    }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return target_; }

protected:
    void Begin() override {
        const T current = from_ ? *from_ : getter_();
        start_ = current;
        target_ = relative_ ? detail::Offset(current, end_) : end_;
        if (reversed_) std::swap(start_, target_);
    }

    void Apply(float eased, float /*linear*/, int loop) override {
        T value = detail::Mix(start_, target_, eased);
        if constexpr (!std::is_same_v<T, glm::quat>) {
            // Each loop of an incremental tween begins where the last one ended.
            if (loopType_ == LoopType::Incremental && loop > 0) {
                value = value + (target_ - start_) * static_cast<float>(loop);
            }
        }
        setter_(value);
    }

    void Rewind() override { setter_(start_); }

    float Distance() const override { return detail::Distance(start_, target_); }

private:
    Getter getter_;
    Setter setter_;
    T end_;
    std::optional<T> from_;
    bool reversed_ = false;
    T start_{};
    T target_{};
};

}  // namespace engine
