/*
 * Advances a Bullet world by fixed steps and keeps body and collider records matched to Bullet's
 * objects. Refresh rebuilds a body's compound shape, mass and flags and enters it into the world
 * anew. Bullet objects lead back to their records through their user indices, on which the pair
 * filter and the query checks rely. PhysicsWorld::Step walks kinematic bodies to their targets
 * over the substeps, SubStep sweeps fast bodies against walls after each one, and poses and
 * contacts are gathered at the end.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

// Broadphase groups are not used: PairFilter decides every pair.
constexpr int kAnyGroup = 1;
constexpr int kAnyMask = -1;
/// Slower than these (m/s, rad/s) for a while, a body may sleep.
constexpr float kSleepLinearSpeed = 0.4f;
constexpr float kSleepAngularSpeed = 0.6f;
/// No inertia falls below that of this radius, so that a collider scaled to nothing cannot spin up without end.
constexpr float kMinInertiaRadius = 0.02f;
/// A swept sphere of this share of the smallest half size guards a fast body against passing through walls.
constexpr float kSweptSphereShare = 0.5f;
/// Bodies this near a moved wall are woken too.
constexpr float kWakeMargin = 0.05f;

}  // namespace

// One NaN or infinity would spread through the solver to whatever the body touches, so bad input
// is refused here, with the text in what naming the value.
void CheckFinite(glm::vec3 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(std::string("physics: ") + what + " is not finite");
    }
}

void CheckFinite(const Pose& pose, const char* what) {
    CheckFinite(pose.position, what);
    const glm::quat q = pose.rotation;
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
        glm::dot(q, q) == 0.0f) {
        throw std::invalid_argument(std::string("physics: ") + what + " has no valid rotation");
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectTraits a = state->Traits(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTraits b = state->Traits(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a.inert || b.inert) return false;
    if (a.body && a.body == b.body) return false;
    if (!state->layers.Collide(a.layer, b.layer)) return false;
    // One side's exclusion is enough: if a excludes b's layer, the pair is refused even when b
    // excludes nothing.
    if ((a.excludedLayers & LayerBit(b.layer)) || (b.excludedLayers & LayerBit(a.layer))) return false;
    if (a.dynamic || b.dynamic) return true;
    // A trigger also notices kinematic bodies, and a trigger on one notices anything; still things never meet.
    return (a.trigger && (b.moving || a.moving)) || (b.trigger && (a.moving || b.moving));
}

PhysicsWorld::State::State(const PhysicsSettings& settings) : settings(settings) {
    // Bullet keeps only the address of the filter, so it must live as long as the world, and it
    // needs its state before the first object is added.
    filter.state = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBullet(settings.gravity));
    world.getSolverInfo().m_numIterations = settings.solverIterations;
    // Sleeping and still things keep their bounds; whoever moves them updates them.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::State::~State() {
    // Bullet cleans up after its objects when the world goes, so they must leave it while they still exist.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
}

BodyRecord& PhysicsWorld::State::Body(BodyId id) const {
    BodyRecord* body = bodies.Find(id);
    if (!body) throw std::invalid_argument("physics: the body id is stale or empty");
    return *body;
}

ColliderRecord& PhysicsWorld::State::Collider(ColliderId id) const {
    ColliderRecord* collider = colliders.Find(id);
    if (!collider) throw std::invalid_argument("physics: the collider id is stale or empty");
    return *collider;
}

// Reads an object's rules through its user indices: the second says whether a body or a collider
// owns it, the first is that owner's slot, which must lead to a live record. A collider on a body
// takes the body's layer over its own; one without a body counts as standing still.
ObjectTraits PhysicsWorld::State::Traits(const btCollisionObject* object) const {
    ObjectTraits traits;
    const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
    const BodyRecord* body = nullptr;
    if (object->getUserIndex2() == static_cast<int>(ObjectOwner::Body)) {
        body = bodies.At(slot);
        traits.inert = body->childColliders.empty();
        traits.body = slot;
    } else {
        const ColliderRecord* collider = colliders.At(slot);
        traits.trigger = collider->trigger;
        traits.layer = collider->layer;
        body = bodies.Find(collider->body);
        if (body) traits.body = collider->body.index;
    }
    if (body) {
        traits.layer = body->layer;
        traits.excludedLayers = body->excludedLayers;
        traits.dynamic = body->kind == BodyKind::Dynamic;
        traits.moving = body->kind != BodyKind::Static;
    }
    return traits;
}

// A compound reports the child that was hit, and childColliders maps it to its collider. With
// children {7, 7, 9}, child 2 gives the collider in slot 9; an index out of range, such as -1,
// gives the first.
ColliderId PhysicsWorld::State::ColliderAt(const btCollisionObject* object, int child) const {
    const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == static_cast<int>(ObjectOwner::Collider)) return colliders.IdAt(slot);
    const BodyRecord* body = bodies.At(slot);
    if (body->childColliders.empty()) return {};
    const bool known = child >= 0 && child < static_cast<int>(body->childColliders.size());
    return colliders.IdAt(body->childColliders[known ? child : 0]);
}

bool PhysicsWorld::State::Accepts(const btCollisionObject* object, const QueryFilter& filter) const {
    const ObjectTraits traits = Traits(object);
    if (traits.inert || !(filter.layers & LayerBit(traits.layer))) return false;
    return !traits.trigger || filter.triggers == TriggerHits::Include;
}

void PhysicsWorld::State::Refresh(BodyRecord& body) {
    btRigidBody* rigid = body.rigid.get();
    if (body.inWorld) world.removeRigidBody(rigid);
    auto compound = std::make_unique<btCompoundShape>();
    body.childColliders.clear();
    for (ColliderId id : body.colliders) {
        ColliderRecord& collider = Collider(id);
        // Triggers keep -1: they stay outside the compound as objects of their own, so that they
        // never push.
        collider.firstChild = -1;
        if (collider.trigger) continue;
        collider.firstChild = compound->getNumChildShapes();
        for (std::size_t i = 0; i < collider.parts.size(); ++i) {
            compound->addChildShape(collider.pose * PartPose(collider, i), collider.parts[i].get());
            // One entry per child shape keeps this list parallel to the compound: a collider of
            // three parts followed by one of a single part get firstChild 0 and 3 and fill four
            // entries.
            body.childColliders.push_back(id.index);
        }
    }
    rigid->setCollisionShape(body.childColliders.empty() ? static_cast<btCollisionShape*>(body.empty.get())
                                                         : compound.get());
    // The old compound dies on this line, so the rigid body had to be given its new shape first;
    // ApplyKind below already measures the new one.
    body.compound = std::move(compound);
    ApplyKind(body);
    world.addRigidBody(rigid, kAnyGroup, kAnyMask);
    body.inWorld = true;
    for (ColliderId id : body.colliders) {
        ColliderRecord& collider = Collider(id);
        if (collider.object) ReAdd(collider.object.get());
    }
    PlaceTriggers(body);
}

void PhysicsWorld::State::ApplyKind(BodyRecord& body) {
    btRigidBody* rigid = body.rigid.get();
    int flags =
        rigid->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.childColliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    // Bullet resets a dynamic body's gravity to the world's when it is added, unless this flag is
    // set; without it the zero below would be lost later in Refresh.
    rigid->setFlags(body.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(body.gravity ? world.getGravity() : btVector3(0, 0, 0));
    rigid->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    UpdateMass(body);
    switch (body.kind) {
        case BodyKind::Dynamic:
            // forceActivationState is needed because the plain setter leaves DISABLE_DEACTIVATION
            // in place, and a body that was kinematic would then never sleep.
            rigid->forceActivationState(ACTIVE_TAG);
            rigid->setDeactivationTime(0);
            break;
        case BodyKind::Kinematic:
            // Awake while it moves, so that it pushes and wakes what it meets; see Park.
            rigid->forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Static:
            rigid->forceActivationState(ISLAND_SLEEPING);
            rigid->setLinearVelocity(btVector3(0, 0, 0));
            rigid->setAngularVelocity(btVector3(0, 0, 0));
            break;
    }
}

void PhysicsWorld::State::UpdateMass(BodyRecord& body) {
    btRigidBody* rigid = body.rigid.get();
    btVector3 inertia(1, 1, 1);
    btVector3 min(0, 0, 0);
    btVector3 max(0, 0, 0);
    if (!body.childColliders.empty()) {
        body.compound->calculateLocalInertia(body.mass, inertia);
        body.compound->getAabb(btTransform::getIdentity(), min, max);
    }
    const float floor = body.mass * kMinInertiaRadius * kMinInertiaRadius;
    inertia.setMax(btVector3(floor, floor, floor));
    if (body.kind == BodyKind::Dynamic) {
        rigid->setMassProps(body.mass, inertia);
    } else {
        rigid->setMassProps(0, btVector3(0, 0, 0));
    }
    rigid->updateInertiaTensor();
    const btVector3 half = (max - min) * 0.5f;
    // The thinnest axis decides: bounds of 1 x 0.2 x 1 have a smallest half size of 0.1 and give a
    // radius of 0.05. A body without shapes gets 0.02 * 0.5 = 0.01.
    body.sweepRadius = std::max(half[half.minAxis()], kMinInertiaRadius) * kSweptSphereShare;
}

void PhysicsWorld::State::SubStep(float dt) {
    std::vector<std::pair<BodyRecord*, btTransform>>& starts = sweepStarts;
    starts.clear();
    for (std::uint32_t i = 0; i < bodies.Capacity(); ++i) {
        BodyRecord* body = bodies.At(i);
        if (body && body->kind == BodyKind::Dynamic && body->rigid->isActive() && !body->childColliders.empty()) {
            starts.emplace_back(body, body->rigid->getWorldTransform());
        }
    }
    // With zero as its substep limit, Bullet advances once by exactly dt, with no time carried
    // over.
    world.stepSimulation(dt, 0);
    for (auto& [body, from] : starts) {
        const btVector3 moved = body->rigid->getWorldTransform().getOrigin() - from.getOrigin();
        // With a radius of 0.05 and a dt of 0.01, a body at 12 m/s moves 0.12 and is swept; one at
        // 3 m/s moves 0.03 and is left to ordinary contacts.
        if (moved.length2() > body->sweepRadius * body->sweepRadius) StopAtWalls(*body, from);
    }
}

// Sweeps a small sphere along the path of the body's origin and sets the body back to the first
// wall it hits. Turning is not swept, and the sphere is smaller than the body, so an overlap that
// remains is left to the contacts of the next step.
void PhysicsWorld::State::StopAtWalls(BodyRecord& body, const btTransform& from) {
    // Bullet sweeps only bodies of one convex shape, and ours are compounds, so the sweep is done here.
    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        Sweep(const State& state, const btRigidBody* me, btVector3 from, btVector3 to)
            : ClosestConvexResultCallback(from, to), state(state), me(me) {}
        // The pair filter is asked as for contacts, so a body still passes through walls whose
        // layer it ignores.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Only walls: a sweep that starts inside an overlapping neighbour would pin the body there.
            return other != me && other->hasContactResponse() && !state.Traits(other).dynamic &&
                   state.filter.needBroadphaseCollision(proxy,
                                                        const_cast<btBroadphaseProxy*>(me->getBroadphaseHandle()));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            // Moving away from a surface is no crossing.
            if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
            result.m_hitNormalLocal = normal;
            return ClosestConvexResultCallback::addSingleResult(result, true);
        }
        const State& state;
        const btRigidBody* me;
    };
    btRigidBody* rigid = body.rigid.get();
    btTransform to = rigid->getWorldTransform();
    Sweep sweep(*this, rigid, from.getOrigin(), to.getOrigin());
    const btSphereShape sphere(body.sweepRadius);
    btTransform start(btQuaternion::getIdentity(), from.getOrigin());
    btTransform end(btQuaternion::getIdentity(), to.getOrigin());
    world.convexSweepTest(&sphere, start, end, sweep);
    if (!sweep.hasHit()) return;
    // The hit fraction is the share of the path travelled: going from x = 0 to 1 with a hit at
    // 0.4, the body ends at 0.4. It keeps the rotation the step gave it.
    to.setOrigin(from.getOrigin().lerp(to.getOrigin(), sweep.m_closestHitFraction));
    rigid->setWorldTransform(to);
    rigid->setInterpolationWorldTransform(to);
    // The part of the velocity into the surface is spent, as in a contact that does not bounce.
    const btVector3 normal = sweep.m_hitNormalWorld;
    const btVector3 velocity = rigid->getLinearVelocity();
    const btScalar into = velocity.dot(normal);
    // Only the part against the normal goes: (10, -2, 0) at a wall with normal (-1, 0, 0) has into
    // = -10 and becomes (0, -2, 0), so the body still slides along the wall.
    if (into < 0) rigid->setLinearVelocity(velocity - normal * into);
    world.updateSingleAabb(rigid);
}

void PhysicsWorld::State::Park(BodyRecord& body) {
    // Bullet has an awake kinematic body wake all it touches, so one that stands still sleeps instead.
    btRigidBody* rigid = body.rigid.get();
    if (rigid->getActivationState() == ISLAND_SLEEPING) return;
    rigid->forceActivationState(ISLAND_SLEEPING);
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet works out a kinematic body's velocity from the change since this pose, so the next
    // move must start from here.
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
}

void PhysicsWorld::State::ReAdd(btCollisionObject* object) {
    // Bullet asks the pair filter only when a pair first appears, so a changed filter takes a fresh start.
    if (auto* rigid = btRigidBody::upcast(object)) {
        world.removeRigidBody(rigid);
        world.addRigidBody(rigid, kAnyGroup, kAnyMask);
    } else {
        world.removeCollisionObject(object);
        world.addCollisionObject(object, kAnyGroup, kAnyMask);
    }
}

void PhysicsWorld::State::ReAddAll() {
    std::vector<btCollisionObject*> objects;
    // ReAdd reorders Bullet's array, so the objects are listed before the first one is touched.
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) objects.push_back(world.getCollisionObjectArray()[i]);
    for (btCollisionObject* object : objects) ReAdd(object);
}

// Compares bounds, not shapes: a box ending at x = 1 is tested up to 1.05. Only dynamic bodies are
// woken, and process returns true so that the search goes on to the next one.
void PhysicsWorld::State::WakeInBox(btVector3 min, btVector3 max) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* rigid = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (rigid && !rigid->isStaticOrKinematicObject()) rigid->activate(true);
            return true;
        }
    } waker;
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    broadphase.aabbTest(min - margin, max + margin, waker);
}

void PhysicsWorld::State::WakeAround(const btCollisionObject* object) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy) WakeInBox(proxy->m_aabbMin, proxy->m_aabbMax);
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) {
    // Written as !(x > 0) so that a NaN step is refused as well.
    if (!(settings.fixedStep > 0.0f) || settings.substeps < 1 || settings.solverIterations < 1) {
        throw std::invalid_argument("physics: the step, substeps and solver iterations must be above zero");
    }
    state_ = std::make_unique<State>(settings);
}

PhysicsWorld::~PhysicsWorld() = default;

float PhysicsWorld::FixedStep() const {
    return state_->settings.fixedStep;
}

void PhysicsWorld::Step() {
    State& s = *state_;
    const int substeps = s.settings.substeps;
    const float dt = s.settings.fixedStep / static_cast<float>(substeps);
    std::vector<std::pair<BodyRecord*, btTransform>> moves;
    for (std::uint32_t i = 0; i < s.bodies.Capacity(); ++i) {
        BodyRecord* body = s.bodies.At(i);
        if (!body || body->kind != BodyKind::Kinematic) continue;
        if (body->target) {
            body->rigid->forceActivationState(DISABLE_DEACTIVATION);
            moves.emplace_back(body, body->rigid->getWorldTransform());
        } else {
            s.Park(*body);
        }
    }
    for (int step = 1; step <= substeps; ++step) {
        // Bullet gives a kinematic body the velocity that carries it to where it is put before the step.
        const float share = static_cast<float>(step) / static_cast<float>(substeps);
        for (auto& [body, start] : moves) {
            btTransform at;
            at.setOrigin(start.getOrigin().lerp(body->target->getOrigin(), share));
            at.setRotation(start.getRotation().slerp(body->target->getRotation(), share));
            body->rigid->setWorldTransform(at);
            // Its triggers go along before contacts are found, so that they notice what they meet this step.
            s.PlaceTriggers(*body);
        }
        s.SubStep(dt);
    }
    for (std::uint32_t i = 0; i < s.bodies.Capacity(); ++i) {
        BodyRecord* body = s.bodies.At(i);
        if (!body) continue;
        // Cleared only now, since each substep reads it; a kinematic body that gets no new target
        // is parked in the next Step.
        body->target.reset();
        body->previous = body->current;
        body->current = ToPose(body->rigid->getWorldTransform());
        if (body->kind != BodyKind::Static && body->rigid->isActive()) s.PlaceTriggers(*body);
    }
    s.CollectContacts();
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    // Moves the list out and leaves an empty one, so an event is handed out once.
    return std::exchange(state_->events, {});
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Adding all objects again drops their current pairs, so a call that changes nothing stops
    // here.
    if (state_->layers.Collide(a, b) == collide) return;
    state_->layers.Set(a, b, collide);
    state_->ReAddAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return state_->layers.Collide(a, b);
}

}  // namespace engine
