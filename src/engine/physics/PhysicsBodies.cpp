/*
 * Creates, moves, pushes and destroys rigid bodies, each held as a record that pairs a Bullet body
 * with the engine's own settings and poses. Bad masses, dampings, vectors and poses throw before
 * anything changes. A new kind, layer or set of excluded layers takes effect through Refresh and a
 * new mass through UpdateMass, while damping and frozen axes go straight to Bullet. The record
 * keeps a previous and a current pose for InterpolatedPose to blend. Forces and velocity changes
 * act on dynamic bodies alone and wake them.
 */
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

constexpr float kFriction = 0.6f;

void CheckMass(float mass) {
    // The comparison is negated so that NaN, which fails every ordering test, is refused too;
    // infinity passes it and needs the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass))
        throw std::invalid_argument("physics: a body's mass must be above zero");
}

void CheckDamping(float linear, float angular) {
    if (!(linear >= 0.0f && linear <= 1.0f) || !(angular >= 0.0f && angular <= 1.0f)) {
        throw std::invalid_argument("physics: damping must lie between 0 and 1");
    }
}

// Gives Bullet's factor for each axis: frozen (true, false, false) becomes (0, 1, 1), which
// cancels pushes along x.
btVector3 Unfrozen(glm::bvec3 frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

}  // namespace

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    CheckMass(desc.mass);
    CheckDamping(desc.linearDamping, desc.angularDamping);
    CheckLayer(desc.layer);
    CheckFinite(desc.pose, "the body pose");
    auto record = std::make_unique<BodyRecord>();
    record->kind = desc.kind;
    record->mass = desc.mass;
    record->gravity = desc.gravity;
    record->layer = desc.layer;
    record->excludedLayers = desc.excludedLayers;
    record->previous = record->current = desc.pose;
    record->empty = std::make_unique<btEmptyShape>();
    // No collider is attached yet, so the body starts on an empty shape. The mass is above zero by
    // now; Bullet would mark a body of zero mass static.
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, record->empty.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = ToBullet(desc.pose);
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    info.m_friction = kFriction;
    record->rigid = std::make_unique<btRigidBody>(info);
    // Moving the unique_ptr leaves the record at its address, so this reference still holds after
    // Add.
    BodyRecord& body = *record;
    const BodyId id = state_->bodies.Add(std::move(record));
    // The two indices lead from a Bullet object back to its record: the first is the slot, the
    // second tells bodies from colliders.
    body.rigid->setUserIndex(static_cast<int>(id.index));
    body.rigid->setUserIndex2(static_cast<int>(ObjectOwner::Body));
    state_->Refresh(body);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    State& s = *state_;
    BodyRecord* body = s.bodies.Find(id);
    if (!body) return;
    s.world.removeRigidBody(body->rigid.get());
    body->inWorld = false;
    // A copy, because the ids are needed once more after the record and its list are gone.
    const std::vector<ColliderId> left = body->colliders;
    for (ColliderId colliderId : left) {
        ColliderRecord& collider = s.Collider(colliderId);
        // Must run while the link still stands, since ColliderWorld needs the body. With an
        // unrotated body at x = 10 and the collider at x = 2 within it, the stored pose becomes x
        // = 12.
        collider.pose = s.ColliderWorld(collider);
        collider.body = {};
    }
    s.bodies.Remove(id);
    // The colliders outlive the body: with no body to be found, Reassemble gives each solid one an
    // object of its own.
    for (ColliderId colliderId : left) s.Reassemble(colliderId);
}

bool PhysicsWorld::IsAlive(BodyId body) const {
    return state_->bodies.Find(body) != nullptr;
}

std::vector<ColliderId> PhysicsWorld::CollidersOf(BodyId body) const {
    return state_->Body(body).colliders;
}

void PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
    BodyRecord& body = state_->Body(id);
    if (body.kind == kind) return;
    body.kind = kind;
    // A target left by MoveKinematic must not carry over into the new kind.
    body.target.reset();
    state_->Refresh(body);
}

BodyKind PhysicsWorld::Kind(BodyId body) const {
    return state_->Body(body).kind;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    CheckMass(mass);
    BodyRecord& body = state_->Body(id);
    body.mass = mass;
    state_->UpdateMass(body);
}

float PhysicsWorld::Mass(BodyId body) const {
    return state_->Body(body).mass;
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    CheckDamping(linear, angular);
    state_->Body(id).rigid->setDamping(linear, angular);
}

