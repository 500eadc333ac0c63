#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

class RockSit;

/// The combined mesh box of a model template: centre and half extents, in the template's own frame.
struct PuppetBounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};
    ENGINE_FIELDS(center, extents)
};

/// Sets a named layer on a node and all its descendants.
class TransfToolS {
public:
    void SetLayer(engine::Node& root, const std::string& layerN) const;
};

/// One toy of a level: a scene object with a rigid body and colliders that lies in the pile until it is picked,
/// then flies into the slot bar, and clears with two others of its type.
class Puppet : public engine::Behaviour {
public:
    /// The model's rigid body; none while it is in a slot, in a temporary stack or flying to one.
    engine::Handle<engine::RigidBody> rigidbodyThis;
    /// The template name; two models match when their types are equal.
    std::string typeP;
    TransfToolS transfToolS;
    PuppetBounds bounds;
    bool inTempStack = false;
    bool inStack = false;
    engine::Handle<RockSit> locationRock;
    bool FanTarget = true;
    bool handling = false;
    int configID = 0;
    bool isGoal = false;
    bool checkOut = true;
    glm::vec3 defaultScale{0};
    glm::vec3 rockSitScale{0};
    float defaut2RockRatio = 1;
    bool tornadoCoring = false;
    std::string uniCode;
    bool iningRockSit = false;
    engine::Handle<RockSit> targetRockSit;
    float moveToSitDelay = 0;
    std::vector<engine::Handle<engine::Collider>> colS;
    float defaultMass = 1;
    float defaultAngleDrag = 0.05f;
    float defaultDrag = 0;
    engine::RoutineId cacheScaleAndHandleUpCor;
    engine::RoutineId cacheMoveToTargetRockSitCor;
    bool readyToBoom = false;
    /// 0 free; otherwise the tool that claimed the model (1 small rocket ... 7 virus egg).
    int beTargetState = 0;
    /// Step of the clear animation, 0 to 6.
    int boomState = 0;
    float scaleProcessBoomUpdate = 0;
    std::vector<engine::Handle<engine::ModelRenderer>> thisRenderS;
    std::vector<engine::Handle<engine::Node>> shadowProxyList;
    glm::vec3 tornadoThrowForceDir{0};
    glm::vec3 reflectTornadoThrowDirPos{0};
    float minTornadoMoveDis = 0;
    float handleUpRatio = 1.25f;
    float shapeLineRatio = 1.1f;
    engine::RoutineId rotateInsitCor;
    bool log = false;
    bool CantPick = false;

