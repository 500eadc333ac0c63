/*
 * Moves nodes along paths, hops, swings and jitters on top of the timing in Tween. Begin runs once
 * and reads the node's start pose; Apply then works out each pose afresh from that start and the
 * progress, so small errors do not add up over frames. Path and jump tweens share NodeMotion,
 * which picks the world or local position, while punch and shake tweens work on the local pose.
 * The node is checked before it is written, because a sequence drives its tweens through MoveTo,
 * which does not look at the target.
 */
#include "engine/animation/MotionTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Directions shorter than this have no heading to face.
constexpr float kMinHeading = 1e-6f;
// How far ahead on the path the facing looks, as a share of the motion.
constexpr float kLookAhead = 1e-3f;

// Gives p1 at t = 0 and p2 at t = 1. The slope at p1 is half of p2 - p0, so neighbouring segments
// meet without a kink.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 Read(const Node& node, Jolt jolt) {
    return jolt == Jolt::Position ? node.LocalPosition() : node.LocalScale();
}

void Write(Node& node, Jolt jolt, const glm::vec3& value) {
    if (jolt == Jolt::Position) {
        node.SetLocalPosition(value);
    } else {
        node.SetLocalScale(value);
    }
}

}  // namespace

NodeMotion::NodeMotion(Handle<Node> node, float seconds, Space space) : Tween(seconds), node_(node), space_(space) {
    SetTarget(node);
}

glm::vec3 NodeMotion::ReadPosition() const {
    return space_ == Space::World ? node_->Position() : node_->LocalPosition();
}

void NodeMotion::WritePosition(const glm::vec3& position) const {
    if (!node_) return;
    if (space_ == Space::World) {
        node_->SetPosition(position);
    } else {
        node_->SetLocalPosition(position);
    }
}

PathTween::PathTween(Handle<Node> node, std::vector<glm::vec3> points, float seconds, PathMode mode, Space space)
    : NodeMotion(node, seconds, space), given_(std::move(points)), mode_(mode) {}

PathTween& PathTween::OrientToPath(bool orient) {
    orient_ = orient;
    return *this;
}

void PathTween::Begin() {
    points_.clear();
    points_.push_back(node_ ? ReadPosition() : glm::vec3(0));
    // Relative points are offsets from the start, not from the point before: a start at x = 1 with
    // offsets 2 and 5 gives 1, 3 and 6.
    for (const glm::vec3& point : given_) points_.push_back(relative_ ? points_.front() + point : point);
    // Segments share the time by their straight length, so the speed is even along the path.
    lengths_.clear();
    total_ = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        lengths_.push_back(glm::distance(points_[i - 1], points_[i]));
        total_ += lengths_.back();
    }
}

// Tween asks for this right after Begin, when total_ is ready. It adds up straight segments even
// when the path is curved.
float PathTween::Distance() const {
    return total_;
}

glm::vec3 PathTween::PointAt(std::size_t segment, float t) const {
    const glm::vec3& a = points_[segment];
    const glm::vec3& b = points_[segment + 1];
    if (t >= 1) return b;
    if (mode_ == PathMode::Linear) return a * (1 - t) + b * t;
    // The ends repeat, so the curve starts and stops at the first and last points.
    const glm::vec3& before = segment == 0 ? a : points_[segment - 1];
    const glm::vec3& after = segment + 2 < points_.size() ? points_[segment + 2] : b;
    return CatmullRom(before, a, b, after, t);
}

void PathTween::Apply(float eased, float /*linear*/, int /*loop*/) {
    // With no given points lengths_ is empty, and locate would have nothing to index.
    if (!node_ || points_.size() < 2) return;
    const auto locate = [this](float progress) {
        // Eases that swing outside 0 to 1 are held at the ends of the path. With lengths 2 and 6,
        // progress 0.5 is 4 along: 2 use up the first segment, and the other 2 give t = 1/3 in the
        // second.
        float along = std::clamp(progress, 0.0f, 1.0f) * total_;
        std::size_t segment = 0;
        while (segment + 1 < lengths_.size() && along > lengths_[segment]) along -= lengths_[segment++];
        const float t = lengths_[segment] > 0 ? along / lengths_[segment] : 1;
        return progress >= 1 ? points_.back() : PointAt(segment, t);
    };
    const glm::vec3 here = locate(eased);
    WritePosition(here);
    if (!orient_) return;
    glm::vec3 heading = locate(eased + kLookAhead) - here;
    // At the end of the path nothing lies ahead, so the direction comes from just behind. If that
    // is too short as well, the node keeps its rotation.
    if (glm::length(heading) < kMinHeading) heading = here - locate(eased - kLookAhead);
    if (glm::length(heading) < kMinHeading) return;
    const glm::quat facing = glm::quatLookAtLH(glm::normalize(heading), glm::vec3(0, 1, 0));
    if (space_ == Space::World) {
        node_->SetRotation(facing);
    } else {
        node_->SetLocalRotation(facing);
    }
}

