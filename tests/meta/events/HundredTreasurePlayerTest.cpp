/*
 * Runs a token along a three-point path in a live world and checks where it lands and when it
 * reports back. Init places the token, Move2Next and Jump2Sea start a jump, and the jump finishes
 * as the world runs frames. The callbacks tell a jump that took time from a call that was answered
 * on the spot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "meta/events/HundredTreasurePlayer.h"

namespace {

// Enough frames for one jump to land: the tests read the index and place right after running them,
// so a longer jump would need a larger count.
constexpr int kJumpFrames = 31;

class TreasureToken : public testing::Test {
protected:
    void SetUp() override { engine::ResetFaults(); }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }
    /// Within the scatter of a point: whole steps of -20 to 19 in x and y, none in z.
    static void ExpectNear(glm::vec3 at, glm::vec3 point) {
        EXPECT_GE(at.x - point.x, -20);
        EXPECT_LE(at.x - point.x, 19);
        EXPECT_GE(at.y - point.y, -20);
        EXPECT_LE(at.y - point.y, 19);
        EXPECT_FLOAT_EQ(at.z, point.z);
    }

    // Order matters: the animation system is built on the world, and the token is a reference to a
    // component that lives on the node.
    engine::World world;
    engine::AnimationSystem animation{world};
    engine::Handle<engine::Node> node = engine::Node::Create("token");
    HundredTreasurePlayer& token = node->Add<HundredTreasurePlayer>();
    const std::vector<glm::vec3> path{{0, 0, 0}, {100, 50, 0}, {200, 100, 0}};
    const std::vector<glm::vec3> sea{{0, -300, 0}, {100, -300, 0}, {200, -300, 0}};
};

TEST_F(TreasureToken, WalksItsPathOneJumpAtATimeAndStopsAtTheLastPoint) {
    token.Init(0, "Ada", path, sea);
    EXPECT_EQ(token.playerName, "Ada");
    ExpectNear(node->LocalPosition(), path[0]);
    int done = 0;
    for (int step = 1; step <= 2; ++step) {
        token.Move2Next([&] { ++done; });
        EXPECT_EQ(token.CurPosIndex, step - 1) << "the index moves on when the token lands";
        world.RunFrames(kJumpFrames);
        EXPECT_EQ(token.CurPosIndex, step);
        EXPECT_EQ(done, step);
        ExpectNear(node->LocalPosition(), path[static_cast<std::size_t>(step)]);
    }
    const glm::vec3 last = node->LocalPosition();
    token.Move2Next([&] { ++done; });
    EXPECT_EQ(done, 3) << "at the last point the walk answers at once";
    world.RunFrames(kJumpFrames);
    EXPECT_EQ(node->LocalPosition(), last);
    EXPECT_EQ(token.CurPosIndex, 2);
}

TEST_F(TreasureToken, JumpsIntoTheSeaFromWhereItStands) {
    token.Init(1, "Bo", path, sea);
    bool done = false;
    token.Jump2Sea([&] { done = true; });
    world.RunFrames(kJumpFrames);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->LocalPosition(), sea[1]);
    // The index goes from 1 to 2 although the token landed on sea[1], so the target is taken from
    // the index before the jump.
    EXPECT_EQ(token.CurPosIndex, 2);
    token.CurPosIndex = 7;
    done = false;
    token.Jump2Sea([&] { done = true; });
    EXPECT_TRUE(done) << "an index past the sea's points answers without a jump";
}

}  // namespace
