/*
 * Pours toys into a closed box and checks that the pile comes to rest, that fast bodies stay
 * behind thin walls and that a run repeats to the bit. Each test builds its own worlds, fills them
 * through the shared fixtures, steps them and reads back poses, speeds, sleep flags or events.
 * Some of the helpers that take readings also step the world, so the order of the calls is part of
 * each scenario.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/physics/PhysicsFixtures.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using testing::MakeToy;
using testing::PourToys;
using testing::StepFor;
using testing::ToyBox;

// 150 toys make 13 layers of PourPosition, n / 12 running from 0 to 12, so the highest start at y
// = 0.4 + 12 * 0.3 = 4.0, below the lid at 6.
constexpr int kPileSize = 150;

// Linear speed only: a toy spinning on the spot counts as still. An empty list gives 0.
float MaxSpeed(const PhysicsWorld& world, const std::vector<BodyId>& toys) {
    float fastest = 0.0f;
    for (BodyId toy : toys) fastest = std::max(fastest, glm::length(world.LinearVelocity(toy)));
    return fastest;
}

// Keeps the order of `toys`, so two snapshots can be compared index by index.
std::vector<glm::vec3> Positions(const PhysicsWorld& world, const std::vector<BodyId>& toys) {
    std::vector<glm::vec3> positions;
    for (BodyId toy : toys) positions.push_back(world.GetPose(toy).position);
    return positions;
}

// Really advances the world by `steps`, which must be above 0 because the total time is divided by
// it.
double MillisecondsPerStep(PhysicsWorld& world, int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.Step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / steps;
}

TEST(PhysicsPile, OverlappingToysSettleWithoutJitterAndStayInTheBoxAfterHardKicks) {
    PhysicsWorld world;
    ToyBox box(world);
    const std::vector<BodyId> toys = PourToys(world, kPileSize);
    const double settling = MillisecondsPerStep(world, 100);
    // A pile this deep comes to rest anywhere from 7 to 20 seconds after the pour, by how the toys happen to fall,
    // so the test waits for most of it to sleep rather than looking at one moment.
    const auto asleepCount = [&] {
        int count = 0;
        for (BodyId toy : toys) count += world.IsSleeping(toy) ? 1 : 0;
        return count;
    };
    // Waits at most 30 simulated seconds, so a pile that never settles fails the checks below
    // instead of hanging the test.
    const int mostSteps = static_cast<int>(30.0f / world.FixedStep());
    // 150 * 9 / 10 is 135, so the wait ends once 136 toys sleep. Up to 14 may still be awake, and
    // the speed limit below covers them too.
    for (int step = 0; step < mostSteps && asleepCount() <= kPileSize * 9 / 10; ++step) world.Step();
    EXPECT_LT(MaxSpeed(world, toys), 0.05f);
    const std::vector<glm::vec3> settled = Positions(world, toys);
    // These 100 steps are also the time in which a resting toy could creep between the two
    // snapshots.
    const double resting = MillisecondsPerStep(world, 100);
    const std::vector<glm::vec3> later = Positions(world, toys);
    int asleep = 0;
    for (std::size_t i = 0; i < toys.size(); ++i) {
        EXPECT_LT(glm::length(later[i] - settled[i]), 1e-3f) << "toy " << i << " creeps";
        // Stops the log from filling with one message per toy. An earlier failure in this test,
        // such as the speed check, ends the loop here as well, and `asleep` then stays too low.
        if (HasFailure()) break;
        EXPECT_TRUE(ToyBox::Contains(later[i])) << "toy " << i << " left the box";
        asleep += world.IsSleeping(toys[i]) ? 1 : 0;
    }
    EXPECT_GT(asleep, kPileSize * 9 / 10);
    std::printf("[ pile ] %d toys: %.3f ms a step while settling, %.3f ms at rest\n", kPileSize, settling, resting);

    // Kicks of 70 on toys of mass 1 wake the pile and throw toys at the walls, which hold.
    for (std::size_t i = 0; i < toys.size(); i += 15) {
        // The index taken as radians sends the ten kicked toys, 0, 15 and on to 135, in different
        // directions. With the lift of 0.3 the impulse is 70 * sqrt(1.09), about 73.
        const float angle = static_cast<float>(i);
        world.AddForce(toys[i], glm::vec3(std::cos(angle), 0.3f, std::sin(angle)) * 70.0f, ForceMode::Impulse);
    }
    const double kicked = MillisecondsPerStep(world, 25);
    std::printf("[ pile ] %.3f ms a step just after the kicks\n", kicked);
    // At 70 m/s a toy crosses the box in a tenth of a second, so this sees many hits on the walls.
    StepFor(world, 1.5f);
    for (std::size_t i = 0; i < toys.size(); ++i) {
        EXPECT_TRUE(ToyBox::Contains(world.GetPose(toys[i]).position)) << "toy " << i << " passed a wall";
    }
}

TEST(PhysicsPile, FastBodiesDoNotTunnelThroughThinWalls) {
    struct Case {
        const char* name;
        ColliderShape shape;
    };
    // ToyShape(1) is a single hull, while ToyShape(3) is a compound because 3 is divisible by 3.
    const Case cases[] = {{"sphere", ColliderShape::Sphere(0.1f)},
                          {"small box", ColliderShape::Box(glm::vec3(0.08f))},
                          {"capsule", ColliderShape::Capsule(0.08f, 0.3f)},
                          {"hull toy", testing::ToyShape(1)},
                          {"compound toy", testing::ToyShape(3)}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        const float wallX = 2.0f;
        world.CreateCollider({.shape = ColliderShape::Box({0.05f, 2.0f, 2.0f}), .pose = {{wallX, 0, 0}}});
        // Without gravity the body flies straight along x at the middle of the wall and cannot
        // drop beneath it.
        const BodyId body = world.CreateBody({.pose = {{0, 0, 0}}, .gravity = false});
        world.AttachCollider(world.CreateCollider({.shape = c.shape}), body);
        world.AddForce(body, {70.0f, 0, 0}, ForceMode::Impulse);
        for (int i = 0; i < 50; ++i) {
            world.Step();
            // Checked after each step, so a body that goes through and comes back is still caught.
            // The limit is the middle of the wall, not its near face.
            ASSERT_LT(world.GetPose(body).position.x, wallX) << c.name << " passed the wall at step " << i;
        }
    }
}

/// Everything a run can be told apart by: every pose bit and every event.
std::vector<float> Fingerprint(PhysicsWorld& world, const std::vector<BodyId>& toys, int steps) {
    std::vector<float> print;
    for (int i = 0; i < steps; ++i) {
        world.Step();
        for (const ContactEvent& event : world.TakeEvents()) {
            print.insert(print.end(),
                         {static_cast<float>(event.phase), static_cast<float>(event.a.index),
                          static_cast<float>(event.b.index), event.point.x, event.normal.y, event.impulse});
        }
    }
    // Poses are added once, after the last step, while events were added step by step. A different
    // event order therefore changes the result even if the toys end up in the same place.
    for (BodyId toy : toys) {
        const Pose pose = world.GetPose(toy);
        print.insert(print.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w, pose.rotation.x,
                                   pose.rotation.y, pose.rotation.z});
    }
    return print;
}

TEST(PhysicsPile, RunsAgreeToTheBitWithOrWithoutHelperThreads) {
    auto run = [](bool helpers) {
        PhysicsWorld world({.helperThreads = helpers});
        ToyBox box(world);
        std::vector<BodyId> toys = PourToys(world, 60);
        world.AddForce(toys[5], {0, 0, 70.0f}, ForceMode::Impulse);
        return Fingerprint(world, toys, 150);
    };
    // The reference run uses helper threads. Repeating it with them shows that thread timing has
    // no effect, and running without them shows that both paths compute the same.
    const std::vector<float> first = run(true);
    for (const bool helpers : {true, false}) {
        const std::vector<float> again = run(helpers);
        // Must come before memcmp, which reads first.size() floats from both vectors.
        ASSERT_EQ(first.size(), again.size());
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as
        // different.
        EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(float)), 0) << "helpers " << helpers;
    }
}

}  // namespace
}  // namespace engine
