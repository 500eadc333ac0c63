/*
 * Moves a node along a cubic Bézier curve, one physics step at a time, and blends its scale
 * between keys on the way. Init captures the start and places the control points, so it has to run
 * before the steps. Each step then advances the progress, raises the speed and lets
 * BezierFlight::Step place the node.
 */
#include "ui/widgets/BezierFlyers.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(CustLinear)
ENGINE_COMPONENT(CustLinear1)

namespace {

// Closer than this, a step gives no direction to turn along.
constexpr float kLookEpsilon = 0.00001f;
constexpr float kFirstControl = 0.3f;
constexpr float kSecondControl = 0.6f;

}  // namespace

void BezierFlight::Reset() {
    process = 0;
    processScaleStep = 0;
    processScale = 0;
    scaleIndex = 0;
}

glm::vec3 BezierFlight::At(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    const float u = 1 - t;
    // The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, and at t =
    // 0 only p0 counts.
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

bool BezierFlight::Step(engine::Node& node, glm::vec3 end, bool needLookAt) {
    const glm::vec3 next = At(process, point0, point1, point2, end);
    if (needLookAt) {
        // Taken before the node moves; afterwards the difference would be zero and give no
        // direction.
        const glm::vec3 along = next - node.Position();
        // A step too short to give a direction faces the world's forward, as a zero direction does.
        node.SetRotation(glm::length(along) > kLookEpsilon
                             ? glm::quatLookAtLH(glm::normalize(along), glm::vec3(0, 1, 0))
                             : glm::quat(1, 0, 0, 0));
    }
    node.SetPosition(next);
    const auto keys = static_cast<int>(scaleS.size());
    // Blending needs at least two keys. With three keys the span is 2: progress 0.25 lies halfway
    // between keys 0 and 1, progress 0.5 completes that pair and moves the index on, and 0.75 lies
    // halfway between keys 1 and 2.
    if (keys > 0 && scaleIndex + 1 < keys) {
        const auto span = static_cast<float>(keys - 1);
        processScale = process * span - processScaleStep;
        const auto index = static_cast<std::size_t>(scaleIndex);
        node.SetLocalScale(glm::mix(scaleS[index], scaleS[index + 1], std::clamp(processScale, 0.0f, 1.0f)));
        if (processScale >= 1) {
            ++scaleIndex;
            processScaleStep = process * span;
        }
    }
    return process >= kArrived;
}

void CustLinear::Init() {
    flight.Reset();
    flight.scaleS = scaleS;
    flight.point0 = GetNode().Position();
    flight.point1 = flight.point0 + glm::vec3(xOffset1, yOffset1, zOffset1);
    const glm::vec3 end = target ? target->Position() : targetPos;
    flight.point2 = end + glm::vec3(xOffset2, yOffset2, zOffset2);
}

void CustLinear::OnPhysicsStep() {
    // Copied on every step, so if the target goes away the flight continues to its last known
    // position. The control points stay where Init put them.
    if (target) targetPos = target->Position();
    flight.process += moveSpeed;
    moveSpeed += speedUp;
    flight.scaleS = scaleS;
    if (flight.Step(GetNode(), targetPos, needLookAt)) GetNode().SetActive(false);
}

void CustLinear1::Init(glm::vec3 TargetPos, std::function<void()> onfinsh, bool lookAt, float moveSpeedProb,
                       float addSpeed) {
    sleep = false;
    // The growth in speed goes into this copy, so `moveSpeed` stays as set for the next flight. An
    // acceleration passed in is stored in `speedUp` and does carry over.
    _movespeed = moveSpeedProb == 0 ? moveSpeed : moveSpeedProb;
    if (addSpeed != 0) speedUp = addSpeed;
    onFinish = std::move(onfinsh);
    flight.Reset();
    needLookAt = lookAt;
    const glm::vec3 from = GetNode().Position();
    targetPos = TargetPos;
    flight.point0 = from;
    // From (0, 0, 0) to (10, 0, 0) with the default offsets, the control points are (4, 0, 1) and
    // (7, 0, 1).
    flight.point1 = from + (TargetPos - from) * kFirstControl + glm::vec3(xOffset1, yOffset1, zOffset1);
    flight.point2 = from + (TargetPos - from) * kSecondControl + glm::vec3(xOffset2, yOffset2, zOffset2);
}

void CustLinear1::OnPhysicsStep() {
    if (sleep) return;
    flight.process += _movespeed;
    _movespeed += speedUp;
    flight.scaleS = scaleS;
    if (!flight.Step(GetNode(), targetPos, needLookAt)) return;
    // Switched off before the call, so a callback that switches the object on for a new flight is
    // not undone.
    GetNode().SetActive(false);
    // Taken first: the call may start the next flight of this very object.
    const std::function<void()> finished = onFinish;
    if (finished) finished();
}
