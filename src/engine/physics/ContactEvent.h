#pragma once

#include <glm/glm.hpp>

#include "engine/physics/PhysicsIds.h"

namespace engine {

/// What happened between two colliders during a step.
enum class ContactPhase { Begin, Stay, End, TriggerEnter, TriggerStay, TriggerExit };

/// One contact or trigger change of one step. `a` is the collider with the lower id. End and exit events carry the
/// last point seen, and none is sent for a collider that was destroyed.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    ColliderId a;
    ColliderId b;
    /// The deepest point of the contact, in the world.
    glm::vec3 point{0.0f};
    /// The contact normal on `b`, pointing towards `a`.
    glm::vec3 normal{0.0f};
    /// The sum of the impulses the solver applied at the contact this step; zero for triggers.
    float impulse = 0.0f;
};

}  // namespace engine
