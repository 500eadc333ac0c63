/*
 * Runs the clip-driven effects on a bare world with tiny clips that have a length and no other
 * content, so that timing is all there is to observe. Time moves only through RunSeconds, and
 * callbacks or samples are compared with moments worked out from the clip lengths. The tests cover
 * clips played in sequence, playback that pauses at set times, and bursts that return to a pool
 * for reuse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Faults.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "level/play/SceneManger.h"
#include "level/play/Trellis.h"

namespace Tandu::Game {
namespace {

using engine::Handle;
using engine::Node;

// The clip library is shared by the whole process, so SetUp empties it before adding the clips
// used here. The world is declared before the animation system because the latter is built on it
// and must be destroyed first.
class Skeletal : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        engine::ClipLibrary::Clear();
        for (const char* name : {"a", "b", "c"}) {
            engine::ClipLibrary::Add(engine::Clip::ParseText(R"({"length": 1})", name));
        }
        engine::ClipLibrary::Add(engine::Clip::ParseText(R"({"length": 4})", "long"));
    }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    double Now() { return world.GetClock().Time(); }

    engine::World world;
    engine::AnimationSystem animation{world};
};

TEST_F(Skeletal, ASequenceCallsBackPartWayThroughEachClipAndRemovesItselfAtTheEnd) {
    Handle<Node> show = Node::Create("show");
    Handle<Node> graphic = Node::Create("graphic", show);
    graphic->Add<engine::ClipPlayer>();
    auto& sequence = show->Add<AutoPlayArrNameTrellis>();
    sequence.actNames = {"a", "b", "c"};
    std::vector<double> atRatio;
    double done = -1;
    sequence.onPlayAtRatio = [&] { atRatio.push_back(Now()); };
    sequence.onPlayDone = [&] { done = Now(); };
    world.RunSeconds(4);
    ASSERT_EQ(atRatio.size(), 3u);
    // Each clip lasts one second and calls back at its half: 0 + 0.5, 1 + 0.5 and 2 + 0.5. The
    // sequence is done at 3.
    const double expected[] = {0.5, 1.5, 2.5};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(atRatio[i], expected[i], 0.05) << i;
    EXPECT_NEAR(done, 3, 0.05);
    EXPECT_FALSE(show);
}

TEST_F(Skeletal, ASequenceAtTimeScaleZeroNeverPlays) {
    Handle<Node> show = Node::Create("show");
    auto& player = Node::Create("graphic", show)->Add<engine::ClipPlayer>();
    // The sequence takes its pace from the player on the child node, so at speed 0 it neither
    // finishes nor removes its node.
    player.speed = 0;
    auto& sequence = show->Add<AutoPlayArrNameTrellis>();
    sequence.actNames = {"a"};
    bool done = false;
    sequence.onPlayDone = [&] { done = true; };
    world.RunSeconds(3);
    EXPECT_FALSE(done);
    EXPECT_TRUE(show);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Skeletal, APausedPlayFreezesForThreeSecondsAfterEachPlayTime) {
    Handle<Node> node = Node::Create("paused");
    auto& player = node->Add<engine::ClipPlayer>();
    auto& paused = node->Add<PlayATimeTrellis>();
    paused.actN = "long";
    // The times count play since the last pause, not time since the start: after the pause ending
    // at 8, two more seconds of play lead to 10.
    paused.timeS = {1, 1, 2};
    // Frozen from 1 to 4, from 5 to 8 and from 10 to 13: four seconds of play and nine of pauses.
    const struct {
        double at;
        bool frozen;
    } samples[] = {{0.5, false}, {2, true}, {4.5, false}, {6, true}, {9, false}, {11, true}, {13.5, false}};
    for (const auto& sample : samples) {
        // The samples are absolute times, so each run covers only the distance from the current
        // time to the next one.
        world.RunSeconds(sample.at - Now());
        EXPECT_EQ(player.speed == 0, sample.frozen) << sample.at;
    }
    // The list has run out: no further pause.
    world.RunSeconds(5);
    EXPECT_EQ(player.speed, 1);
}

TEST_F(Skeletal, BurstsComeFromThePoolOnceTheirTwoSecondsAreOver) {
    auto& controller = Node::Create("controller")->Add<SceneManger>();
    Handle<Node> prefab = Node::Create("burst");
    prefab->Add<engine::ClipPlayer>().playOnStart = "a";
    prefab->SetActive(false);
    auto& boom = Node::Create("boom")->Add<PuppetBoom>();
    boom.trellisPrefab = prefab;

    boom.Play({1, 2, 3});
    const Handle<Node> first(&boom.GetNode().Child(0));
    EXPECT_LT(glm::distance(boom.GetNode().Position(), glm::vec3(1, 2.01f, 3)), 1e-5f);
    world.RunSeconds(1);
    // The first burst is one second into its two, so it cannot be reused and a second child is
    // made. By 4 s both are back in the pool, and the third play takes the first one out, leaving
    // one.
    boom.Play({0, 0, 0});
    EXPECT_EQ(boom.GetNode().ChildCount(), 2u);
    world.RunSeconds(3);
    EXPECT_EQ(controller._PoolGameObj->Count("burst"), 2u);
    boom.Play({0, 0, 0});
    EXPECT_EQ(boom.GetNode().ChildCount(), 2u);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(controller._PoolGameObj->Count("burst"), 1u);
}

}  // namespace
}  // namespace Tandu::Game
