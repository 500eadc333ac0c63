#pragma once

#include "engine/physics/Layers.h"
#include "engine/physics/Pose.h"

namespace engine {

/// How a body moves: by forces, by the caller's hand, or not at all.
enum class BodyKind {
    /// Moved by gravity, forces and contacts.
    Dynamic,
    /// Moved only by `MoveKinematic`; pushes dynamic bodies and wakes what it touches.
    Kinematic,
    /// Never moves by itself; the caller may teleport it.
    Static,
};

/// How `AddForce` reads its vector, as in the usual four modes.
enum class ForceMode {
    /// Newtons, spread over the step.
    Force,
    /// Metres per second squared, whatever the mass.
    Acceleration,
    /// Newton seconds, at once.
    Impulse,
    /// Metres per second, at once, whatever the mass.
    VelocityChange,
};

/// What a new body starts with.
struct BodyDesc {
    BodyKind kind = BodyKind::Dynamic;
    Pose pose;
    /// Kilograms; must be above zero. Kinematic and static bodies keep it for when they turn dynamic.
    float mass = 1.0f;
    float linearDamping = 0.05f;
    float angularDamping = 0.05f;
    bool gravity = true;
    /// Every collider attached to the body is on this layer.
    int layer = 0;
    /// Layers that this body never collides with, whatever the layer matrix says.
    LayerMask excludedLayers = 0;
};

}  // namespace engine
