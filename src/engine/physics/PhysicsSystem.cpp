/*
 * Binds the body and collider components of scene nodes to objects in a PhysicsWorld. Components
 * register themselves on enable and leave on disable through PhysicsSystem::Current(), and two
 * maps lead from physics ids back to them. PhysicsStep takes drawn poses off the nodes, carries
 * node changes into the world, steps it and writes the results back, in that order. Layout later
 * puts an in-between pose on the nodes of interpolated bodies, which the next PhysicsStep must
 * undo before it looks for nodes moved by hand. Forces and velocities set on a component go to the
 * world through its body id.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/physics/ModelShapes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

PhysicsSystem* current = nullptr;

}  // namespace

ENGINE_COMPONENT(RigidBody)
ENGINE_COMPONENT(Collider)

/// A body with the pose it was last given, to tell when its node was moved by hand.
struct PhysicsSystem::Tracked {
    Handle<RigidBody> component;
    // What WriteBack last gave the node; a dynamic body's node that stands elsewhere at the next
    // step was moved by hand.
    Pose written;
    Pose before;
    /// The pose drawn between steps, while the node still shows it.
    std::optional<Pose> shown;
};

PhysicsSystem::PhysicsSystem() {
    current = this;
}

PhysicsSystem::~PhysicsSystem() {
    // A system that has since been replaced must not unregister its successor.
    if (current == this) current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current;
}

Pose PhysicsSystem::NodePose(const Node& node) const {
    return {node.Position(), node.Rotation()};
}

ColliderDesc PhysicsSystem::DescribeCollider(const Collider& collider, bool onBody) const {
    ColliderDesc desc;
    switch (collider.shape) {
        case Collider::Shape::Box:
            desc.shape = ColliderShape::Box(collider.size * 0.5f);
            break;
        case Collider::Shape::Sphere:
            desc.shape = ColliderShape::Sphere(collider.radius);
            break;
        case Collider::Shape::Capsule:
            desc.shape = ColliderShape::Capsule(collider.radius, collider.height);
            break;
        case Collider::Shape::Model:
            desc.shape = ModelHulls(ContentPath("models/" + collider.model + ".mesh").string());
            break;
        case Collider::Shape::Mesh:
            desc.shape = ModelTriangles(ContentPath("models/" + collider.model + ".mesh").string());
            break;
    }
    const Node& node = collider.GetNode();
    // A body's pose holds no scale, so on a body the centre is scaled here: (0, 1, 0) under scale
    // (1, 2, 1) sits at (0, 2, 0) in the body's space.
    const glm::vec3 scale = node.LossyScale();
    // On a body the collider sits at its centre; alone it stands in the world.
    desc.pose = onBody ? Pose{collider.center * scale, glm::quat(1, 0, 0, 0)}
                       : Pose{node.TransformPoint(collider.center), node.Rotation()};
    desc.scale = scale;
    desc.trigger = collider.trigger;
    desc.layer = node.Layer();
    return desc;
}

// Body and collider may be enabled in either order: colliders that came first stand alone in the
// world until they are gathered here, and later ones attach themselves in Enable(Collider&).
void PhysicsSystem::Enable(RigidBody& body) {
    if (body.body_) return;
    Node& node = body.GetNode();
    LayerMask excluded = 0;
    for (const std::string& layer : body.excludedLayers) excluded |= LayerBit(LayerNamed(layer));
    BodyDesc desc{.kind = body.kinematic ? BodyKind::Kinematic : BodyKind::Dynamic,
                  .pose = NodePose(node),
                  .mass = body.mass,
                  .linearDamping = body.linearDamping,
                  .angularDamping = body.angularDamping,
                  .gravity = body.useGravity,
                  .layer = node.Layer(),
                  .excludedLayers = excluded};
    body.body_ = world_.CreateBody(desc);
    auto tracked = std::make_unique<Tracked>();
    tracked->component = Handle<RigidBody>(&body);
    // With both poses equal, the first CarryNodesOver sees no hand move, and a Layout before the
    // first step draws the body where it stands.
    tracked->written = tracked->before = desc.pose;
    bodies_[body.body_] = std::move(tracked);
    for (Collider* collider : node.FindAll<Collider>()) {
        if (!collider->collider_) continue;
        // A standing collider's pose becomes relative to the body it joins.
        world_.SetColliderPose(collider->collider_, DescribeCollider(*collider, true).pose);
        world_.AttachCollider(collider->collider_, body.body_);
    }
}

// The id is cleared last because both calls before need it; once it is empty, a second Disable
// does nothing and Enable can make a new body.
void PhysicsSystem::Disable(RigidBody& body) {
    if (!body.body_) return;
    world_.DestroyBody(body.body_);
    bodies_.erase(body.body_);
    body.body_ = {};
}

void PhysicsSystem::Enable(Collider& collider) {
    if (collider.collider_) return;
    RigidBody* body = collider.GetNode().Find<RigidBody>();
    const bool onBody = body && body->body_;
    Guarded("collider", [&] {
        // If the description or the creation throws, collider_ stays empty and colliders_ gains no
        // entry, so a later Enable can try again.
        collider.collider_ = world_.CreateCollider(DescribeCollider(collider, onBody));
        colliders_[collider.collider_] = Handle<Collider>(&collider);
        if (onBody) world_.AttachCollider(collider.collider_, body->body_);
    });
}

void PhysicsSystem::Disable(Collider& collider) {
    if (!collider.collider_) return;
    world_.DestroyCollider(collider.collider_);
    colliders_.erase(collider.collider_);
    collider.collider_ = {};
}

Handle<Collider> PhysicsSystem::ComponentOf(ColliderId collider) const {
    const auto it = colliders_.find(collider);
    return it == colliders_.end() ? Handle<Collider>() : it->second;
}

std::optional<RayHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             const QueryFilter& filter) const {
    return world_.Raycast(origin, direction, maxDistance, filter);
}

void PhysicsSystem::CarryNodesOver() {
    for (auto& [id, tracked] : bodies_) {
        RigidBody* body = tracked->component.Get();
        if (!body) continue;
        Node& node = body->GetNode();
        // A node moved to another layer takes its body along, for contacts and ray casts alike.
        world_.SetLayer(id, node.Layer());
        const Pose pose = NodePose(node);
        // A kinematic body is handed its node's pose on each step. A dynamic one is left to the
        // simulation unless its node left the written pose: written at x = 2 and found at x = 5,
        // it is teleported to 5.
        if (body->kinematic) {
            world_.MoveKinematic(id, pose);
        } else if (!(pose == tracked->written)) {
            world_.Teleport(id, pose);
        }
    }
    for (auto& [id, handle] : colliders_) {
        Collider* collider = handle.Get();
        if (!collider) continue;
        world_.SetColliderScale(id, collider->GetNode().LossyScale());
        world_.SetColliderLayer(id, collider->GetNode().Layer());
        // Colliders on a body follow it, so only those standing alone take their node's pose.
        if (!world_.BodyOf(id)) {
            const Pose pose = DescribeCollider(*collider, false).pose;
            if (!(pose == world_.ColliderWorldPose(id))) world_.SetColliderPose(id, pose);
        }
    }
}

void PhysicsSystem::WriteBack() {
    for (auto& [id, tracked] : bodies_) {
        RigidBody* body = tracked->component.Get();
        if (!body) continue;
        const Pose pose = world_.GetPose(id);
        Node& node = body->GetNode();
        node.SetPosition(pose.position);
        node.SetRotation(pose.rotation);
        // The order matters: after steps ending at x = 1 and x = 1.5, before holds 1 and written
        // 1.5; the other way round both would hold 1.5.
        tracked->before = tracked->written;
        tracked->written = pose;
    }
}

// The argument goes unused, since world_.Step() advances by the world's own fixed step.
void PhysicsSystem::PhysicsStep(float) {
    // A node still showing its drawn pose goes back to the true one; one that the game moved since keeps its move,
    // which the step then carries over as a teleport.
    for (auto& [id, tracked] : bodies_) {
        RigidBody* body = tracked->component.Get();
        if (!body || !tracked->shown) continue;
        // Suppose the step wrote x = 1.5 and Layout drew 1.2: left in place, 1.2 would differ from
        // written and CarryNodesOver would teleport the body back to it.
        if (NodePose(body->GetNode()) == *tracked->shown) {
            body->GetNode().SetPosition(tracked->written.position);
            body->GetNode().SetRotation(tracked->written.rotation);
        }
        tracked->shown.reset();
    }
    CarryNodesOver();
    world_.Step();
    WriteBack();
}

void PhysicsSystem::AfterPhysicsStep() {
    for (const ContactEvent& event : world_.TakeEvents()) {
        const Handle<Collider> a = ComponentOf(event.a);
        const Handle<Collider> b = ComponentOf(event.b);
        // Each side hears of the contact from its own view: a normal of (0, 1, 0) reaches a
        // unchanged and b as (0, -1, 0). If one collider has gone, the other is still told, with
        // an empty other handle.
        const auto tell = [&event](const Handle<Collider>& self, const Handle<Collider>& other, float sign) {
            if (!self) return;
            // The cast relies on both phase enums having the same values in the same order.
            Contact contact{.phase = static_cast<Contact::Phase>(event.phase),
                            .self = self,
                            .other = other,
                            .point = event.point,
                            .normal = event.normal * sign,
                            .impulse = event.impulse};
            for (Behaviour* behaviour : self->GetNode().FindAll<Behaviour>()) {
                // Asked right before the call, since an earlier hook may have switched this
                // behaviour off.
                if (behaviour->IsActiveAndEnabled()) Guarded("contact hook", [&] { behaviour->OnContact(contact); });
            }
        };
        tell(a, b, 1);
        tell(b, a, -1);
    }
}

void PhysicsSystem::Layout() {
    // Between two steps a moving body is drawn where it would be by now.
    const float alpha = World::Current().GetClock().PhysicsInterpolation();
    for (auto& [id, tracked] : bodies_) {
        RigidBody* body = tracked->component.Get();
        if (!body || !body->interpolate || body->kinematic) continue;
        // Only a node that still stands where the last step put it is drawn between steps.
        if (!tracked->shown && !(NodePose(body->GetNode()) == tracked->written)) continue;
        const Pose pose = Interpolate(tracked->before, tracked->written, alpha);
        body->GetNode().SetPosition(pose.position);
        body->GetNode().SetRotation(pose.rotation);
        // Read back from the node instead of keeping pose: PhysicsStep compares for equality, so
        // rounding inside the node would otherwise pass for a hand move.
        tracked->shown = NodePose(body->GetNode());
    }
}

void RigidBody::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Enable(*this);
}
void RigidBody::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Disable(*this);
}
void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Enable(*this);
}
void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Disable(*this);
}

void RigidBody::SetKinematic(bool isKinematic) {
    // Stored even without a body, because Enable reads it when it creates one.
    kinematic = isKinematic;
    if (PhysicsSystem* system = PhysicsSystem::Current(); system && body_) {
        system->GetWorld().SetKind(body_, isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
    }
}

namespace {

// Null without a system or with an empty id, which turns the calls below into no-ops and lets the
// getters fall back to a default.
PhysicsWorld* WorldOf(BodyId body) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system && body ? &system->GetWorld() : nullptr;
}

}  // namespace

void RigidBody::AddForce(glm::vec3 force) {
    if (PhysicsWorld* world = WorldOf(body_)) world->AddForce(body_, force, ForceMode::Force);
}
void RigidBody::AddImpulse(glm::vec3 impulse) {
    if (PhysicsWorld* world = WorldOf(body_)) world->AddForce(body_, impulse, ForceMode::Impulse);
}
void RigidBody::AddVelocityChange(glm::vec3 change) {
    if (PhysicsWorld* world = WorldOf(body_)) world->AddForce(body_, change, ForceMode::VelocityChange);
}
void RigidBody::AddImpulseAtPoint(glm::vec3 impulse, glm::vec3 worldPoint) {
    if (PhysicsWorld* world = WorldOf(body_)) world->AddForceAtPoint(body_, impulse, worldPoint, ForceMode::Impulse);
}
glm::vec3 RigidBody::Velocity() const {
    const PhysicsWorld* world = WorldOf(body_);
    return world ? world->LinearVelocity(body_) : glm::vec3(0);
}
void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (PhysicsWorld* world = WorldOf(body_)) world->SetLinearVelocity(body_, velocity);
}
glm::vec3 RigidBody::AngularVelocity() const {
    const PhysicsWorld* world = WorldOf(body_);
    return world ? world->AngularVelocity(body_) : glm::vec3(0);
}
void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
    if (PhysicsWorld* world = WorldOf(body_)) world->SetAngularVelocity(body_, velocity);
}
// A component without a body counts as awake.
bool RigidBody::IsSleeping() const {
    const PhysicsWorld* world = WorldOf(body_);
    return world && world->IsSleeping(body_);
}
void RigidBody::WakeUp() {
    if (PhysicsWorld* world = WorldOf(body_)) world->WakeUp(body_);
}

}  // namespace engine
