#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SceneBodies.h"
#include "engine/scene/World.h"

namespace engine {

/// Runs the physics world in the frame: nodes that moved are carried over before each step, bodies' poses are
/// written back after it, contacts go to the behaviours of both nodes, and between steps moving bodies are drawn
/// where they would be.
class PhysicsSystem : public FrameSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    static PhysicsSystem* Current();
    PhysicsWorld& GetWorld() { return world_; }
    /// The rigid bodies in the world now.
    std::size_t BodyCount() const { return bodies_.size(); }

    void PhysicsStep(float seconds) override;
    void AfterPhysicsStep() override;
    void Layout() override;

    /// The collider component behind a physics collider; empty when it has gone.
    Handle<Collider> ComponentOf(ColliderId collider) const;
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;

    // Used by the components.
    void Enable(RigidBody& body);
    void Disable(RigidBody& body);
    void Enable(Collider& collider);
    void Disable(Collider& collider);

private:
    struct Tracked;
    void CarryNodesOver();
    void WriteBack();
    Pose NodePose(const Node& node) const;
    ColliderDesc DescribeCollider(const Collider& collider, bool onBody) const;

    PhysicsWorld world_;
    std::map<BodyId, std::unique_ptr<Tracked>> bodies_;
    std::map<ColliderId, Handle<Collider>> colliders_;
};

}  // namespace engine
