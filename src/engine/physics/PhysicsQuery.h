#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/Pose.h"

namespace engine {

/// Whether a query reports trigger colliders.
enum class TriggerHits { Skip, Include };

/// Which colliders a query may report.
struct QueryFilter {
    LayerMask layers = kAllLayers;
    TriggerHits triggers = TriggerHits::Skip;
};

/// An oriented box for casts and overlap tests.
struct QueryBox {
    Pose pose;
    glm::vec3 halfExtents{0.5f};
};

/// Where a ray or cast met a collider. `body` is empty for a collider that stands alone.
struct RayHit {
    ColliderId collider;
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
