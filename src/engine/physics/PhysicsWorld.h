#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Pose.h"

namespace engine {

/// How a world steps.
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Seconds of one `Step`.
    float fixedStep = 0.02f;
    /// Solver passes inside one step; more cost more and stack better.
    int substeps = 1;
    int solverIterations = 10;
    /// Lets helper threads search contacts beside the stepping thread; the results are the same either way.
    bool helperThreads = true;
};

/// Rigid bodies and their colliders, stepped at a fixed rate by the caller. Bodies and colliders are separate: a
/// collider lives on when its body is destroyed, as a static collider where it was, and can be attached to a new
/// body. Every id is generation-checked; a stale id makes a call throw std::invalid_argument, except `Destroy…`,
/// which ignores it. Nothing reads a clock or a random source, so the same calls give the same results. One thread
/// uses a world. Bodies that rest a while fall asleep and cost next to nothing until something wakes them.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances one fixed step, then records contact and trigger events and the poses to interpolate between.
    void Step();
    float FixedStep() const;
    /// The events of every step since the last call, in order. The caller should take them each frame.
    std::vector<ContactEvent> TakeEvents();

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    BodyId CreateBody(const BodyDesc& desc);
    /// Its colliders stay behind as static colliders at their last world pose.
    void DestroyBody(BodyId body);
    bool IsAlive(BodyId body) const;
    std::vector<ColliderId> CollidersOf(BodyId body) const;

    /// A kinematic body turned dynamic keeps the velocity of its last move, as a thing let go of does.
    void SetKind(BodyId body, BodyKind kind);
    BodyKind Kind(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    void SetDamping(BodyId body, float linear, float angular);
    void SetGravityEnabled(BodyId body, bool enabled);
    void SetLayer(BodyId body, int layer);
    void SetExcludedLayers(BodyId body, LayerMask layers);
    /// Locks movement along world axes and rotation about them; true freezes.
    void SetFrozenAxes(BodyId body, glm::bvec3 position, glm::bvec3 rotation);

    /// Puts the body there at once, with nothing to interpolate, and wakes it and what it leaves or meets.
    void Teleport(BodyId body, const Pose& pose);
    /// Moves a kinematic body there during the next step, pushing and waking what is in the way. A kinematic body
    /// given no move for a step stands still and lets what rests on it sleep. Throws for other kinds.
    void MoveKinematic(BodyId body, const Pose& pose);
    /// The pose after the last step (or teleport).
    Pose GetPose(BodyId body) const;
    /// Between the pose before the last step (alpha 0) and after it (alpha 1), for drawing between steps.
    Pose InterpolatedPose(BodyId body, float alpha) const;

    /// Acts on the next step and wakes the body; kinematic and static bodies ignore forces and velocities.
    void AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPoint(BodyId body, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void SetLinearVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 LinearVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(BodyId body) const;

    bool IsSleeping(BodyId body) const;
    void WakeUp(BodyId body);
    void Sleep(BodyId body);

    ColliderId CreateCollider(const ColliderDesc& desc);
    void DestroyCollider(ColliderId collider);
    bool IsAlive(ColliderId collider) const;
    /// Keeps the collider's pose, which becomes relative to the body. A triangle mesh cannot be attached.
    void AttachCollider(ColliderId collider, BodyId body);
    /// The collider stays where it is in the world, standing alone.
    void DetachCollider(ColliderId collider);
    /// Empty while the collider stands alone.
    BodyId BodyOf(ColliderId collider) const;

    /// Relative to the body when attached, in the world when alone; moving a lone collider wakes what it touches.
    void SetColliderPose(ColliderId collider, const Pose& pose);
    Pose ColliderPose(ColliderId collider) const;
    Pose ColliderWorldPose(ColliderId collider) const;
    /// Cheap when the scale is unchanged, so it may be called every frame.
    void SetColliderScale(ColliderId collider, glm::vec3 scale);
    void SetTrigger(ColliderId collider, bool trigger);
    bool IsTrigger(ColliderId collider) const;
    /// The layer used while the collider stands alone.
    void SetColliderLayer(ColliderId collider, int layer);

    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;
    /// Every collider on the ray, nearest first, each once.
    std::vector<RayHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   const QueryFilter& filter = {}) const;
    /// The first collider the box meets when swept along `direction`; one it starts inside is not reported.
    std::optional<RayHit> BoxCast(const QueryBox& box, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;
    /// Every collider that the box touches, each once, in id order.
    std::vector<ColliderId> OverlapBox(const QueryBox& box, const QueryFilter& filter = {}) const;

    /// The state behind the world, shared by its source files.
    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
