/*
 * Checks routines, which wait across frames on a Behaviour, and promises, which settle without
 * needing a frame. Runner writes a line to its log after each wait, so the log shows how far a
 * routine has come while the test steps the world and the clock. The promise tests follow values
 * and errors along a chain, then look at who keeps handlers alive and when they are dropped.
 * Faults are counted in shared state, so each test resets the count first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Runs the routine under test and records what it saw.
class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Waits() {
        // Runs inside StartRoutine itself, up to the first co_await, so this line is logged before
        // any frame.
        log.push_back("first slice");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(World::Current().GetClock().Frame()));
        co_await Seconds(0.5f);
        log.push_back("scaled");
        const std::string captured = "a capture that owns memory, long enough to live on the heap";
        // The predicate owns a heap string and reads it once `flag` is true, frames after the wait
        // began. A copy freed too early or twice would thus touch released memory.
        const auto ready = [this, captured] { return flag && !captured.empty(); };
        co_await Until(ready);
        log.push_back("condition");
        // The outer routine goes on only when Child has run to its end, which puts "child" before
        // "after child" in the log.
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    Routine Throws() {
        // Waiting first makes the exception come out while the world runs the routine, not out of
        // StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("broken routine");
    }
};

class Routines : public testing::Test {
protected:
    void SetUp() override { ResetFaults(); }
    World world;
};

TEST_F(Routines, WaitsInOrderAndScaledTimeStandsStillAtScaleZero) {
    Handle<Node> node = Node::Create("runner");
    Runner& runner = node->Add<Runner>();
    runner.StartRoutine(runner.Waits());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"first slice"}));
    world.RunFrame();
    EXPECT_EQ(runner.log.back(), "frame 1");
    world.GetClock().SetTimeScale(0);
    world.RunSeconds(2);
    EXPECT_EQ(runner.log.size(), 2u) << "scaled seconds do not pass at time scale 0";
    world.GetClock().SetTimeScale(1);
    // 0.6 seconds covers the 0.5 second wait, of which nothing had passed while the scale was 0.
    world.RunSeconds(0.6);
    EXPECT_EQ(runner.log.back(), "scaled");
    // The condition is still false, so frames alone must not move the routine on.
    world.RunFrames(3);
    EXPECT_EQ(runner.log.back(), "scaled");
    runner.flag = true;
    world.RunFrames(4);
    EXPECT_EQ(runner.log,
              (std::vector<std::string>{"first slice", "frame 1", "scaled", "condition", "child", "after child"}));
    EXPECT_EQ(FaultCount(), 0);
}

TEST_F(Routines, DeactivationStopsAndThrowIsAFault) {
    Handle<Node> node = Node::Create("runner");
    Runner& runner = node->Add<Runner>();
    RoutineId waiting = runner.StartRoutine(runner.Waits());
    runner.StartRoutine(runner.Throws());
    EXPECT_TRUE(waiting);
    node->SetActive(false);
    EXPECT_FALSE(waiting);
    // Activating the node again does not bring stopped routines back: the log keeps only the first
    // slice, and the routine that throws never reaches its throw.
    node->SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(runner.log.size(), 1u);
    EXPECT_EQ(FaultCount(), 0) << "the throwing routine was stopped before it threw";
    runner.StartRoutine(runner.Throws());
    world.RunFrames(2);
    EXPECT_EQ(FaultCount(), 1);
    ResetFaults();
}

TEST(Promises, ChainsValuesPromisesAndErrors) {
    ResetFaults();
    Promise<int> source;
    std::vector<std::string> seen;
    Promise<std::string> later;
    source.Then([](int value) { return value * 2; })
        .Then([&](int doubled) {
            seen.push_back("doubled " + std::to_string(doubled));
            return later;
        })
        .Then([&](const std::string& text) -> void {
            seen.push_back(text);
            throw std::runtime_error("handler failed");
        })
        .Then([&] { seen.push_back("never"); })
        .Catch([&](const std::string& message) { seen.push_back("caught " + message); })
        .Finally([&] { seen.push_back("finally"); });
    source.Resolve(21);
    later.Resolve("inner");
    EXPECT_EQ(seen, (std::vector<std::string>{"doubled 42", "inner", "caught handler failed", "finally"}));
    EXPECT_EQ(FaultCount(), 0);

    Promise<int>::All({Promise<int>::Resolved(1), Promise<int>::Resolved(2)}).Then([&](const std::vector<int>& all) {
        seen.push_back("all " + std::to_string(all[0] + all[1]));
    });
    EXPECT_EQ(seen.back(), "all 3");

    { Promise<>::Rejected("nobody listens"); }
    EXPECT_EQ(FaultCount(), 1) << "an unhandled rejection is a fault";
    ResetFaults();
}

TEST(Promises, BoundHandlerIsDroppedWithItsOwner) {
    ResetFaults();
    World world;
    Handle<Node> owner = Node::Create("owner");
    Promise<> promise;
    bool called = false;
    promise.Then(*owner, [&] { called = true; });
    DestroyNow(owner);
    // Lets the frame end, so the owner's memory is no longer held when the promise resolves. The
    // handler must be dropped without touching the owner.
    world.RunFrame();
    promise.Resolve();
    EXPECT_FALSE(called);
    EXPECT_EQ(FaultCount(), 0);
}

TEST(Promises, APendingChainGoesWithItsLastCopyAndSettlingOutlivesADroppedCopy) {
    ResetFaults();
    // Handlers of a promise that never settles are freed with it: nothing in the chain holds its own state.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = token;
    {
        Promise<int> never;
        never.Then([token](int) { return *token; }).Catch([token](const std::string&) {}).Finally([token] {});
        // From here only the handlers hold the token, so `watched` expires only if all of them are
        // freed with the last copy of the promise.
        token.reset();
    }
    EXPECT_TRUE(watched.expired());

    // A handler that drops the last outside copy does not stop the handlers after it.
    auto holder = std::make_unique<Promise<>>();
    int ran = 0;
    holder->Then([&] {
        // Destroys the promise whose Resolve is still running. The state being settled has to stay
        // alive until the second handler has run, hence the count of 2.
        holder.reset();
        ++ran;
    });
    holder->Then([&] { ++ran; });
    holder->Resolve();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(FaultCount(), 0);
}

}  // namespace
}  // namespace engine
