/*
 * Checks which contact and trigger events the physics world reports, when touching or moving
 * things wakes a sleeping body, and how deep shapes sink into each other. Steps produce events and
 * taking them empties the list, so a test discards what its setup caused before it looks at its
 * own. Many tests start from a ball that has fallen asleep on a floor, then move something near it
 * and step again. The order within a pair is not fixed, so comparisons accept either collider
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsFixtures.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using testing::StepFor;

constexpr float kFloorTop = 0.0f;

ColliderId MakeFloor(PhysicsWorld& world) {
    return world.CreateCollider({.shape = ColliderShape::Box({10, 0.5f, 10}), .pose = {{0, kFloorTop - 0.5f, 0}}});
}

/// A ball resting asleep on the floor, found by stepping until it sleeps.
struct SleepingBall {
    BodyId body;
    ColliderId collider;

    // The ball starts a little above its resting height of 0.25. The loop gives up after 500 steps
    // without a complaint, so a test that relies on the ball being asleep has to check it.
    explicit SleepingBall(PhysicsWorld& world, glm::vec3 at = {0, 0.3f, 0}) {
        body = world.CreateBody({.pose = {at}});
        collider = world.CreateCollider({.shape = ColliderShape::Sphere(0.25f)});
        world.AttachCollider(collider, body);
        for (int i = 0; i < 500 && !world.IsSleeping(body); ++i) world.Step();
        // Throws away the events of the landing, so that a test sees only what it causes itself.
        world.TakeEvents();
    }
};

std::vector<ContactEvent> EventsOf(const std::vector<ContactEvent>& events, ContactPhase phase) {
    std::vector<ContactEvent> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [phase](const ContactEvent& e) { return e.phase == phase; });
    return found;
}

bool Involves(const ContactEvent& event, ColliderId x, ColliderId y) {
    return (event.a == x && event.b == y) || (event.a == y && event.b == x);
}

TEST(PhysicsContacts, ABallLandingBeginsStaysAndEndsWithAnUpwardNormalOnTheFloor) {
    PhysicsWorld world;
    const ColliderId floor = MakeFloor(world);
    const BodyId ball = world.CreateBody({.pose = {{0, 1, 0}}});
    const ColliderId sphere = world.CreateCollider({.shape = ColliderShape::Sphere(0.25f)});
    world.AttachCollider(sphere, ball);
    int begins = 0;
    int stays = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        for (const ContactEvent& e : world.TakeEvents()) {
            ASSERT_TRUE(Involves(e, floor, sphere));
            // Once the ball has landed, the contact must not break off, not even for a single
            // step, or an End would turn up here.
            ASSERT_NE(e.phase, ContactPhase::End);
            if (e.phase == ContactPhase::Begin) {
                ++begins;
                EXPECT_GT(e.impulse, 0.0f);
                // The normal lies on b and points towards a.
                const float up = e.a == sphere ? 1.0f : -1.0f;
                // With the ball as a, the normal runs from the floor up to it, giving +1. With the
                // ball as b it runs down to the floor, giving -1.
                EXPECT_NEAR(e.normal.y, up, 1e-3f);
                // Midway between the surfaces, which overlap a little on landing.
                EXPECT_NEAR(e.point.y, kFloorTop, 0.1f);
                EXPECT_NEAR(e.point.x, 0.0f, 1e-3f);
            }
            stays += e.phase == ContactPhase::Stay ? 1 : 0;
        }
    }
    // One landing makes one Begin. The steps after it report Stay, which is why those have to be
    // numerous.
    EXPECT_EQ(begins, 1);
    EXPECT_GT(stays, 50);
    world.Teleport(ball, {{0, 3, 0}});
    // The teleport breaks the contact, and the End appears with the next step.
    world.Step();
    const std::vector<ContactEvent> events = world.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::End);
}

std::vector<glm::vec3> BoxCorners(glm::vec3 half, glm::vec3 centre = glm::vec3(0.0f)) {
    std::vector<glm::vec3> corners;
    // The three low bits of i choose the side on each axis. For i = 6 the corner lies at -x, +y
    // and +z of the centre.
    for (int i = 0; i < 8; ++i) {
        corners.push_back(centre + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    }
    return corners;
}

TEST(PhysicsContacts, ALongToyTurnedAnyWayMeetsASlabAtItsSurfaceAndSlidesAlongIt) {
    // Turned boxes around hulls fit loosely, and contacts are only searched where those boxes come near, so turns
    // that bring edges and corners rather than faces together must still meet at the surface, not below it.
    struct Case {
        float yaw;
        float roll;
        bool slabMoves;
        bool toyInTwoParts;
    };
    const Case cases[] = {{0.0f, 0.0f, false, false},
                          {0.5f, 0.4f, false, true},
                          {0.785f, 1.2f, true, false},
                          {1.3f, 0.785f, true, true},
                          {2.4f, 2.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " roll " << c.roll);
        PhysicsWorld world;
        MakeFloor(world);
        const ColliderShape slabShape = ColliderShape::ConvexHull(BoxCorners({1.5f, 0.1f, 1.5f}));
        // The slab is centred 0.1 above the floor with a half height of 0.1, so its top is at 0.2.
        // A slab with a body of its own lies on the floor in the same place.
        const float slabTop = kFloorTop + 0.2f;
        const Pose slabPose{{0, kFloorTop + 0.1f, 0}};
        if (c.slabMoves) {
            const BodyId slab = world.CreateBody({.pose = slabPose});
            world.AttachCollider(world.CreateCollider({.shape = slabShape}), slab);
        } else {
            world.CreateCollider({.shape = slabShape, .pose = slabPose});
        }
        const glm::vec3 half(0.5f, 0.06f, 0.09f);
        ColliderShape toyShape = ColliderShape::ConvexHull(BoxCorners(half));
        if (c.toyInTwoParts) {
            // Each part is half as long and is centred a quarter of the toy's length from the
            // middle. They cover x from -0.5 to 0 and from 0 to 0.5, so the outline, and with it
            // the corner check below, stays that of the single hull.
            const glm::vec3 halfPart(half.x * 0.5f, half.y, half.z);
            toyShape = ColliderShape::Compound(
                {{.kind = ShapeKind::ConvexHull, .points = BoxCorners(halfPart, {-halfPart.x, 0, 0})},
                 {.kind = ShapeKind::ConvexHull, .points = BoxCorners(halfPart, {halfPart.x, 0, 0})}});
        }
        // The right-hand factor acts first: the toy is rolled about a level diagonal and then
        // turned about the vertical.
        const glm::quat turn =
            glm::angleAxis(c.yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(c.roll, glm::normalize(glm::vec3(1, 0, 1)));
        // The eight turned corners are enough, because the lowest point of a box is at one of its
        // corners. Starting from the centre is harmless, as it cannot lie below them all.
        const auto lowest = [&](const Pose& pose) {
            float y = pose.position.y;
            for (glm::vec3 corner : BoxCorners(half)) y = std::min(y, (pose.position + pose.rotation * corner).y);
            return y;
        };
        // Let down gently, its lowest corner a few centimetres above the slab.
        const Pose start{{0.1f, 0.0f, -0.05f}, turn};
        // The lowest corner is measured with the toy at height 0 and then subtracted. If it is at
        // -0.2, the body starts at 0.2 + 0.03 + 0.2 = 0.43, which puts that corner at 0.23.
        const BodyId toy =
            world.CreateBody({.pose = {start.position + glm::vec3(0, slabTop + 0.03f - lowest(start), 0), turn}});
        world.AttachCollider(world.CreateCollider({.shape = toyShape}), toy);
        // It settles, then is pushed to slide along, which needs new contacts as the old ones fall behind.
        for (const glm::vec3 push : {glm::vec3(0.0f), glm::vec3(2.0f, 0, 1.0f)}) {
            world.AddForce(toy, push, ForceMode::VelocityChange);
            // Begins above any gap that is expected, so the first step replaces it. Negative
            // values mean that a corner is below the top of the slab.
            float deepest = 1.0f;
            for (int step = 0; step < 100; ++step) {
                world.Step();
                deepest = std::min(deepest, lowest(world.GetPose(toy)) - slabTop);
            }
            // A corner landing sinks a little into the slab before the contact pushes it out.
            EXPECT_GT(deepest, -0.03f);
            // The limit above complements the one below: the toy may neither sink in nor come to
            // rest hovering over the slab.
            EXPECT_LT(lowest(world.GetPose(toy)) - slabTop, 0.015f);
            EXPECT_LT(glm::length(world.LinearVelocity(toy)), 0.05f);
        }
    }
}

// The ball is asleep and does not move, so the overlap has to be found from the trigger's side,
// whichever of the three ways moved it. Noticing it must not wake the ball, because a trigger does
// not push.
TEST(PhysicsContacts, AMovedTriggerNoticesASleepingBodyWithoutWakingIt) {
    enum class Mover { StandaloneCollider, KinematicBody, TeleportedBody };
    for (Mover mover : {Mover::StandaloneCollider, Mover::KinematicBody, Mover::TeleportedBody}) {
        SCOPED_TRACE(static_cast<int>(mover));
        PhysicsWorld world;
        MakeFloor(world);
        const SleepingBall ball(world);
        ASSERT_TRUE(world.IsSleeping(ball.body));

        // Clear of the floor, so that the ball is all the trigger can meet.
        const Pose away{{5, 0.9f, 0}};
        // The trigger's underside is at 0.9 - 0.6 = 0.3, above the floor at 0 but below the top of
        // the ball at 0.5.
        const Pose over{{0, 0.9f, 0}};
        const ColliderId zone =
            world.CreateCollider({.shape = ColliderShape::Box(glm::vec3(0.6f)), .pose = away, .trigger = true});
        BodyId carrier;
        if (mover != Mover::StandaloneCollider) {
            const BodyKind kind = mover == Mover::KinematicBody ? BodyKind::Kinematic : BodyKind::Static;
            carrier = world.CreateBody({.kind = kind, .pose = away});
            // Once attached, the pose counts from the carrier. Left as it was, it would be added
            // to the carrier's own and put the trigger twice as far away.
            world.SetColliderPose(zone, {});
            world.AttachCollider(zone, carrier);
        }
        world.Step();
        ASSERT_TRUE(EventsOf(world.TakeEvents(), ContactPhase::TriggerEnter).empty());

        auto move = [&](const Pose& to) {
            if (mover == Mover::StandaloneCollider) world.SetColliderPose(zone, to);
            if (mover == Mover::KinematicBody) world.MoveKinematic(carrier, to);
            if (mover == Mover::TeleportedBody) world.Teleport(carrier, to);
        };
        move(over);
        world.Step();
        const std::vector<ContactEvent> entered = EventsOf(world.TakeEvents(), ContactPhase::TriggerEnter);
        ASSERT_EQ(entered.size(), 1u);
        EXPECT_TRUE(Involves(entered[0], zone, ball.collider));
        EXPECT_EQ(entered[0].impulse, 0.0f);
        EXPECT_TRUE(world.IsSleeping(ball.body));

        // Nothing moves before this step, yet the overlap with the sleeping ball must still be
        // reported as a stay.
        world.Step();
        EXPECT_EQ(EventsOf(world.TakeEvents(), ContactPhase::TriggerStay).size(), 1u);
        move(away);
        world.Step();
        EXPECT_EQ(EventsOf(world.TakeEvents(), ContactPhase::TriggerExit).size(), 1u);
    }
}

TEST(PhysicsContacts, AKinematicWallWakesAndPushesASleepingBody) {
    PhysicsWorld world;
    MakeFloor(world);
    const SleepingBall ball(world);
    const BodyId wall = world.CreateBody({.kind = BodyKind::Kinematic, .pose = {{-1, 0.5f, 0}}});
    world.AttachCollider(world.CreateCollider({.shape = ColliderShape::Box({0.1f, 0.5f, 1})}), wall);
    // Each target is set before the step that carries it out. The wall ends at x = -0.2 with its
    // face at -0.1, so a ball of radius 0.25 is pushed to about 0.15.
    for (int i = 1; i <= 40; ++i) world.MoveKinematic(wall, {{-1 + 0.02f * i, 0.5f, 0}}), world.Step();
    EXPECT_FALSE(world.IsSleeping(ball.body));
    EXPECT_GT(world.GetPose(ball.body).position.x, 0.05f);
}

TEST(PhysicsContacts, AStillKinematicPlatformLetsItsLoadSleepAndCarriesItWhenMoved) {
    PhysicsWorld world;
    const Pose start{{0, -0.5f, 0}};
    const BodyId platform = world.CreateBody({.kind = BodyKind::Kinematic, .pose = start});
    world.AttachCollider(world.CreateCollider({.shape = ColliderShape::Box({3, 0.5f, 3})}), platform);
    const SleepingBall ball(world);
    ASSERT_TRUE(world.IsSleeping(ball.body));
    // Putting it where it already is, as a caller copying poses each frame does, changes nothing.
    world.Teleport(platform, start);
    world.Step();
    EXPECT_TRUE(world.IsSleeping(ball.body));
    for (int i = 1; i <= 25; ++i) {
        world.MoveKinematic(platform, {start.position + glm::vec3(0, 0.02f * i, 0)});
        world.Step();
    }
    EXPECT_FALSE(world.IsSleeping(ball.body));
    // Twenty-five moves of 0.02 raise the platform's top from 0 to 0.5, and the ball's centre sits
    // 0.25 above that.
    EXPECT_NEAR(world.GetPose(ball.body).position.y, 0.75f, 0.05f);
}

TEST(PhysicsContacts, TiltingAStaticFloorWakesWhatRestsOnIt) {
    PhysicsWorld world;
    const ColliderId floor = MakeFloor(world);
    const SleepingBall ball(world);
    world.SetColliderPose(floor, {{0, -0.5f, 0}, glm::angleAxis(0.3f, glm::vec3(0, 0, 1))});
    // Looked at before any step: changing the floor's pose must wake the ball by itself, since a
    // sleeping ball would stay where it is while the floor tilts away.
    EXPECT_FALSE(world.IsSleeping(ball.body));
    StepFor(world, 1.0f);
    // A positive turn about z raises the +x side, so the ball rolls towards -x.
    EXPECT_LT(world.GetPose(ball.body).position.x, -0.2f);
}

TEST(PhysicsContacts, EventsOfADestroyedColliderStopWithoutAnEnd) {
    PhysicsWorld world;
    MakeFloor(world);
    const SleepingBall ball(world);
    world.Step();
    // Shows that the resting ball does produce events, without which the empty list at the end
    // would prove nothing.
    ASSERT_FALSE(world.TakeEvents().empty());
    world.DestroyBody(ball.body);
    // Destroying the body leaves its collider behind as a static one, so it has to be destroyed
    // separately. An End reported after that would name a collider that no longer exists.
    world.DestroyCollider(ball.collider);
    world.Step();
    EXPECT_TRUE(world.TakeEvents().empty());
}

}  // namespace
}  // namespace engine
