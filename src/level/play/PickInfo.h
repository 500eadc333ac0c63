#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Signal.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// The kind of a pickup: what it does when the finger lifts.
enum class PickInfoTp { Rocket = 0, TimesUp = 1, Star = 2 };
ENGINE_ENUM_NAMES(PickInfoTp, Rocket, TimesUp, Star)

/// A bonus lying in the box among the toys: picked like a toy, it fires instead of going to the bar.
class PickInfo : public engine::Behaviour {
public:
    using Tp = PickInfoTp;

    Tp tp = Tp::Rocket;
    engine::Handle<engine::RigidBody> rigidbodyThis;
    /// The collider whose bounds measure the pickup.
    engine::Handle<engine::Collider> colliderBig;
    std::vector<engine::Handle<engine::Collider>> colS;
    std::vector<engine::Handle<engine::ModelRenderer>> thisRenderS;
    bool handling = false;
    float handleUpRatio = 1.25f;
    glm::vec3 defaultScale{1};
    float defaultMass = 1;
    float defaultAngleDrag = 0.05f;
    float defaultDrag = 0;
    engine::RoutineId cacheScaleAndHandleUpCor;
    bool tornadoCoring = false;
    glm::vec3 tornadoThrowForceDir{0};
    glm::vec3 reflectTornadoThrowDirPos{0};

    ENGINE_DERIVED_FIELDS(engine::Behaviour, tp, colliderBig)

    void Start() override;
    void OnDestroy() override;
    void OnContact(const engine::Contact& contact) override;

    void HandleUp(bool playSounds, bool hadTremble, bool needShapeLine);
    void HandleLease(bool needDefaultLayer);
    void ShowShappeLine();
    void DisShowShappeLine();
    void SetLayer(const std::string& layerN);
    void TurnShadow(bool val);
    void TurnReceiveShadow(bool val);
    void NotRigidBody();
    void SetCollisionState(bool isTrigger);
    /// The fan's push: starts the pickup's own flight about the box.
    void ExplosionForce(float force, glm::vec3 pos, float radius);

private:
    engine::Routine HandleUpRoutine();
    engine::Routine TornadoRoutine();
    engine::Routine KeepInBoxRoutine();
    void GatherColliders();
    void GatherRenderers();
    glm::vec3 BigExtents() const;
    void DrawThrowDirection(float force);

    engine::ListenerId explosionListener_ = 0;
    engine::RoutineId keepInBoxCor_;
};

}  // namespace Tandu::Game