void PhysicsWorld::SetGravityEnabled(BodyId id, bool enabled) {
    BodyRecord& body = state_->Body(id);
    body.gravity = enabled;
    // The flag stops Bullet from handing the world's gravity to the body again when it is added to
    // the world; setGravity replaces the value the body already holds. Both are needed.
    body.rigid->setFlags(enabled ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.rigid->setGravity(enabled ? state_->world.getGravity() : btVector3(0, 0, 0));
    if (body.kind == BodyKind::Dynamic) body.rigid->activate(true);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    CheckLayer(layer);
    BodyRecord& body = state_->Body(id);
    if (body.layer == layer) return;
    body.layer = layer;
    state_->Refresh(body);
}

void PhysicsWorld::SetExcludedLayers(BodyId id, LayerMask layers) {
    BodyRecord& body = state_->Body(id);
    if (body.excludedLayers == layers) return;
    body.excludedLayers = layers;
    state_->Refresh(body);
}

void PhysicsWorld::SetFrozenAxes(BodyId id, glm::bvec3 position, glm::bvec3 rotation) {
    btRigidBody* rigid = state_->Body(id).rigid.get();
    rigid->setLinearFactor(Unfrozen(position));
    rigid->setAngularFactor(Unfrozen(rotation));
}

void PhysicsWorld::Teleport(BodyId id, const Pose& pose) {
    CheckFinite(pose, "the teleport pose");
    State& s = *state_;
    BodyRecord& body = s.Body(id);
    btRigidBody* rigid = body.rigid.get();
    body.target.reset();
    // With equal poses InterpolatedPose has nothing to blend, so the body appears at the new place
    // instead of sliding there. This happens even when the early return below is taken. Velocities
    // are left as they are.
    body.previous = body.current = pose;
    // Callers copy poses every frame; one that did not change must not keep waking the pile.
    if (rigid->getWorldTransform() == ToBullet(pose)) return;
    // What the body leaves must notice that it has gone.
    s.WakeAround(rigid);
    const btTransform transform = ToBullet(pose);
    rigid->setWorldTransform(transform);
    rigid->setInterpolationWorldTransform(transform);
    s.world.updateSingleAabb(rigid);
    // Triggers have objects of their own, which do not follow the rigid body by themselves.
    s.PlaceTriggers(body);
    s.WakeAround(rigid);
}

void PhysicsWorld::MoveKinematic(BodyId id, const Pose& pose) {
    CheckFinite(pose, "the kinematic target");
    BodyRecord& body = state_->Body(id);
    if (body.kind != BodyKind::Kinematic) throw std::invalid_argument("physics: MoveKinematic needs a kinematic body");
    // Only noted here: the pose does not change in this call, and a later call overwrites a target
    // still waiting.
    body.target = ToBullet(pose);
}

Pose PhysicsWorld::GetPose(BodyId body) const {
    return state_->Body(body).current;
}

Pose PhysicsWorld::InterpolatedPose(BodyId id, float alpha) const {
    const BodyRecord& body = state_->Body(id);
    return Interpolate(body.previous, body.current, std::clamp(alpha, 0.0f, 1.0f));
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    // Bullet takes the body's origin as its centre of mass, so pushing there leaves no arm and
    // causes no spin.
    AddForceAtPoint(id, force, GetPose(id).position, mode);
}

void PhysicsWorld::AddForceAtPoint(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    CheckFinite(force, "the force");
    CheckFinite(worldPoint, "the point of the force");
    BodyRecord& body = state_->Body(id);
    if (body.kind != BodyKind::Dynamic) return;
    btRigidBody* rigid = body.rigid.get();
    // Everything goes in as an impulse, so that a force acts over the whole step however many substeps it has.
    const float step = state_->settings.fixedStep;
    // With a step of 0.02 and a mass of 2, a value of 10 becomes an impulse of 0.2 as Force, 0.4
    // as Acceleration, 10 as Impulse and 20 as VelocityChange. Multiplying by the mass cancels
    // Bullet's division by it, so light and heavy bodies gain the same speed.
    float scale = 1.0f;
    switch (mode) {
        case ForceMode::Force:
            scale = step;
            break;
        case ForceMode::Acceleration:
            scale = step * body.mass;
            break;
        case ForceMode::Impulse:
            scale = 1.0f;
            break;
        case ForceMode::VelocityChange:
            scale = body.mass;
            break;
    }
    const btVector3 arm = ToBullet(worldPoint) - rigid->getCenterOfMassPosition();
    rigid->applyImpulse(ToBullet(force) * scale, arm);
    rigid->activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    CheckFinite(torque, "the torque");
    BodyRecord& body = state_->Body(id);
    if (body.kind != BodyKind::Dynamic) return;
    btRigidBody* rigid = body.rigid.get();
    const float step = state_->settings.fixedStep;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid->applyTorqueImpulse(value * step);
            break;
        case ForceMode::Impulse:
            rigid->applyTorqueImpulse(value);
            break;
        case ForceMode::Acceleration:
            // Setting the velocity skips the inertia, but also the angular factor that
            // applyTorqueImpulse applies by itself, so it is multiplied in here to respect frozen
            // axes.
            rigid->setAngularVelocity(rigid->getAngularVelocity() + value * rigid->getAngularFactor() * step);
            break;
        case ForceMode::VelocityChange:
            rigid->setAngularVelocity(rigid->getAngularVelocity() + value * rigid->getAngularFactor());
            break;
    }
    rigid->activate(true);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    CheckFinite(velocity, "the velocity");
    BodyRecord& body = state_->Body(id);
    if (body.kind != BodyKind::Dynamic) return;
    body.rigid->setLinearVelocity(ToBullet(velocity));
    body.rigid->activate(true);
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    return ToGlm(state_->Body(id).rigid->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    CheckFinite(velocity, "the angular velocity");
    BodyRecord& body = state_->Body(id);
    if (body.kind != BodyKind::Dynamic) return;
    body.rigid->setAngularVelocity(ToBullet(velocity));
    body.rigid->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    return ToGlm(state_->Body(id).rigid->getAngularVelocity());
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    return state_->Body(id).rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyId id) {
    BodyRecord& body = state_->Body(id);
    if (body.kind == BodyKind::Dynamic) body.rigid->activate(true);
}

void PhysicsWorld::Sleep(BodyId id) {
    BodyRecord& body = state_->Body(id);
    if (body.kind != BodyKind::Dynamic) return;
    // Speed left over would carry the body on as soon as it woke.
    body.rigid->setLinearVelocity(btVector3(0, 0, 0));
    body.rigid->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call also overrides states that setActivationState leaves alone, such as
    // DISABLE_DEACTIVATION.
    body.rigid->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
