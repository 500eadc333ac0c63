/*
 * Tests a stack of named states and the controller that drives it from the engine's updates.
 * Journal states write each hook they hear into one shared log, so a test can compare the exact
 * order of calls. An idle machine is never without a state: it reports one named "(none)", which
 * is also where unknown names lead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/states/StateMachineController.h"

namespace Qv::RDCenter {
namespace {

/// Writes each hook it hears into a shared journal.
class Journal : public State {
public:
    // Keeps a reference, so the log must outlive every Journal that writes to it.
    explicit Journal(std::vector<std::string>& log) : log(log) {}
    void OnCreate(const StateArgs&) override { Note("create"); }
    void OnEnter(State* previous, const StateArgs& args) override {
        // Arguments are only marked as present, so entering from A with any gives "enter<A,args>".
        Note("enter<" + Name(previous) + (args.empty() ? "" : ",args") + ">");
    }
    void OnExit(State* next) override { Note("exit>" + Name(next)); }
    void OnPush(State* next) override { Note("push>" + Name(next)); }
    void OnPop(State* previous) override { Note("pop<" + Name(previous)); }
    void OnUpdate() override { Note("update"); }

    std::vector<std::string>& log;

private:
    static std::string Name(State* state) { return state ? state->name() : "null"; }
    void Note(const std::string& what) { log.push_back(name() + ":" + what); }
};

struct StateMachineTest : ::testing::Test {
    // Declared before the machine, so it is destroyed after the states that refer to it.
    std::vector<std::string> log;
    StateMachine machine;
    void SetUp() override {
        machine.RegisterState("A", std::make_shared<Journal>(log));
        machine.RegisterState("B", std::make_shared<Journal>(log));
        // Drops whatever registration logged, so that the tests see only their own transitions.
        log.clear();
    }
};

TEST_F(StateMachineTest, SwitchPushAndPopCallTheRightHooks) {
    EXPECT_EQ(machine.StateStackToString(), "(none)");
    EXPECT_EQ(machine.currentState()->name(), "(none)");

    machine.SwitchState("A");
    machine.Push("B", {1});
    // The current state is printed nearest to "(none)", with the states beneath it following.
    EXPECT_EQ(machine.StateStackToString(), "(none)->B->A");
    EXPECT_TRUE(machine.GetState("B")->isCurrentState());
    machine.Pop();
    EXPECT_EQ(machine.StateStackToString(), "(none)->A");
    // Push leaves A in place, so it hears push and not exit; when B is popped, A hears pop and is
    // not entered again.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter<(none)>", "A:push>B", "B:enter<A,args>", "B:exit>A", "A:pop<B"}));
    machine.Pop();
    EXPECT_EQ(machine.StackCount(), 0);
    EXPECT_EQ(machine.currentState()->name(), "(none)");
    // Popping with nothing on the stack throws and leaves the machine as it was.
    EXPECT_THROW(machine.Pop(), std::logic_error);
    EXPECT_EQ(machine.StateStackToString(), "(none)");
}

TEST_F(StateMachineTest, UnknownNamesGoToNoneAndDuplicatesAreRefused) {
    machine.SwitchState("A");
    machine.SwitchState("missing");
    EXPECT_EQ(machine.currentState()->name(), "(none)");
    // The fallback takes a place on the stack like any other state, so the name appears twice.
    EXPECT_EQ(machine.StateStackToString(), "(none)->(none)");

    EXPECT_THROW(machine.RegisterState("A", std::make_shared<State>()), std::invalid_argument);
    // The refused state was a plain State, so the cast would give null had it replaced the
    // Journal.
    EXPECT_NE(dynamic_cast<Journal*>(machine.GetState("A")), nullptr) << "the first registration stays";
    EXPECT_EQ(machine.GetState<Journal>("nobody"), nullptr);
    // An unknown name gives null, but a known state of another type throws.
    EXPECT_THROW(machine.GetState<Journal>("(none)"), std::bad_cast);

    machine.Clear();
    EXPECT_EQ(machine.GetState("A"), nullptr);
    // One entry is still listed although the registered states are gone.
    EXPECT_EQ(machine.GetEnumerator().size(), 1u);
}

TEST_F(StateMachineTest, ControllerForwardsHooksUnlessPaused) {
    // Local to the test, so the world and its controller go before the fixture's machine, to which
    // the controller was given a plain pointer.
    engine::World world;
    auto& controller = engine::Node::Create("machine")->Add<StateMachineController>();
    controller.stateMachine(&machine);
    machine.SwitchState("A");
    log.clear();
    world.RunFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:update"), 2);
    EXPECT_EQ(controller.currentStateName(), "(none)->A");

    controller.paused(true);
    // Pausing stops the controller, not the machine: the push still takes place, and its hooks are
    // cleared from the log below so that only updates would show.
    machine.Push("B");
    log.clear();
    world.RunFrames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller.currentStateName(), "(none)->A") << "a paused controller keeps its old picture";
}

}  // namespace
}  // namespace Qv::RDCenter
