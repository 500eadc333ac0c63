/*
 * Starts a push on a toy that floats free of gravity and damping, lets simulated time run, and
 * reads the speed back from the rigid body. Nothing else is meant to change that speed, so two
 * equal readings show that a push has ended. The order of steps matters: the body must be set up
 * and bound to the toy before a push starts, and time must run before a result is read.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include "LevelCoreFixture.h"

#include "engine/physics/SceneBodies.h"
#include "engine/scene/SceneManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"

namespace level::testing {
namespace {

using Tandu::Game::Puppet;

/// Pushes a toy offers besides the fan: the shove, the whirl and the selection nudge, on a toy floating without
/// gravity so that each push shows in its speed alone.
class Pushes : public LevelWorld {
protected:
    engine::Handle<Puppet> FloatingToy(glm::vec3 at) {
        engine::Handle<Puppet> toy = MakeToy("A", at);
        engine::RigidBody& body = toy->GetNode().Add<engine::RigidBody>();
        body.useGravity = false;
        body.linearDamping = 0;
        body.angularDamping = 0;
        // The physics world takes these when the body is made.
        body.SetEnabled(false);
        body.SetEnabled(true);
        toy->rigidbodyThis = engine::Handle<engine::RigidBody>(&body);
        RunSeconds(0.1);
        return toy;
    }
};

TEST_F(Pushes, TheNudgeLiftsForFiftyFramesAndThenStops) {
    engine::Handle<Puppet> toy = FloatingToy({0, 3, 0});
    toy->StartRoutine(toy->ComfuseRigidCor());
    RunSeconds(0.5);
    const float midway = toy->rigidbodyThis->Velocity().y;
    EXPECT_GT(midway, 0);
    // The readings fall at 0.5 s, 1.5 s and 2 s: the first inside the nudge's second, the other
    // two after it. Speed must therefore grow between the first pair and stay equal between the
    // second.
    RunSeconds(1);
    const float after = toy->rigidbodyThis->Velocity().y;
    EXPECT_GT(after, midway);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->Velocity().y, after) << "the nudge went on past its second";
    // The answer to the selection event itself moves nothing.
    toy->ComfuseRigid({1, 0, 0});
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->Velocity().y, after);
}

TEST_F(Pushes, TheShoveGoesAlongTheToysForwardAndItsDragComesBackAfterFourSeconds) {
    engine::Handle<Puppet> toy = FloatingToy({0, 3, 0});
    // Differs from the body's own damping of 0, so a reading of 0.5 shows the shove's drag and a
    // later 0 shows that the old value is back.
    toy->defaultDrag = 0.5f;
    const glm::vec3 forward = toy->GetNode().Forward();
    toy->TornadoExplosionForce(10, {0, 0, 0}, 5);
    RunSeconds(0.1);
    const glm::vec3 velocity = toy->rigidbodyThis->Velocity();
    EXPECT_GT(glm::dot(velocity, forward), 100) << "no shove along the toy's forward";
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->linearDamping, 0.5f);
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->angularDamping, 1) << "heavy angular drag, held to its limit";
    RunSeconds(2);
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->linearDamping, 0.5f) << "the drag stays for three seconds after the first";
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->linearDamping, 0);
    EXPECT_FLOAT_EQ(toy->rigidbodyThis->angularDamping, 0);
}

TEST_F(Pushes, TheWhirlWaitsForTheFanAndThenSweepsRoundTheFloorsCentreAndLifts) {
    library->Install(world->Scenes());
    bool loaded = false;
    world->Scenes().Load("CastleIn", engine::LoadMode::Single, [&](bool ok, const std::string&) { loaded = ok; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    Tandu::Game::PuppeBoxScreenFit& box = *world->FindAll<Tandu::Game::PuppeBoxScreenFit>().front();
    // The fit must be done before the box's bottom and area are read below, since the toy is
    // placed from them.
    ASSERT_TRUE(RunUntil([&] { return box.fitDone; }));
    const glm::vec3 centre = box.boxBottom->Position();
    const glm::vec3 outward(1, 0, 0);
    engine::Handle<Puppet> toy = FloatingToy(centre + outward * (box.areaXZMin / 4) + glm::vec3(0, 0.3f, 0));
    toy->tornadoCoring = true;
    toy->TornadoBK();
    RunSeconds(0.3);
    EXPECT_NEAR(glm::length(toy->rigidbodyThis->Velocity()), 0, 1e-4) << "it waits while the fan pushes it";
    toy->tornadoCoring = false;
    // A few steps, before the sweep has carried it far round.
    RunSeconds(0.06);
    const glm::vec3 velocity = toy->rigidbodyThis->Velocity();
    EXPECT_GT(velocity.y, 0) << "lifted near the floor";
    // Leaves out the lift and keeps the direction alone, so the dot product below is a cosine;
    // 0.99 allows about 8 degrees of error. The expected direction is +x turned by 120 degrees
    // about +y, roughly (-0.5, 0, -0.87).
    const glm::vec3 across = glm::normalize(glm::vec3(velocity.x, 0, velocity.z));
    const glm::vec3 swept = glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)) * outward;
    EXPECT_GT(glm::dot(across, swept), 0.99f) << "swept round, its way out turned by 120 degrees";
}

}  // namespace
}  // namespace level::testing
