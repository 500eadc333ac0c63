/*
 * Builds small physics worlds, steps them for a while and compares poses and velocities with
 * values worked out by hand. A body has the motion and colliders give it shape; a collider without
 * a body stands still in the world, and attaching it makes its pose relative to the body. Most
 * changes show their effect only after a step, so the usual order is to create, attach, step and
 * then read. Invalid descriptions and stale ids are expected to throw, while destroying something
 * twice is harmless.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixtures.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using testing::StepFor;

// The box sizes are half extents. A half height of 0.5 around a centre at -0.5 puts the top at y =
// 0, so heights in these tests are heights above the floor.
ColliderId MakeFloor(PhysicsWorld& world) {
    return world.CreateCollider({.shape = ColliderShape::Box({10, 0.5f, 10}), .pose = {{0, -0.5f, 0}}});
}

// With a radius of 0.25, the ball's centre comes to rest at y = 0.25 on the floor.
BodyId MakeBall(PhysicsWorld& world, glm::vec3 at, BodyKind kind = BodyKind::Dynamic) {
    const BodyId body = world.CreateBody({.kind = kind, .pose = {at}});
    world.AttachCollider(world.CreateCollider({.shape = ColliderShape::Sphere(0.25f)}), body);
    return body;
}

// A NaN compares false with everything and an infinity can satisfy a one-sided limit, so both are
// looked for explicitly.
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(PhysicsBodies, DestroyingABodyLeavesItsCollidersAsStaticOnesAndANewBodyTakesThem) {
    PhysicsWorld world;
    MakeFloor(world);
    const BodyId first = world.CreateBody({.pose = {{0, 2, 0}}});
    const ColliderId plank = world.CreateCollider({.shape = ColliderShape::Box({1, 0.1f, 1}), .pose = {{0, -0.3f, 0}}});
    const ColliderId knob = world.CreateCollider({.shape = ColliderShape::Sphere(0.2f), .pose = {{0, 0.2f, 0}}});
    world.AttachCollider(plank, first);
    world.AttachCollider(knob, first);
    StepFor(world, 0.1f);
    // Taken right before the body is destroyed, with no step in between, which is why the
    // positions can be compared exactly below.
    const Pose held = world.ColliderWorldPose(plank);

    world.DestroyBody(first);
    EXPECT_FALSE(world.IsAlive(first));
    ASSERT_TRUE(world.IsAlive(plank) && world.IsAlive(knob));
    EXPECT_FALSE(world.BodyOf(plank));
    EXPECT_EQ(world.ColliderWorldPose(plank).position, held.position);
    EXPECT_THROW(world.GetPose(first), std::invalid_argument);
    // Destroying a dead id again does nothing, whereas reading its pose throws.
    world.DestroyBody(first);

    // Left behind, the plank holds up a ball dropped on it.
    const BodyId ball = MakeBall(world, held.position + glm::vec3(0.5f, 1, 0));
    StepFor(world, 1.0f);
    // The ball rests at half the plank's thickness, 0.1, plus its own radius, 0.25, above the
    // plank's centre.
    EXPECT_NEAR(world.GetPose(ball).position.y, held.position.y + 0.35f, 0.05f);

    // A new body with the same colliders falls to the floor, which they keep their places on.
    const BodyId second = world.CreateBody({.pose = held});
    EXPECT_NE(second, first);
    // These become offsets from the body once the colliders are attached. The plank goes to the
    // body's centre and the knob 0.5 above it, the same gap as before: 0.2 - (-0.3).
    world.SetColliderPose(plank, {});
    world.SetColliderPose(knob, {{0, 0.5f, 0}});
    world.AttachCollider(plank, second);
    world.AttachCollider(knob, second);
    EXPECT_EQ(world.CollidersOf(second), (std::vector<ColliderId>{plank, knob}));
    StepFor(world, 2.0f);
    // The body's centre is now the plank's, so it rests at half the thickness, 0.1, and the knob
    // sits at 0.1 + 0.5 = 0.6.
    EXPECT_NEAR(world.GetPose(second).position.y, 0.1f, 0.05f);
    EXPECT_NEAR(world.ColliderWorldPose(knob).position.y, 0.6f, 0.05f);
}

// Scales near zero make a shape's mass and inertia tiny, which can turn an ordinary contact into a
// huge velocity. Finite values and speed limits are therefore checked in every frame, so that a
// short burst is caught as well as a lasting one.
TEST(PhysicsBodies, TinyScalesAndScalingEveryFrameStayCalm) {
    PhysicsWorld world;
    MakeFloor(world);
    const BodyId toy = world.CreateBody({.pose = {{0, 0.5f, 0}}});
    const ColliderId hull = world.CreateCollider({.shape = testing::ToyShape(3)});
    world.AttachCollider(hull, toy);
    const BodyId box = world.CreateBody({.pose = {{1, 0.5f, 0}}});
    // A scale of zero is accepted here, unlike a zero size in the shape itself. The cube stays a
    // point, so its body sinks until its centre is almost at the floor.
    const ColliderId cube =
        world.CreateCollider({.shape = ColliderShape::Box(glm::vec3(0.3f)), .scale = glm::vec3(0.0f)});
    world.AttachCollider(cube, box);
    // This hull is not attached to a body, so rescaling is also tried on a collider that stands
    // still in the world.
    const ColliderId lone = world.CreateCollider({.shape = testing::ToyShape(1), .pose = {{-1, 0.2f, 0}}});
    for (int frame = 0; frame < 150; ++frame) {
        // Shrinks to a thousandth, then grows back, as a toy does when it is picked.
        const float s = frame < 100 ? std::max(0.001f, 1.0f - 0.01f * frame) : 0.001f + 0.02f * (frame - 100);
        world.SetColliderScale(hull, glm::vec3(s));
        world.SetColliderScale(lone, glm::vec3(s, 1.0f, s));
        world.Step();
        for (BodyId body : {toy, box}) {
            ASSERT_TRUE(Finite(world.GetPose(body).position)) << "frame " << frame;
            ASSERT_LT(glm::length(world.LinearVelocity(body)), 5.0f) << "frame " << frame;
            ASSERT_LT(glm::length(world.AngularVelocity(body)), 50.0f) << "frame " << frame;
            ASSERT_GT(world.GetPose(body).position.y, -0.01f) << "frame " << frame;
        }
    }
    StepFor(world, 1.0f);
    // Grown back to full size, the toy rests on the floor again.
    EXPECT_GT(world.GetPose(toy).position.y, 0.1f);
    EXPECT_LT(world.GetPose(box).position.y, 0.01f);
}

TEST(PhysicsBodies, AStretchedHullRestsFlatAtItsScaledHeight) {
    std::vector<glm::vec3> corners;
    // The three low bits of i choose the signs of x, y and z. For i = 5 that gives (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    const glm::vec3 scales[] = {{1, 1, 1}, {2, 0.5f, 1}, {0.3f, 1.5f, 0.6f}};
    for (glm::vec3 scale : scales) {
        SCOPED_TRACE(scale.y);
        PhysicsWorld world;
        // A hull floor, since faces meet only faces: boxes keep their own contacts.
        world.CreateCollider(
            {.shape = ColliderShape::ConvexHull(corners), .pose = {{0, -0.5f, 0}}, .scale = {10, 1, 10}});
        const BodyId body = world.CreateBody({.pose = {{0, 2, 0}}});
        const ColliderId hull = world.CreateCollider({.shape = ColliderShape::ConvexHull(corners)});
        world.AttachCollider(hull, body);
        // The scale is changed after attaching, so it has to reach a collider that already belongs
        // to a body.
        world.SetColliderScale(hull, scale);
        StepFor(world, 2.0f);
        const Pose pose = world.GetPose(body);
        // The unscaled cube has a half height of 0.5, so a vertical scale of 0.5 rests at 0.25 and
        // one of 1.5 at 0.75.
        EXPECT_NEAR(pose.position.y, 0.5f * scale.y, 0.03f);
        // A quaternion and its negative are the same rotation, hence the absolute value. Close to
        // 1 means that the hull has hardly turned.
        EXPECT_NEAR(std::abs(pose.rotation.w), 1.0f, 1e-3f);
    }
}

TEST(PhysicsBodies, KindsSwitchAtRunTime) {
    PhysicsWorld world;
    MakeFloor(world);
    const BodyId ball = MakeBall(world, {0, 2, 0}, BodyKind::Kinematic);
    StepFor(world, 0.5f);
    // Gravity does not act on a kinematic body, so the height must be exactly unchanged.
    EXPECT_EQ(world.GetPose(ball).position.y, 2.0f);
    // The move is carried out by the next step, which covers the whole distance. The velocity is
    // thus one unit divided by the length of a step.
    world.MoveKinematic(ball, {{1, 2, 0}});
    world.Step();
    EXPECT_EQ(world.GetPose(ball).position.x, 1.0f);
    EXPECT_NEAR(world.LinearVelocity(ball).x, 1.0f / world.FixedStep(), 1e-2f);

    world.SetKind(ball, BodyKind::Dynamic);
    // It keeps the velocity of its last move, as a thrown thing does.
    EXPECT_NEAR(world.LinearVelocity(ball).x, 1.0f / world.FixedStep(), 1e-2f);
    // At one unit per step the ball would soon leave the floor, so it is stopped before it is left
    // to fall.
    world.SetLinearVelocity(ball, {});
    EXPECT_THROW(world.MoveKinematic(ball, {}), std::invalid_argument);
    StepFor(world, 1.0f);
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.25f, 0.02f);

    world.SetKind(ball, BodyKind::Static);
    world.AddForce(ball, {0, 100, 0}, ForceMode::Impulse);
    StepFor(world, 0.2f);
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.25f, 0.02f);
}

// Each push acts on a body without gravity, damping or colliders, so the speed after one step
// comes from the push alone.
TEST(PhysicsBodies, ForceModesGravityAndFrozenAxes) {
    PhysicsWorld world;
    const float dt = world.FixedStep();
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 push;
        float expectedSpeed;
    };
    // For a push of 10 on a mass of 2, a force gives 10 * dt / 2 and an acceleration 10 * dt. An
    // impulse gives 10 / 2 = 5 whatever the step, and a velocity change gives 10 whatever the
    // mass.
    const Case cases[] = {{ForceMode::Force, 2.0f, {10, 0, 0}, 10 * dt / 2},
                          {ForceMode::Acceleration, 2.0f, {10, 0, 0}, 10 * dt},
                          {ForceMode::Impulse, 2.0f, {10, 0, 0}, 5},
                          {ForceMode::VelocityChange, 2.0f, {10, 0, 0}, 10}};
    for (const Case& c : cases) {
        const BodyId body = world.CreateBody({.mass = c.mass, .linearDamping = 0, .gravity = false});
        world.AddForce(body, c.push, c.mode);
        world.Step();
        EXPECT_NEAR(world.LinearVelocity(body).x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    }
    const BodyId falling = world.CreateBody({.linearDamping = 0});
    const BodyId floating = world.CreateBody({.linearDamping = 0});
    world.SetGravityEnabled(floating, false);
    const BodyId rail = world.CreateBody({.gravity = false});
    world.SetFrozenAxes(rail, {false, true, true}, {true, true, true});
    // The push points along all three axes and acts away from the centre, so without the frozen
    // axes it would also lift the body and spin it. Only movement along x is left.
    world.AddForceAtPoint(rail, {3, 3, 3}, {0, 1, 0}, ForceMode::VelocityChange);
    StepFor(world, 0.5f);
    // Starting at rest and undamped, the body gains 9.81 * 0.5 = 4.905 of downward speed in half a
    // second.
    EXPECT_NEAR(world.LinearVelocity(falling).y, -9.81f * 0.5f, 1e-3f);
    EXPECT_EQ(world.LinearVelocity(floating), glm::vec3(0.0f));
    EXPECT_GT(world.GetPose(rail).position.x, 0.5f);
    EXPECT_EQ(world.GetPose(rail).position.y, 0.0f);
    EXPECT_EQ(world.AngularVelocity(rail), glm::vec3(0.0f));
}

TEST(PhysicsBodies, InterpolationRunsBetweenTheLastTwoStepsAndATeleportLeavesNoTrail) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({.linearDamping = 0, .gravity = false});
    world.SetLinearVelocity(body, {1, 0, 0});
    world.Step();
    world.Step();
    const float step = world.FixedStep();
    // At speed 1 the two steps end at x = step and x = 2 * step. A factor of 0 gives the earlier
    // pose, 1 the later one and 0.5 the point halfway, 1.5 * step.
    EXPECT_NEAR(world.InterpolatedPose(body, 0.0f).position.x, step, 1e-5f);
    EXPECT_NEAR(world.InterpolatedPose(body, 0.5f).position.x, 1.5f * step, 1e-5f);
    EXPECT_NEAR(world.InterpolatedPose(body, 1.0f).position.x, 2.0f * step, 1e-5f);
    world.Teleport(body, {{5, 0, 0}});
    // The teleport has to replace the earlier pose too, since otherwise a factor of 0 would still
    // show the old place.
    EXPECT_EQ(world.InterpolatedPose(body, 0.0f).position, glm::vec3(5, 0, 0));
}

TEST(PhysicsBodies, SleepingAndWaking) {
    PhysicsWorld world;
    MakeFloor(world);
    const BodyId ball = MakeBall(world, {0, 0.25f, 0});
    StepFor(world, 3.0f);
    ASSERT_TRUE(world.IsSleeping(ball));
    world.WakeUp(ball);
    EXPECT_FALSE(world.IsSleeping(ball));
    world.Sleep(ball);
    EXPECT_TRUE(world.IsSleeping(ball));
    // A body dropped on a sleeper wakes it.
    const BodyId other = MakeBall(world, {0, 1.0f, 0});
    // The upper ball's centre falls from 1.0 to 0.75 before the two touch, which takes about 0.23
    // s, so 0.4 s is enough for the contact to happen.
    StepFor(world, 0.4f);
    EXPECT_FALSE(world.IsSleeping(ball));
    EXPECT_NEAR(world.GetPose(other).position.y, 0.75f, 0.05f);
}

TEST(PhysicsColliders, AToySlidesDownATriangleMeshFunnelAndStopsAtItsNeck) {
    PhysicsWorld world;
    // Four sloping quads around a hole narrower than the toy.
    std::vector<glm::vec3> vertices = {{-2, 1, -2},       {2, 1, -2},       {2, 1, 2},       {-2, 1, 2},
                                       {-0.1f, 0, -0.1f}, {0.1f, 0, -0.1f}, {0.1f, 0, 0.1f}, {-0.1f, 0, 0.1f}};
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < 4; ++i) {
        // The next corner wraps round from 3 to 0. For i = 3 the two triangles are 3, 7, 0 and 0,
        // 7, 4, which closes the ring.
        const std::uint32_t j = (i + 1) % 4;
        indices.insert(indices.end(), {i, 4 + i, j, j, 4 + i, 4 + j});
    }
    const ColliderId funnel = world.CreateCollider({.shape = ColliderShape::TriangleMesh(vertices, indices)});
    const BodyId toy = testing::MakeToy(world, 2, {1.5f, 2, 0.5f});
    for (int i = 0; i < 400; ++i) {
        world.Step();
        // Checked after each step, so that slipping through the mesh or its neck is reported at
        // the step where it happens.
        ASSERT_GT(world.GetPose(toy).position.y, 0.0f) << "step " << i;
    }
    const glm::vec3 at = world.GetPose(toy).position;
    EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 0.4f);
    EXPECT_LT(glm::length(world.LinearVelocity(toy)), 0.05f);
    EXPECT_THROW(world.AttachCollider(funnel, toy), std::invalid_argument);
    // The ray comes down at x = 0.6, between the neck's edge at 0.1 and the rim at 2, so it meets
    // a slope. The refused attach must have left the funnel in place.
    ASSERT_TRUE(world.Raycast({0.6f, 5, 0}, {0, -1, 0}, 10.0f));
}

TEST(PhysicsColliders, BadShapesAndStaleIdsAreRefusedWithoutHarm) {
    PhysicsWorld world;
    // In order: a zero extent, a negative radius, a NaN length, a hull without points, a compound
    // without parts, a compound within a compound, an index list that is no whole triangle, and an
    // index of 3 where the vertices end at 2.
    const ColliderShape bad[] = {ColliderShape::Box({1, 0, 1}),
                                 ColliderShape::Sphere(-1),
                                 ColliderShape::Capsule(0.5f, std::nanf("")),
                                 ColliderShape::ConvexHull({}),
                                 ColliderShape::Compound({}),
                                 ColliderShape::Compound({ShapePart{.kind = ShapeKind::Compound}}),
                                 ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}),
                                 ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3})};
    for (const ColliderShape& shape : bad) EXPECT_THROW(world.CreateCollider({.shape = shape}), std::invalid_argument);
    EXPECT_THROW(world.CreateBody({.mass = 0}), std::invalid_argument);
    EXPECT_THROW(world.CreateBody({.pose = {{std::nanf(""), 0, 0}}}), std::invalid_argument);
    const ColliderId gone = world.CreateCollider({});
    world.DestroyCollider(gone);
    world.DestroyCollider(gone);
    EXPECT_THROW(world.SetColliderScale(gone, glm::vec3(2)), std::invalid_argument);
    const ColliderId reused = world.CreateCollider({});
    // The new collider takes over the old slot, so the index alone cannot tell the two ids apart.
    // The old id must stay dead all the same.
    EXPECT_EQ(reused.index, gone.index);
    EXPECT_FALSE(world.IsAlive(gone));
    EXPECT_THROW(world.AttachCollider(reused, BodyId{}), std::invalid_argument);
    // A step after all the refusals shows that none of them left something half made in the world.
    world.Step();
}

}  // namespace
}  // namespace engine
