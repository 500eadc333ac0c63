#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// The homing flight of every flying object of a level: a cubic curve towards a target that may move, advanced each
/// physics step with a speed that grows, shrinking towards a share of the flyer's own size. On arrival the flyer's
/// object deactivates itself; callers wait for that.
class Rocket : public engine::Behaviour {
public:
    engine::Handle<engine::Node> target;
    float moveSpeed = 0.05f;
    float maxHight = 1;
    float maxRight = 1;
    float _process = 0;
    glm::vec3 _point0{0}, _point1{0}, _point2{0}, _point3{0};
    float scaleRatio = 0.8f;
    glm::vec3 defaultSize{1};
    glm::vec3 destSize{1};
    float yOffset = 0;
    float speedUp = 0;
    bool needLookAt = true;
    bool done = false;
    bool firstInit = true;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, moveSpeed, maxHight, maxRight, scaleRatio, needLookAt)

    void Init(engine::Handle<engine::Node> target, float yOffset, float maxRight, float maxHight, float speedUp,
              float moveSpeed, float scaleRatio, bool needLookAt);
    /// One advance along the curve.
    void FlashAct();
    void HitTarget();
    void OnPhysicsStep() override;

private:
    bool flying_ = false;
};

/// A tail that steers towards its target frame by frame.
class TimeUpTailEffect : public engine::Behaviour {
public:
    engine::Handle<engine::Node> target;
    /// Its forward gives the starting direction when the object starts.
    engine::Handle<engine::Node> dirT;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, target, dirT)

    void Start() override;
    void Play(glm::vec3 startDir);
    void MoveCorInDirLine(glm::vec3 startDir);
    void MoveCorAngle(glm::vec3 startDir);

private:
    engine::Routine Home(glm::vec3 startDir);
    engine::Routine InDirLine(glm::vec3 startDir);
    engine::Routine Angle(glm::vec3 startDir);
};

/// Points along a quadratic curve.
class ToolMethod {
public:
    static std::vector<glm::vec3> GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid, float step);
};

/// A two-point line between the models of an electric combo: a bolt that crackles as its pattern runs along it.
class ComboElectricLine : public engine::Behaviour {
public:
    /// The line drawn; found on its own object when not set.
    engine::Handle<engine::LineRenderer> lineRenderer;
    glm::vec2 offsetTex{0};
    ENGINE_DERIVED_FIELDS(engine::Behaviour, offsetTex)

    void Connect(glm::vec3 posOrigin, glm::vec3 posEnd);
    void OnUpdate() override;
    /// The bolt's points from one end to the other for a pattern offset: both ends fixed, the bends between them
    /// off the straight line across it, within a sixth of its length.
    static std::vector<glm::vec3> BoltPoints(glm::vec3 origin, glm::vec3 end, float offset);

    glm::vec3 origin{0};
    glm::vec3 end{0};

private:
    void Draw();
};

}  // namespace Tandu::Game
