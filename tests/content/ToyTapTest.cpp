#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/physics/ModelShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/BakedContentFolder.h"

namespace {

/// The smallest box around every point of a model's hulls.
struct HullBounds {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

HullBounds BoundsOf(const engine::ColliderShape& shape) {
    HullBounds bounds;
    const auto take = [&](const std::vector<glm::vec3>& points) {
        for (const glm::vec3 p : points) {
            bounds.low = glm::min(bounds.low, p);
            bounds.high = glm::max(bounds.high, p);
        }
    };
    take(shape.points);
    for (const engine::ShapePart& part : shape.parts) take(part.points);
    return bounds;
}

// The first toys a new player taps are the guide's cherries, and a player aims at the middle of the pair, where the
// stalks meet over the two berries: a tap there, from the front or from above, must reach the toy.
TEST(ToyTaps, ATapBetweenTheCherrysBerriesReachesIt) {
    const engine::testing::UseBakedContent content;
    const engine::ColliderShape cherry = engine::ModelHulls(engine::ContentPath("models/cherry.mesh").string());
    const HullBounds bounds = BoundsOf(cherry);
    const glm::vec3 middle = (bounds.low + bounds.high) * 0.5f;

    engine::PhysicsWorld world;
    world.CreateCollider({.shape = cherry});
    const struct {
        const char* from;
        glm::vec3 start, direction;
    } taps[] = {{"the front", {middle.x, middle.y, -5}, {0, 0, 1}},
                {"above", {middle.x, 5, middle.z}, {0, -1, 0}},
                {"a little aside", {middle.x + 0.03f, middle.y, -5}, {0, 0, 1}}};
    for (const auto& tap : taps) EXPECT_TRUE(world.Raycast(tap.start, tap.direction, 10.0f)) << "from " << tap.from;
}

}  // namespace
