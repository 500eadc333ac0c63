#pragma once

#include <string>
#include <vector>

#include "engine/physics/PhysicsIds.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// Makes its node a rigid body: moved by gravity and contacts, or by hand when kinematic. Removing it keeps the
/// node's colliders, which stand still until a body comes back.
class RigidBody : public Component {
public:
    float mass = 1;
    bool kinematic = false;
    bool useGravity = true;
    float linearDamping = 0.05f;
    float angularDamping = 0.05f;
    /// Draws the node between physics steps, so that motion is smooth at any frame rate.
    bool interpolate = true;
    /// Names of layers this body never collides with.
    std::vector<std::string> excludedLayers;

    ENGINE_DERIVED_FIELDS(Component, mass, kinematic, useGravity, linearDamping, angularDamping, interpolate,
                          excludedLayers)

    BodyId Id() const { return body_; }
    /// Switches between moved by physics and moved by hand.
    void SetKinematic(bool isKinematic);
    void AddForce(glm::vec3 force);
    void AddImpulse(glm::vec3 impulse);
    void AddVelocityChange(glm::vec3 change);
    void AddImpulseAtPoint(glm::vec3 impulse, glm::vec3 worldPoint);
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    BodyId body_{};
};

/// A collision shape on its node, scaled with it. It joins the rigid body of its node, or stands alone as a wall,
/// floor or trigger volume.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Model, Mesh };
    Shape shape = Shape::Box;
    /// The box's full size, before the node's scale.
    glm::vec3 size{1};
    float radius = 0.5f;
    /// A capsule's length between the centres of its caps.
    float height = 1;
    glm::vec3 center{0};
    /// For Model (its convex hulls) and Mesh (its triangles, for concave walls such as a funnel).
    std::string model;
    bool trigger = false;

    ENGINE_DERIVED_FIELDS(Component, shape, size, radius, height, center, model, trigger)

    ColliderId Id() const { return collider_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    ColliderId collider_{};
};
ENGINE_ENUM_NAMES(Collider::Shape, Box, Sphere, Capsule, Model, Mesh)

/// One contact or trigger change, as a behaviour on either node hears it.
struct Contact {
    enum class Phase { Begin, Stay, End, TriggerEnter, TriggerStay, TriggerExit };
    Phase phase = Phase::Begin;
    Handle<Collider> self;
    Handle<Collider> other;
    glm::vec3 point{0};
    /// Points towards this node's collider.
    glm::vec3 normal{0};
    float impulse = 0;
};

}  // namespace engine
