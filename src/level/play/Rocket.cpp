/*
 * Moves the level's flyers and draws its electric bolts. Init lays a cubic curve from the node's
 * position to the target, OnPhysicsStep advances it through FlashAct, and HitTarget ends it by
 * deactivating the node. The tail instead steers in routines that run frame by frame until the
 * target is near or gone. The bolt keeps two ends and a pattern offset, and rebuilds its points
 * from them on each update.
 */
#include "level/play/Rocket.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

namespace Tandu::Game {

ENGINE_COMPONENT(Rocket)
ENGINE_COMPONENT(TimeUpTailEffect)
ENGINE_COMPONENT(ComboElectricLine)

namespace {
constexpr float kArrival = 0.99f;
constexpr float kStillDistance = 0.00001f;
constexpr float kTailReach = 0.1f;

float Uniform(float min, float max) {
    return engine::World::Current().GetRandom().Range(min, max);
}

/// A rotation whose forward is `dir` with the world up; none for a zero direction.
glm::quat LookAlong(glm::vec3 dir) {
    if (glm::length(dir) <= kStillDistance) return glm::quat(1, 0, 0, 0);
    dir = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    // A nearly vertical direction is parallel to the world up, which leaves the roll of the look
    // rotation undefined, so z stands in as up.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(dir, up);
}
}  // namespace

// The node must already stand at its launch point, because the curve starts from its current
// position. The node is not activated here; a pooled flyer has to be switched on by the caller.
void Rocket::Init(engine::Handle<engine::Node> targetIn, float yOffsetIn, float maxRightIn, float maxHightIn,
                  float speedUpIn, float moveSpeedIn, float scaleRatioIn, bool needLookAtIn) {
    target = targetIn;
    yOffset = yOffsetIn;
    maxRight = maxRightIn;
    maxHight = maxHightIn;
    speedUp = speedUpIn;
    moveSpeed = moveSpeedIn;
    scaleRatio = scaleRatioIn;
    needLookAt = needLookAtIn;
    done = false;
    _process = 0;

    engine::Node& node = GetNode();
    _point0 = node.Position();
    _point3 = target ? target->Position() : _point0;
    const float r = Uniform(-0.2f, 0.2f);
    const float a = Uniform(0.2f, 0.5f);
    _point1 = {_point0.x - r * maxRight, _point0.y + yOffset, _point0.z - a * maxHight};
    const float b = Uniform(0.2f, 0.5f);
    const float c = Uniform(0.1f, 0.3f);
    _point2 = {_point0.x - r * maxRight - b * maxRight, _point3.y + yOffset, _point3.z - c};
    // The size is read on the first flight only. A pooled flyer comes back shrunk, and reading it
    // again would compound: at a ratio of 0.8 the second flight would run from 0.8 to 0.64.
    if (firstInit) {
        defaultSize = node.LocalScale();
        firstInit = false;
    }
    destSize = defaultSize * scaleRatio;
    flying_ = true;
    if (needLookAt) FlashAct();
}

void Rocket::OnPhysicsStep() {
    if (flying_ && !done) FlashAct();
}

void Rocket::FlashAct() {
    if (target) _point3 = target->Position();
    // The speed is added before it grows. From speed 0 with a growth of 0.001, the parameter after
    // n advances is 0.001 * n(n-1)/2, which comes to 0.99 at about the 45th.
    _process += moveSpeed;
    moveSpeed += speedUp;
    const float t = _process;
    const float u = 1 - t;
    const glm::vec3 point =
        u * u * u * _point0 + 3 * u * u * t * _point1 + 3 * u * t * t * _point2 + t * t * t * _point3;
    engine::Node& node = GetNode();
    if (needLookAt) {
        // The heading is measured from the old position, so the turn has to come before
        // SetPosition.
        const glm::vec3 step = point - node.Position();
        if (glm::length(step) > kStillDistance) node.SetRotation(LookAlong(step));
    }
    node.SetPosition(point);
    node.SetLocalScale(defaultSize + (destSize - defaultSize) * std::clamp(t, 0.0f, 1.0f));
    if (t >= kArrival) HitTarget();
}

void Rocket::HitTarget() {
    done = true;
    flying_ = false;
    GetNode().SetActive(false);
}

void TimeUpTailEffect::Start() {
    if (dirT) Play(dirT->Position() + dirT->Forward());
}

void TimeUpTailEffect::Play(glm::vec3 startDir) {
    StartRoutine(Home(startDir));
}

void TimeUpTailEffect::MoveCorInDirLine(glm::vec3 startDir) {
    StartRoutine(InDirLine(startDir));
}

void TimeUpTailEffect::MoveCorAngle(glm::vec3 startDir) {
    StartRoutine(Angle(startDir));
}

// startDir is a point to face, not a direction. Each frame moves one unit forward and closes a
// tenth of the remaining turn, which gives an arc. The target is tested again after the wait,
// since it can vanish meanwhile.
engine::Routine TimeUpTailEffect::Home(glm::vec3 startDir) {
    engine::Node& node = GetNode();
    node.SetRotation(LookAlong(startDir - node.Position()));
    while (target && glm::distance(node.Position(), target->Position()) > kTailReach) {
        co_await engine::EndOfFrame();
        if (!target) break;
        node.SetPosition(node.Position() + node.Forward());
        const glm::quat towards = LookAlong(target->Position() - node.Position());
        node.SetRotation(glm::slerp(node.Rotation(), towards, 0.1f));
    }
}

// Here startDir is a true direction. The weight k starts at 0 and grows by 0.01 a frame, so the
// tail first keeps its course and after about 100 frames heads straight for the target.
engine::Routine TimeUpTailEffect::InDirLine(glm::vec3 startDir) {
    engine::Node& node = GetNode();
    glm::vec3 dir = startDir;
    float k = 0;
    while (target && glm::distance(node.Position(), target->Position()) > kTailReach) {
        co_await engine::EndOfFrame();
        if (!target) break;
        if (glm::length(dir) > 0) node.SetPosition(node.Position() + glm::normalize(dir) * 0.1f);
        dir += ((target->Position() - node.Position()) - dir) * k;
        k = std::min(1.0f, k + 0.01f);
    }
}

engine::Routine TimeUpTailEffect::Angle(glm::vec3 startDir) {
    engine::Node& node = GetNode();
    node.SetRotation(LookAlong(startDir - node.Position()));
    while (target && glm::distance(node.Position(), target->Position()) > kTailReach) {
        co_await engine::EndOfFrame();
        if (!target) break;
        node.SetPosition(node.Position() + node.Forward() * 0.05f);
        const glm::vec3 forward = node.Forward();
        const glm::vec3 toTarget = target->Position() - node.Position();
        const float signedAngle = glm::degrees(std::atan2(forward.z * toTarget.x - forward.x * toTarget.z,
                                                          forward.x * toTarget.x + forward.z * toTarget.z));
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        node.SetLocalEuler({0, yaw - std::abs(signedAngle), 0});
    }
}

std::vector<glm::vec3> ToolMethod::GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid, float step) {
    std::vector<glm::vec3> points;
    // The negated test also turns away NaN; a step of 0 would keep the loop below running forever.
    if (!(step > 0)) return points;
    // The end is included only when the steps land on 1: a step of 0.25 gives five points, the
    // last at end, while 0.3 stops at t = 0.9.
    for (float t = 0; t <= 1; t += step) {
        points.push_back(glm::mix(glm::mix(origin, mid, t), glm::mix(mid, end, t), t));
    }
    return points;
}