    static constexpr float g = 9.8f;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, typeP, bounds, FanTarget, configID, isGoal, checkOut, defaultScale,
                          CantPick)

    void OnCreate() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnContact(const engine::Contact& contact) override;

    // Hold and release.
    void HandleUp(bool playSounds, bool hadTremble, bool needShappeLine);
    void HandleLease(bool needDefaultLayer);
    void ShowShappeLine(bool forceShapeLine, bool scaleChange);
    void DisShowShappeLine();

    // Layers and shadows.
    void DefaultLayer();
    void InStackLayer();
    void SetLayer(const std::string& layerN);
    void TurnShadow(bool val);
    void TurnReceiveShadow(bool val);
    void TurnShadowProxy(bool state);
    void SetCollisionState(bool value);

    /// true removes the rigid body; false restores it (pushed down with an impulse unless `pushCode` is -1).
    void Setkinematic(bool value, int pushCode);
    void RemovePupeManagerForceAct();
    void delayCheckOut();
    /// Puts a model that left the box back into it.
    void CheckOut();
    void FlashHandleUpSize(float val);
    void FlashRigidInfo(float mass, float drag, float angleDrag);
    void PhoneShakepuppet(glm::vec3 force);
    void AddForceRelative(glm::vec3 forceRelative);
    void AddForceOnPos(glm::vec3 force, glm::vec3 pos);
    void doScaleChange(float scaleRatio);
    glm::vec3 GetScaleXYToMin(float x, float y, float z);
    void ScaleInto(float x, float y, float z);
    glm::vec3 GetScale(float x, float y, float z) const;
    static glm::vec3 CalculateMaxHeightPoint(glm::vec3 start, glm::vec3 end, double angleDegrees);
    static glm::vec3 GetRandomDir();

    // Motion.
    /// Starts the flight into `locationRock`.
    void RotateInSit();
    void StopRotateInsitCor();
    void StartMoveToTargetRockSitCor();
    void StopMoveToTargetRockSitCor();
    void MoveToTargetRockSit(engine::Handle<RockSit> targetSit, float delay);
    glm::vec3 getSitPos() const;
    /// A tweened flight into `locationRock`: up over the pile and down into the slot, turning and swelling on the
    /// way; it seats the model as the frame-stepped flight does, without telling the HUD.
    engine::Routine RotateToCor();
    /// Throws the model from the bar to a drop point and, with `outRock`, back into the box.
    void RotateTo(engine::Handle<engine::Node> posTransf, bool outRock);
    /// The model's answer to the manager's push event: the fan push.
    void ExplosionForce(float force, glm::vec3 pos, float radius);
    void ReflectTornadoThrowDir(glm::vec3 normalDir);
    /// A single hard shove along the model's own forward, held apart from the other models for a second and slowed
    /// by heavy drag for three more; the arguments do not shape it.
    void TornadoExplosionForce(float force, glm::vec3 pos, float radius);
    /// A whirl of two seconds about the box floor's centre: the nearer the model is to the centre and the floor, the
    /// harder it is swept round and lifted.
    void TornadoBK();
    /// A model's answer to a selection nudge: nothing; the nudge itself is `ComfuseRigidCor`.
    void ComfuseRigid(glm::vec3 dir);
    /// Lifts the model gently for a second: an upward force of 1 at the end of each of 50 frames.
    engine::Routine ComfuseRigidCor();

    /// Where the model is, in the world.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::vec3 LocalScale() const;
    void SetLocalScale3(glm::vec3 scale);
    /// Shows or hides the model's object.
    void SetShown(bool shown);
    bool Shown() const;

private:
    engine::Routine ScaleRoutine(glm::vec3 target, bool keep);
    /// The start of a flight to the seat: the follow-up motion ready, the pile's pushes off, the body by hand.
    void BeginSeatFlight();
    /// After the first physics step of a seat flight: false, and no longer on its way, when the seat has gone;
    /// otherwise the size it takes in the seat is known.
    bool SeatStillThere();
    /// The model has reached its seat: the seat holds it, the level counts it, and it is no longer on its way.
    void LandInSeat();
    engine::Routine RotateInSitRoutine();
    /// One step of the flight into the bar, on the screen log while `log` is set.
    void LogSeatFlight(const std::string& step) const;
    engine::Routine MoveToTargetRockSitRoutine();
    engine::Routine RotateToRoutine(glm::vec3 end, glm::vec3 up, bool outRock);
    engine::Routine FanPushRoutine();
    engine::Routine KeepInBoxRoutine();
    engine::Routine TornadoExplosionRoutine();
    engine::Routine TornadoBKRoutine();
    /// Sets drag and angular drag, which the physics world takes when the body is made.
    void SetDrag(float drag, float angularDrag);
    engine::Routine FallReportRoutine();
    engine::Routine DelayCheckOutRoutine();
    void GatherColliders();
    void GatherRenderers();
    void ListenToManager();
    void StopListeningToManager();

    engine::ListenerId explosionListener_ = 0;
    engine::ListenerId checkOutListener_ = 0;
    engine::RoutineId keepInBoxCor_;
    engine::RoutineId scaleTweenCor_;
    std::string defaultLayerName_ = "Puppet";
};

/// Sits on every collider node of a model, so that contacts and ray hits find the model.
class PuppetInfo : public engine::Behaviour {
public:
    engine::Handle<Puppet> owner;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, owner)
    void OnContact(const engine::Contact& contact) override;
};

}  // namespace Tandu::Game
