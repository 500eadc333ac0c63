/*
 * Checks what rays, box casts and box overlaps report, and how layers decide which things collide.
 * The query tests share a row of colliders along the x axis without gravity, so the expected
 * distances follow from the positions. The layer tests put a ball above or on a floor, step the
 * world and tell from the ball's height whether the two collided.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixtures.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using testing::StepFor;

constexpr int kSolidLayer = 1;
constexpr int kBodyLayer = 2;
constexpr int kTriggerLayer = 3;

/// Along +x: a lone trigger at x=2, a lone solid wall at x=4 and a ball on a body at x=6, all floating.
struct Row {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the ones below call `world` in their initialisers.
    PhysicsWorld world{{.gravity = glm::vec3(0.0f)}};
    ColliderId trigger = world.CreateCollider(
        {.shape = ColliderShape::Box(glm::vec3(0.5f)), .pose = {{2, 0, 0}}, .trigger = true, .layer = kTriggerLayer});
    ColliderId wall =
        world.CreateCollider({.shape = ColliderShape::Box(glm::vec3(0.5f)), .pose = {{4, 0, 0}}, .layer = kSolidLayer});
    BodyId body = world.CreateBody({.pose = {{6, 0, 0}}, .gravity = false, .layer = kBodyLayer});
    // Has no pose or layer of its own here. It sits at x=6 once attached to the body, and the
    // queries below find it under the body's layer.
    ColliderId ball = world.CreateCollider({.shape = ColliderShape::Sphere(0.5f)});

    Row() { world.AttachCollider(ball, body); }
};

TEST(PhysicsQueries, RaysAndBoxCastsPickByLayerAndTriggerChoice) {
    Row row;
    struct Case {
        const char* name;
        QueryFilter filter;
        ColliderId expected;
        float distance;
    };
    // Distances run to the near face, the centre less 0.5: 1.5 for the trigger, 3.5 for the wall
    // and 5.5 for the ball. An empty `expected` means that nothing may be hit. The third case
    // names the trigger's layer but still misses, because a matching layer does not override the
    // skipping of triggers.
    const Case cases[] = {
        {"triggers skipped", {}, row.wall, 3.5f},
        {"triggers included", {.triggers = TriggerHits::Include}, row.trigger, 1.5f},
        {"trigger layer only, skipped", {.layers = LayerBit(kTriggerLayer)}, {}, 0.0f},
        {"body layer only", {.layers = LayerBit(kBodyLayer), .triggers = TriggerHits::Include}, row.ball, 5.5f},
        {"no layers", {.layers = 0, .triggers = TriggerHits::Include}, {}, 0.0f},
    };
    const QueryBox box{.pose = {}, .halfExtents = glm::vec3(0.2f)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RayHit> ray = row.world.Raycast({0, 0, 0}, {1, 0, 0}, 20.0f, c.filter);
        const std::optional<RayHit> cast = row.world.BoxCast(box, {1, 0, 0}, 20.0f, c.filter);
        // Asserted rather than expected, since the checks further down dereference both optionals.
        ASSERT_EQ(ray.has_value(), bool(c.expected));
        ASSERT_EQ(cast.has_value(), bool(c.expected));
        if (!c.expected) continue;
        EXPECT_EQ(ray->collider, c.expected);
        EXPECT_NEAR(ray->distance, c.distance, 1e-3f);
        EXPECT_NEAR(ray->normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(ray->point.x, c.distance, 1e-3f);
        // Only the ball belongs to a body; a hit on the lone wall or trigger carries an empty
        // BodyId.
        EXPECT_EQ(ray->body, c.expected == row.ball ? row.body : BodyId{});
        EXPECT_EQ(cast->collider, c.expected);
        // The box's front face is 0.2 ahead of its centre.
        EXPECT_NEAR(cast->distance, c.distance - 0.2f, 0.02f);
    }
}

TEST(PhysicsQueries, RaycastAllGivesEachColliderOnceNearestFirst) {
    Row row;
    // The direction has length 2 on purpose of order alone: the checks compare which colliders
    // come back and in what sequence, not their distances.
    const std::vector<RayHit> hits =
        row.world.RaycastAll({0, 0, 0}, {2, 0, 0}, 20.0f, {.triggers = TriggerHits::Include});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, row.trigger);
    EXPECT_EQ(hits[1].collider, row.wall);
    EXPECT_EQ(hits[2].collider, row.ball);
    // A reach of 1 ends before the first face, the trigger's at 1.5.
    EXPECT_TRUE(row.world.RaycastAll({0, 0, 0}, {1, 0, 0}, 1.0f).empty());
}

TEST(PhysicsQueries, OverlapBoxFindsTouchingCollidersIncludingSleepersAndLoneTriggers) {
    Row row;
    // Put to sleep first, so that the overlaps below have to find a sleeping body's collider too.
    row.world.Sleep(row.body);
    // Spans x from 1.8 to 6.2, which reaches into the trigger (up to 2.5) and the ball (from 5.5).
    const QueryBox wide{.pose = {{4, 0, 0}}, .halfExtents = {2.2f, 0.3f, 0.3f}};
    // Vectors compare element by element, so the order of the result is checked along with its
    // contents.
    EXPECT_EQ(row.world.OverlapBox(wide, {.triggers = TriggerHits::Include}),
              (std::vector<ColliderId>{row.trigger, row.wall, row.ball}));
    EXPECT_EQ(row.world.OverlapBox(wide), (std::vector<ColliderId>{row.wall, row.ball}));
    EXPECT_EQ(row.world.OverlapBox(wide, {.layers = LayerBit(kBodyLayer)}), (std::vector<ColliderId>{row.ball}));
    EXPECT_TRUE(row.world.OverlapBox({.pose = {{0, 5, 0}}}).empty());
}

TEST(PhysicsQueries, BadQueriesAreRefused) {
    Row row;
    EXPECT_THROW(row.world.Raycast({0, 0, 0}, {0, 0, 0}, 1.0f), std::invalid_argument);
    EXPECT_THROW(row.world.Raycast({0, 0, 0}, {1, 0, 0}, -1.0f), std::invalid_argument);
    // NaN needs its own case: every ordered comparison with it is false, so a plain test for a
    // negative distance would let it through.
    EXPECT_THROW(row.world.BoxCast({}, {1, 0, 0}, std::nanf("")), std::invalid_argument);
}

/// Whether a ball dropped on a floor of the given layer passes through it.
TEST(PhysicsLayers, MatrixAndExcludedLayersDecideWhatABallFallsThrough) {
    constexpr int kBall = 5;
    constexpr int kFloor = 6;
    struct Case {
        const char* name;
        bool matrixCollides;
        LayerMask excluded;
        bool fallsThrough;
    };
    // Either the matrix or the body's excluded layers is enough to stop a collision. The last case
    // excludes layer 7, which the floor on layer 6 does not use, so the ball still lands.
    const Case cases[] = {{"everything collides", true, 0, false},
                          {"matrix says no", false, 0, true},
                          {"floor layer excluded", true, LayerBit(kFloor), true},
                          {"another layer excluded", true, LayerBit(kFloor + 1), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        // The floor's top is at y = -0.5 + 0.5 = 0. A ball of radius 0.25 that lands rests near y
        // = 0.25, so a centre below 0 means it went through.
        world.CreateCollider({.shape = ColliderShape::Box({5, 0.5f, 5}), .pose = {{0, -0.5f, 0}}, .layer = kFloor});
        const BodyId ball = world.CreateBody({.pose = {{0, 1, 0}}, .layer = kBall, .excludedLayers = c.excluded});
        world.AttachCollider(world.CreateCollider({.shape = ColliderShape::Sphere(0.25f)}), ball);
        world.SetLayersCollide(kBall, kFloor, c.matrixCollides);
        // Asks with the layers swapped, because the matrix must hold for a pair in either order.
        EXPECT_EQ(world.LayersCollide(kFloor, kBall), c.matrixCollides);
        StepFor(world, 1.0f);
        EXPECT_EQ(world.GetPose(ball).position.y < 0.0f, c.fallsThrough);
    }
}

TEST(PhysicsLayers, ChangingLayersAtRunTimeTakesEffectOnPairsAlreadyTouching) {
    PhysicsWorld world;
    world.CreateCollider({.shape = ColliderShape::Box({5, 0.5f, 5}), .pose = {{0, -0.5f, 0}}, .layer = 4});
    // Starts with its underside exactly on the floor, so the pair is already touching when the
    // exclusion is set halfway through.
    const BodyId ball = world.CreateBody({.pose = {{0, 0.25f, 0}}});
    world.AttachCollider(world.CreateCollider({.shape = ColliderShape::Sphere(0.25f)}), ball);
    StepFor(world, 0.5f);
    // Proves that the floor held the ball at first; without this, a ball that never collided would
    // pass the check after the change.
    ASSERT_GT(world.GetPose(ball).position.y, 0.2f);
    world.SetExcludedLayers(ball, LayerBit(4));
    StepFor(world, 0.5f);
    EXPECT_LT(world.GetPose(ball).position.y, 0.0f);
    EXPECT_THROW(world.SetLayer(ball, 32), std::invalid_argument);
    EXPECT_THROW(world.SetLayersCollide(-1, 0, false), std::invalid_argument);
}

}  // namespace
}  // namespace engine