JumpTween::JumpTween(Handle<Node> node, glm::vec3 end, float height, int count, float seconds, Space space)
    : NodeMotion(node, seconds, space), end_(end), height_(height), count_(std::max(1, count)) {}

void JumpTween::Begin() {
    if (!node_) return;
    start_ = ReadPosition();
    // Turns the offset into an end point in place, which works because Begin does not run again
    // after a restart.
    if (relative_) end_ = start_ + end_;
}

void JumpTween::Apply(float eased, float linear, int /*loop*/) {
    glm::vec3 position = start_ * (1 - eased) + end_ * eased;
    // Each hop is a parabola over its share of the unshaped time; the ends sit on the ground exactly.
    const float hops = linear * static_cast<float>(count_);
    const float within = linear >= 1 ? 0 : hops - std::floor(hops);
    // The factor 4 makes the parabola peak at height_. With two hops, linear 0.25 gives within 0.5
    // and the full height; linear 0.5 gives within 0 and touches down.
    position.y += height_ * 4 * within * (1 - within);
    WritePosition(position);
}

PunchTween::PunchTween(Handle<Node> node, Jolt jolt, glm::vec3 punch, float seconds, int vibrato, float elasticity)
    : Tween(seconds),
      node_(node),
      jolt_(jolt),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    SetTarget(node);
    // The wave and its fading both follow the eased progress, so a linear ease keeps the swings
    // evenly spaced.
    SetEase(Ease::Linear);
}

void PunchTween::Begin() {
    if (node_) rest_ = Read(*node_, jolt_);
}

void PunchTween::Apply(float eased, float /*linear*/, int /*loop*/) {
    if (!node_) return;
    if (eased >= 1) {
        Write(*node_, jolt_, rest_);
        return;
    }
    // Each swing is half a sine wave. With vibrato_ 2 and elasticity_ 0.5, progress 0.25 gives
    // 0.75 of the punch, and progress 0.75 gives -0.125 of it.
    float wave = std::sin(eased * kPi * static_cast<float>(vibrato_));
    // Swings back past the rest go only as far as the elasticity lets them.
    if (wave < 0) wave *= elasticity_;
    Write(*node_, jolt_, rest_ + punch_ * (wave * (1 - eased)));
}

ShakeTween::ShakeTween(Handle<Node> node, Jolt jolt, glm::vec3 strength, float seconds, int vibrato)
    : Tween(seconds), node_(node), jolt_(jolt), strength_(strength), vibrato_(std::max(1, vibrato)) {
    SetTarget(node);
    SetEase(Ease::Linear);
}

void ShakeTween::Begin() {
    if (node_) rest_ = Read(*node_, jolt_);
    // Drawn once from the world's seeded source, so that a replay shakes alike.
    Random& random = World::Current().GetRandom();
    offsets_.clear();
    for (int i = 0; i < vibrato_; ++i) {
        offsets_.push_back(glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
    }
    // The extra entry gives the last step something to blend towards, so index + 1 stays in range
    // in Apply.
    offsets_.push_back(glm::vec3(0));
}

void ShakeTween::Apply(float eased, float /*linear*/, int /*loop*/) {
    if (!node_) return;
    if (eased >= 1) {
        Write(*node_, jolt_, rest_);
        return;
    }
    // Blends from one drawn offset to the next: with vibrato_ 10, progress 0.25 is 2.5 steps,
    // halfway between offsets 2 and 3, at 0.75 of the strength.
    const float steps = eased * static_cast<float>(vibrato_);
    const auto index = static_cast<std::size_t>(steps);
    const float t = steps - std::floor(steps);
    const glm::vec3 offset = offsets_[index] * (1 - t) + offsets_[index + 1] * t;
    Write(*node_, jolt_, rest_ + offset * strength_ * (1 - eased));
}

}  // namespace engine
