#pragma once

#include <cstdint>

namespace engine {

/// A generation-checked reference to a slot in a physics world; it goes stale when its target is destroyed.
template <class Tag>
struct PhysicsId {
    std::uint32_t index = 0;
    /// Zero is never handed out, so a default id refers to nothing.
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(PhysicsId, PhysicsId) = default;
    friend auto operator<=>(PhysicsId, PhysicsId) = default;
};

struct BodyTag;
struct ColliderTag;
/// Names a rigid body of a `PhysicsWorld`.
using BodyId = PhysicsId<BodyTag>;
/// Names a collider of a `PhysicsWorld`, attached to a body or standing alone.
using ColliderId = PhysicsId<ColliderTag>;

}  // namespace engine
