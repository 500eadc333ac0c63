/*
 * Plays clips on a small node tree and checks what the nodes, the listeners and the returned
 * promises show after a set number of frames. Clips are parsed from JSON text into the shared
 * ClipLibrary, a ClipPlayer on the body starts them by name, and running the world's frames moves
 * them on. The library and the fault count outlive a test, so the fixture clears both first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ClipProperty.h"
#include "engine/animation/Euler.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/fields/Json.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Frame counts stand for seconds at this rate: 30 frames are half a second of a clip at normal
// speed.
constexpr int kFramesPerSecond = 60;

void AddClip(const std::string& name, const std::string& text) {
    ClipLibrary::Add(Clip::ParseText(text, name));
}

/// A small rig: a body with an arm and a hand, and clips over it.
class Clips : public testing::Test {
protected:
    void SetUp() override {
        ResetFaults();
        ClipLibrary::Clear();
        arm = Node::Create("arm", body);
        hand = Node::Create("hand", arm);
        // The last curve has no path, so it drives the player's own node, the body.
        AddClip("reach", R"({"length": 1, "curves": [
            {"path": "arm/hand", "property": "position.x",
             "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 1, "value": 2}]},
            {"path": "arm", "property": "rotation.z",
             "keys": [{"time": 0, "value": 0, "mode": "step"}, {"time": 0.5, "value": 45}]},
            {"path": "arm/hand", "property": "active",
             "keys": [{"time": 0, "value": 1, "mode": "step"}, {"time": 0.75, "value": 0}]},
            {"property": "scale.y", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]}]})");
        AddClip("tick", R"({"length": 0.5, "loop": true,
            "events": [{"time": 0.25, "name": "mid", "text": "half"}, {"time": 0, "name": "start"}]})");
        AddClip("hold", R"({"length": 0.5, "curves": [{"path": "arm/hand", "property": "position.x",
            "keys": [{"time": 0, "value": 10}]}]})");
        player = &body->Add<ClipPlayer>();
    }
    // A test that provokes a fault must call ResetFaults itself before it ends.
    void TearDown() override { EXPECT_EQ(FaultCount(), 0); }

    // Members are built from top to bottom, so the world exists before the system that takes it
    // and before the body node.
    World world;
    AnimationSystem animation{world};
    Handle<Node> body = Node::Create("body");
    Handle<Node> arm;
    Handle<Node> hand;
    ClipPlayer* player = nullptr;
};

TEST_F(Clips, CurvesDriveTheTreeByPathAndPropertyAndTheEndIsReported) {
    std::vector<std::string> ends;
    player->completed.Add([&](const std::string& name) { ends.push_back(name); });
    Promise<bool> done = player->Play("reach");
    EXPECT_EQ(player->LengthOf("reach"), 1.0f);
    // Half of the one-second clip: x is halfway from 0 to 2, the step to 45 degrees at 0.5 has
    // just happened, and the step to inactive at 0.75 has not.
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_NEAR(hand->LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(EulerDegrees(arm->LocalRotation()).z, 45.0f, 1e-3f) << "a step key switches at its time";
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_NEAR(player->NormalizedTime(), 0.5f, 1e-5f);
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(hand->LocalPosition().x, 2.0f);
    EXPECT_EQ(body->LocalScale().y, 3.0f);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(ends, std::vector<std::string>{"reach"});
    EXPECT_TRUE(done.IsResolved() && done.Value());
    EXPECT_FALSE(player->IsPlaying());
    world.RunFrames(10);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Clips, EventsAreRaisedOncePerCrossingAcrossLoops) {
    std::vector<std::string> seen;
    player->events.Add([&](const ClipEvent& event) { seen.push_back(event.name + ":" + event.text); });
    player->Play("tick");
    // 59 frames end just short of 1 s, so the crossings are 0, 0.25, 0.5 and 0.75; one more frame
    // would reach the third start.
    world.RunFrames(kFramesPerSecond - 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:", "mid:half", "start:", "mid:half"}));
    EXPECT_TRUE(player->IsPlaying("tick")) << "a looping clip plays on";
    // 0.9 of 0.5 s is 0.45 s, and a frame later it is about 0.467 s, still before the loop. The
    // count stays at four unless the jump itself raises events.
    player->SetNormalizedTime(0.9f);
    world.RunFrame();
    EXPECT_EQ(seen.size(), 4u) << "a jump passes no events";
}

TEST_F(Clips, QueuePlaysTheNextAndReplacingAnswersFalse) {
    Promise<bool> first = player->Play("hold");
    player->Queue("reach");
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_TRUE(first.IsResolved() && first.Value());
    EXPECT_EQ(player->CurrentClip(), "reach");

    Promise<bool> cut = player->Play("tick");
    EXPECT_TRUE(cut.IsPending());
    // The promise of the replaced play is settled inside this call, with no frame in between; Stop
    // does the same below.
    Promise<bool> next = player->Play("hold");
    EXPECT_TRUE(cut.IsResolved() && !cut.Value()) << "a replaced play did not finish";
    player->Stop();
    EXPECT_TRUE(next.IsResolved() && !next.Value());

    // A looping clip hands over at the end of its run.
    player->Play("tick");
    player->Queue("hold");
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_EQ(player->CurrentClip(), "tick");
    // The first 15 frames reached 0.25 s, midway in tick. These 16 go one frame past its end at
    // 0.5 s.
    world.RunFrames(kFramesPerSecond / 4 + 1);
    EXPECT_EQ(player->CurrentClip(), "hold");
}

TEST_F(Clips, CrossfadeBlendsFromTheOldPose) {
    player->Play("reach");
    world.RunFrames(kFramesPerSecond / 2);
    // The fade starts with x at 1 and heads for 10 over 30 frames. At frame 15 an even mix would
    // be 5.5; the bounds leave the exact blend open.
    player->Play("hold", 0.5f);
    world.RunFrames(kFramesPerSecond / 4);
    const float x = hand->LocalPosition().x;
    EXPECT_GT(x, 1.5f);
    EXPECT_LT(x, 10.0f);
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_EQ(hand->LocalPosition().x, 10.0f);
}

TEST_F(Clips, StatesFollowTriggersBoolsAndExitTimes) {
    ClipStates& states = player->States();
    states.AddState("idle", "tick");
    states.AddState("reach", "reach");
    states.AddState("rest", "hold");
    // Three kinds of condition: a trigger, which is used up when taken, an exit time, here the end
    // of the one-second clip, and a bool, here from any state through the name *.
    states.AddTransition({.from = "idle", .to = "reach", .trigger = "go"});
    states.AddTransition({.from = "reach", .to = "idle", .exitTime = 1});
    states.AddTransition({.from = "*", .to = "rest", .boolName = "tired"});
    // Both are refused at once: a target state that was not added, and a transition with no
    // trigger, bool or exit time to wait for.
    EXPECT_THROW(states.AddTransition({.from = "idle", .to = "nowhere", .trigger = "go"}), std::invalid_argument);
    EXPECT_THROW(states.AddTransition({.from = "idle", .to = "reach"}), std::invalid_argument);

    player->EnterState("idle");
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(player->CurrentState(), "idle");
    player->SetTrigger("go");
    world.RunFrame();
    EXPECT_EQ(player->CurrentState(), "reach");
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(player->CurrentState(), "reach") << "the trigger was used up and the exit time is not reached";
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_EQ(player->CurrentClip(), "tick");
    int ends = 0;
    player->completed.Add([&](const std::string&) { ++ends; });
    // The bool stays true from here on, so the rule from any state still matches in later frames
    // and must not enter rest again.
    player->SetBool("tired", true);
    world.RunFrame();
    EXPECT_EQ(player->CurrentState(), "rest");
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(player->CurrentState(), "rest") << "a transition from any state does not restart its own";
    EXPECT_EQ(ends, 1) << "a state's clip that holds its last pose ends once";
}

TEST_F(Clips, SlotOrderAndRegisteredPropertiesAnimateASkin) {
    // With arm made first, the children of body are arm, front, back. Moving back to 0 shifts arm
    // to 1 and front to 2.
    Handle<Node> front = Node::Create("front", body);
    Handle<Node> back = Node::Create("back", body);
    float alpha = 1;
    // Must come before AddClip, because a clip that names an unknown property is refused when it
    // is parsed.
    ClipProperties::Register(
        {"Test.colour.a", [&](const Node&) { return alpha; }, [&](Node&, float value) { alpha = value; }});
    AddClip("swap", R"({"length": 0.5, "curves": [
        {"path": "back", "property": "order", "keys": [{"time": 0, "value": 0, "mode": "step"}]},
        {"path": "front", "property": "Test.colour.a",
         "keys": [{"time": 0, "value": 1, "mode": "linear"}, {"time": 0.5, "value": 0}]}]})");
    player->Play("swap");
    world.RunFrames(kFramesPerSecond / 2);
    EXPECT_EQ(back->SiblingIndex(), 0) << "the slot order put the back sprite first";
    EXPECT_EQ(front->SiblingIndex(), 2);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(Clips, BadClipsAreClearErrorsNamingTheClip) {
    // In turn: an unknown property, an unknown key mode, keys out of time order, no keys, a length
    // that is not a number, and JSON cut short.
    const char* cases[] = {
        R"({"length": 1, "curves": [{"property": "wobble", "keys": [{"time": 0, "value": 0}]}]})",
        R"({"length": 1, "curves": [{"property": "position.x", "keys": [{"time": 0, "value": 0, "mode": "jumpy"}]}]})",
        R"({"length": 1, "curves": [{"property": "position.x", "keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}]})",
        R"({"length": 1, "curves": [{"property": "position.x", "keys": []}]})",
        R"({"length": "long"})",
        R"({"length": 1,)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            Clip::ParseText(text, "broken");
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find("clip \"broken\""), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(player->Play("missing"), JsonError);
    AddClip("lost", R"({"length": 1, "curves": [{"path": "nobody", "property": "position.x",
        "keys": [{"time": 0, "value": 0}]}]})");
    // Unlike bad text, a path to no node passes the parser, since a clip knows no tree. It shows
    // when the clip is played on one, and is counted once, not in each frame.
    player->Play("lost");
    EXPECT_EQ(FaultCount(), 1) << "a path to no node is reported and skipped";
    world.RunFrames(5);
    EXPECT_EQ(FaultCount(), 1);
    ResetFaults();
}

TEST_F(Clips, PlayerFromDataLoadsItsClipsFromContentAndPlaysOnStart) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("clip-player-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "clips");
    std::ofstream(folder / "clips" / "nod.json") << R"({"length": 0.5, "curves": [{"property": "position.y",
        "keys": [{"time": 0, "value": 0, "mode": "linear"}, {"time": 0.5, "value": 1}]}]})";
    // The content folder is global, so the old one is remembered and put back at the end.
    const std::filesystem::path previous = ContentFolder();
    SetContentFolder(folder);
    Handle<Node> head = Node::Create("head");
    head->SetActive(false);
    auto made = ComponentTypes::Make("ClipPlayer");
    ASSERT_NE(made, nullptr);
    // The list gives access to the component's own fields, so reading JSON into it fills the
    // component. This has to be done before Attach takes it over.
    FieldList fields = ComponentTypes::FieldsOf(*made);
    ReadFields(Json::Parse(R"({"clips": ["nod"], "playOnStart": "nod", "speed": 2})"), fields);
    head->Attach(std::move(made));
    head->SetActive(true);
    // 15 frames are 0.25 s, which at speed 2 is the full 0.5 s of nod.
    world.RunFrames(kFramesPerSecond / 4);
    EXPECT_EQ(head->LocalPosition().y, 1.0f) << "twice the speed ends in half the time";
    SetContentFolder(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
