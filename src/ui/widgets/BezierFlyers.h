#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

/// The state that both flyers share: a cubic curve from `point0` through `point1` and `point2` to the end point,
/// walked by `process` from 0 to 1, and scale keys spread evenly over it.
struct BezierFlight {
    std::vector<glm::vec3> scaleS;
    float processScaleStep = 0;
    float processScale = 0;
    float process = 0;
    glm::vec3 point0{0};
    glm::vec3 point1{0};
    glm::vec3 point2{0};
    int scaleIndex = 0;

    /// Arrival: a flight ends once it is this far along, and its object is switched off.
    static constexpr float kArrived = 0.99f;

    void Reset();
    static glm::vec3 At(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);
    /// One step to `process` along the curve to `end`: turns, moves and scales the node. True on arrival.
    bool Step(engine::Node& node, glm::vec3 end, bool needLookAt);
};

/// Flies its object from where it stands to a target (followed while it moves) or a fixed point, one physics step at
/// a time. The flight ends with the object switched off, which is how callers see it arrive.
class CustLinear : public engine::Behaviour {
public:
    engine::Handle<engine::Node> target;
    glm::vec3 targetPos{0};
    /// Progress per step; it grows by `speedUp` every step and keeps its growth into the next flight.
    float moveSpeed = 5;
    float zOffset1 = 1;
    float zOffset2 = 1;
    float xOffset1 = 1;
    float xOffset2 = 1;
    float yOffset1 = 0;
    float yOffset2 = 0;
    float speedUp = 0.0005f;
    bool needLookAt = true;
    std::vector<glm::vec3> scaleS;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, target, targetPos, moveSpeed, zOffset1, zOffset2, xOffset1, xOffset2,
                          yOffset1, yOffset2, speedUp, needLookAt, scaleS)

    BezierFlight flight;

    void Init();
    void OnPhysicsStep() override;
};

/// Flies its object to a fixed point through control points at 30 and 60 per cent of the way, with a speed of its
/// own for each flight, a pause, and a call on arrival.
class CustLinear1 : public engine::Behaviour {
public:
    engine::Handle<engine::Node> target;
    glm::vec3 targetPos{0};
    float moveSpeed = 0;
    float zOffset1 = 1;
    float zOffset2 = 1;
    float xOffset1 = 1;
    float xOffset2 = 1;
    float yOffset1 = 0;
    float yOffset2 = 0;
    float speedUp = 0.0005f;
    bool needLookAt = true;
    std::vector<glm::vec3> scaleS;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, target, targetPos, moveSpeed, zOffset1, zOffset2, xOffset1, xOffset2,
                          yOffset1, yOffset2, speedUp, needLookAt, scaleS)

    /// The speed of the current flight.
    float _movespeed = 0;
    std::function<void()> onFinish;
    bool sleep = false;
    BezierFlight flight;

    /// A speed of 0 takes `moveSpeed`; an acceleration of 0 keeps the one there is.
    void Init(glm::vec3 TargetPos, std::function<void()> onfinsh, bool needLookAt, float moveSpeedProb, float addSpeed);
    /// Holds the flight still until the next `Init`.
    void Sleep() { sleep = true; }
    void OnPhysicsStep() override;
};