void ComboElectricLine::Connect(glm::vec3 posOrigin, glm::vec3 posEnd) {
    origin = posOrigin;
    end = posEnd;
    Draw();
}

void ComboElectricLine::OnUpdate() {
    // The offset gains 5 a second and BoltPoints changes shape every 0.5, which makes ten shapes a
    // second.
    offsetTex.x += engine::World::Current().GetClock().DeltaTime() * 5;
    if (std::isinf(offsetTex.x)) offsetTex.x = 0;
    Draw();
}

std::vector<glm::vec3> ComboElectricLine::BoltPoints(glm::vec3 origin, glm::vec3 end, float offset) {
    constexpr int kBends = 7;
    constexpr float kReach = 0.15f;
    const glm::vec3 along = end - origin;
    const float length = glm::length(along);
    std::vector<glm::vec3> points{origin};
    // Across the line in the ground plane, which the camera looks down on.
    glm::vec3 across = glm::cross(along, glm::vec3(0, 1, 0));
    // A vertical bolt has no sideways direction in the ground plane, and normalizing a zero vector
    // would give NaN, so it is drawn as a plain segment.
    if (glm::length(across) < 1e-5f || length < 1e-5f) {
        points.push_back(end);
        return points;
    }
    across = glm::normalize(across);
    // The pattern moves on a step at a time, so the bolt jumps from shape to shape as lightning does.
    const int phase = static_cast<int>(std::floor(offset * 2));
    for (int i = 1; i <= kBends; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kBends + 1);
        // Hashing the phase with the bend number gives the same bolt for the same offset. Unsigned
        // arithmetic wraps by definition, and the top 24 bits become a side from -1 up to, but not
        // including, 1.
        const std::uint32_t hash =
            (static_cast<std::uint32_t>(phase) * 7919u + static_cast<std::uint32_t>(i) * 104729u) * 2654435761u;
        const float side = static_cast<float>(hash >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        points.push_back(origin + along * t + across * (side * kReach * length));
    }
    points.push_back(end);
    return points;
}

void ComboElectricLine::Draw() {
    if (!lineRenderer) {
        if (auto* own = GetNode().Find<engine::LineRenderer>())
            lineRenderer = engine::Handle<engine::LineRenderer>(own);
    }
    if (lineRenderer) lineRenderer->SetPositions(BoltPoints(origin, end, offsetTex.x));
}

}  // namespace Tandu::Game
