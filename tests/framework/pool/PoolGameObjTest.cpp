/*
 * Checks a pool of scene nodes that is ordered by string keys, and the shared waits used by
 * routines. Nodes go back at once, after a delay or when a particle effect has ended, and the
 * tests move time on by running frames of a world of their own. The fixture resets the engine's
 * fault count before each test and expects it to be zero afterwards, so a fault raised during a
 * frame also fails the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "framework/pool/IParticleLife.h"
#include "framework/pool/PoolGameObj.h"
#include "framework/routines/Awaiters.h"

namespace Qv::RDCenter {
namespace {

/// A particle effect that dies when told.
class FakeParticles : public engine::Component, public IParticleLife {
public:
    bool IsAlive() const override { return alive; }
    bool alive = true;
};

class PoolGameObjTest : public testing::Test {
protected:
    void SetUp() override { engine::ResetFaults(); }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    // Has to be declared before the pool, so that the world exists when the pool's node is created
    // and goes away after the reference was last used.
    engine::World world;
    PoolGameObj& pool = engine::Node::Create("pool")->Add<PoolGameObj>();
};

TEST_F(PoolGameObjTest, OldestFirstAndTheKeyGoesWhenEmpty) {
    engine::Handle<engine::Node> a = engine::Node::Create("a");
    engine::Handle<engine::Node> b = engine::Node::Create("b");
    EXPECT_FALSE(pool.GetGObj("never"));
    // The queue holds a, b, a and is served from the front. There is no check for duplicates, so a
    // caller that returns a node twice will later share it between two users.
    pool.PushIn("fx", a);
    pool.PushIn("fx", b);
    pool.PushIn("fx", a);
    EXPECT_EQ(pool.GetGObj("fx"), a);
    EXPECT_EQ(pool.GetGObj("fx"), b);
    EXPECT_EQ(pool.GetGObj("fx"), a) << "an object returned twice is handed out twice";
    EXPECT_FALSE(pool.GetGObj("fx"));
    EXPECT_EQ(pool.Count("fx"), 0u);
}

TEST_F(PoolGameObjTest, DelayedReturnUsesRealTimeAndDropsDestroyedObjects) {
    engine::Handle<engine::Node> effect = engine::Node::Create("effect");
    engine::Handle<engine::Node> doomed = engine::Node::Create("doomed");
    // Stops the scaled clock, so a delay measured in game time would never end.
    world.GetClock().SetTimeScale(0);
    pool.PushInDelay("fx", effect, 2, false);
    pool.PushInDelay("fx", doomed, 2, false);
    // An empty handle is accepted and leads to no entry.
    pool.PushInDelay("fx", {}, 2, false);
    world.RunSeconds(1);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(pool.Count("fx"), 0u);
    // Destroyed while its delay is running. When the delay ends, this node must be left out, so
    // the count reaches 1 and not 2.
    engine::DestroyNow(doomed);
    // Together 1 + 1.1 seconds have passed, just over the delay of 2.
    world.RunSeconds(1.1);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(pool.Count("fx"), 1u);
}

TEST_F(PoolGameObjTest, ParticleReturnWaitsForTheEffectToDie) {
    engine::Handle<engine::Node> burst = engine::Node::Create("burst");
    // The effect sits on a child node, so the pool has to search below the node it is given.
    FakeParticles& particles = engine::Node::Create("sparks", burst)->Add<FakeParticles>();
    pool.PushInParticleS("burst", burst);
    world.RunFrames(3);
    EXPECT_EQ(pool.Count("burst"), 0u);
    particles.alive = false;
    world.RunFrame();
    EXPECT_EQ(pool.Count("burst"), 1u);
    EXPECT_FALSE(burst->ActiveSelf());

    engine::Handle<engine::Node> plain = engine::Node::Create("plain");
    pool.PushInParticleS("plain", plain);
    EXPECT_EQ(pool.Count("plain"), 1u) << "without an effect the object goes back at once";
}

/// Waits with the shared waits and counts its steps.
class Waiter : public engine::Behaviour {
public:
    int steps = 0;
    bool keepWaiting = true;
    engine::Routine Run() {
        // Kept as a local of the routine, so it lives in the routine's frame and is still there
        // while the routine is suspended in the second wait.
        const std::function<bool()> waiting = [this] { return keepWaiting; };
        co_await Awaiters::MilliSeconds(0);
        ++steps;
        co_await Awaiters::While(waiting);
        ++steps;
    }
};

TEST_F(PoolGameObjTest, SharedWaitsAreCachedPerCount) {
    // The addresses are compared, not the values: the same count gives the same object, and scaled
    // and real time have separate ones.
    EXPECT_EQ(&Awaiters::MilliSeconds(250), &Awaiters::MilliSeconds(250));
    EXPECT_NE(&Awaiters::MilliSeconds(250), &Awaiters::MilliSecondsRealtime(250));
    Waiter& waiter = engine::Node::Create("waiter")->Add<Waiter>();
    waiter.StartRoutine(waiter.Run());
    // Two frames are enough to pass the wait of zero milliseconds. The routine then stays in the
    // second wait, so the count stops at 1 until the flag changes.
    world.RunFrames(2);
    EXPECT_EQ(waiter.steps, 1);
    waiter.keepWaiting = false;
    world.RunFrames(2);
    EXPECT_EQ(waiter.steps, 2);
}

}  // namespace
}  // namespace Qv::RDCenter
