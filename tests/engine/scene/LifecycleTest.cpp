/*
 * Checks the order of component hooks, the life of handles, activation down the tree, transforms
 * and the count of shown frames. A Recorder appends each hook to the shared list `events`, which
 * the tests compare with the whole expected sequence, so a missing, extra or misplaced hook fails.
 * The fixture empties the list and the fault count before each test, and its world is stepped by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<std::string> events;

/// Records every hook it gets.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void OnCreate() override { events.push_back(tag_ + ".create"); }
    void OnEnable() override { events.push_back(tag_ + ".enable"); }
    void OnDisable() override { events.push_back(tag_ + ".disable"); }
    void Start() override { events.push_back(tag_ + ".start"); }
    void OnUpdate() override { events.push_back(tag_ + ".update"); }
    void OnDestroy() override { events.push_back(tag_ + ".destroy"); }

private:
    std::string tag_;
};

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        events.clear();
        ResetFaults();
    }
    // Engine faults do not fail a test by themselves, so every test of this fixture also ends by
    // checking that none was counted.
    void TearDown() override { EXPECT_EQ(FaultCount(), 0); }
    World world;
};

TEST_F(Lifecycle, HooksRunInOrderAndCreationWaitsForFirstActivation) {
    Handle<Node> node = Node::Create("a");
    node->Add<Recorder>("a");
    // Creation and enabling happen inside Add, before any frame has run; the start hook waits for
    // the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable"}));

    Handle<Node> sleeper = Node::Create("b");
    sleeper->SetActive(false);
    sleeper->Add<Recorder>("b");
    world.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update"}));

    events.clear();
    sleeper->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"b.create", "b.enable"}));
    // Switched off again before a frame runs, so the start hook never comes for this node.
    sleeper->SetActive(false);
    Destroy(sleeper);
    EXPECT_TRUE(sleeper) << "a deferred destruction waits for the end of the frame";
    world.RunFrame();
    EXPECT_FALSE(sleeper);
    // The disable hook comes from SetActive and is not repeated by the destruction. The destroy
    // hook follows a.update because deferred destruction is carried out after the frame's updates.
    EXPECT_EQ(events, (std::vector<std::string>{"b.create", "b.enable", "b.disable", "a.update", "b.destroy"}));
}

TEST_F(Lifecycle, DeadHandleTestsFalseAndArrowThrows) {
    Handle<Node> node = Node::Create("gone");
    Recorder& recorder = node->Add<Recorder>();
    Handle<Recorder> component(&recorder);
    DestroyNow(node);
    EXPECT_FALSE(node);
    EXPECT_FALSE(component);
    EXPECT_THROW(node->Name(), DeadHandleError);
    // The memory lives until the end of the frame, so a raw reference held across the call is still safe.
    EXPECT_EQ(recorder.Name(), "");
    // Ends the frame so the dead node's storage can be given out again before the next Create.
    // `recorder` must not be used past this point.
    world.RunFrame();
    Handle<Node> reused = Node::Create("new");
    EXPECT_FALSE(node) << "a reused slot does not revive old handles";
    EXPECT_TRUE(reused);
}

/// Destroys its own node from inside a hook and a routine.
class SelfDestroyer : public Behaviour {
public:
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        co_await NextFrame();
        ++steps;
        DestroyNow(NodeHandle());
        co_await NextFrame();
        ++steps;
    }
    // Static, because the component is gone by the time the test reads the count.
    static inline int steps = 0;
};

TEST_F(Lifecycle, RoutineThatDestroysItsOwnerEndsThere) {
    Handle<Node> node = Node::Create("self");
    node->Add<SelfDestroyer>();
    // More frames than the routine needs, so a second step would show up if the routine outlived
    // its owner.
    world.RunFrames(5);
    EXPECT_FALSE(node);
    EXPECT_EQ(SelfDestroyer::steps, 1);
}

TEST_F(Lifecycle, ChildrenFollowParentActivation) {
    Handle<Node> parent = Node::Create("parent");
    Handle<Node> child = Node::Create("child", parent);
    child->Add<Recorder>("c");
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInTree());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    // Creation appears once although the child is enabled twice. The child's own flag stays true
    // throughout; only its state in the tree follows the parent.
    EXPECT_EQ(events, (std::vector<std::string>{"c.create", "c.enable", "c.disable", "c.enable"}));
    EXPECT_EQ(parent->FindChild("child"), child.Get());
    EXPECT_EQ(parent->FindInChildren<Recorder>(), child->Find<Recorder>());
}

TEST_F(Lifecycle, WorldTransformsComposeAndKeepWorldOnReparent) {
    Handle<Node> parent = Node::Create("parent");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalScale(2);
    Handle<Node> child = Node::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the local offset before its position is added: 1 + 2 * 1 = 3
    // on x.
    EXPECT_EQ(child->Position(), glm::vec3(3, 2, 3));
    // An empty parent handle makes the child a root, and `true` keeps its place in the world, so
    // the parent's scale of 2 moves into the child's local scale.
    child->SetParent({}, true);
    EXPECT_NEAR(child->Position().x, 3, 1e-5);
    EXPECT_NEAR(child->LocalScale().x, 2, 1e-5);
}

TEST_F(Lifecycle, OnlyDrawnFramesAreShown) {
    world.RunFrames(3, false);
    EXPECT_EQ(world.ShownFrames(), 0u);
    world.RunFrame(true);
    EXPECT_EQ(world.ShownFrames(), 1u);
}

}  // namespace
}  // namespace engine
