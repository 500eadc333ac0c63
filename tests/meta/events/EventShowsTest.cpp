#include <gtest/gtest.h>

#include <vector>

#include "meta/events/HundredTreasurePanels.h"
#include "meta/events/PlayerCompetitionPanel.h"

namespace {

using Tandu::Game::PlayerCompetitionModule;
using Tandu::Game::ShowPlayerCompetitionData;
using Lane = PlayerCompetitionPanel::Lane;
using Movement = PlayerCompetitionItem::Movement;

TEST(TreasureClimbShow, StandsAndFallsAsTheSurvivorsChange) {
    struct Case {
        int kept, survivors, level;
        HundredTreasureShow expected;
    };
    const Case cases[] = {
        // No step to play: the whole cast stands where the field is.
        {0, 42, 3, {.platform = 3, .standing = 15, .falling = 0}},
        // A big field: twelve climb and three dive off the stone left behind.
        {100, 80, 1, {.platform = 0, .standing = 12, .falling = 3}},
        // Two eliminations show no fall.
        {14, 12, 5, {.platform = 4, .standing = 12, .falling = 0}},
        // A few left: all of them climb, three fall.
        {20, 10, 5, {.platform = 4, .standing = 10, .falling = 3}},
        // Fewer than fifteen left but more than fit beside the fallers.
        {20, 14, 5, {.platform = 4, .standing = 12, .falling = 3}},
    };
    for (const Case& c : cases) {
        const HundredTreasureShow show = HundredTreasurePanel::ShowOf(c.kept, c.survivors, c.level);
        EXPECT_EQ(show.platform, c.expected.platform) << c.kept << " to " << c.survivors;
        EXPECT_EQ(show.standing, c.expected.standing) << c.kept << " to " << c.survivors;
        EXPECT_EQ(show.falling, c.expected.falling) << c.kept << " to " << c.survivors;
        EXPECT_LE(show.standing + show.falling, HundredTreasurePanel::createMaxCount);
    }
}

TEST(TreasureClimbShow, PodiumPlacesFollowTheWinners) {
    EXPECT_TRUE(HundredTreasureWinPanel::posList(1).empty());
    EXPECT_EQ(HundredTreasureWinPanel::posList(3), (std::vector<float>{-67, 67}));
    EXPECT_EQ(HundredTreasureWinPanel::posList(6).size(), 5u);
}

std::vector<ShowPlayerCompetitionData> Steps(std::vector<int> steps) {
    std::vector<ShowPlayerCompetitionData> lines;
    for (int step : steps) lines.push_back({.StepCount = step});
    return lines;
}

TEST(RaceLanes, ReplayWhatMovedSinceTheLastLook) {
    const auto lanes =
        PlayerCompetitionPanel::PlanLanes(PlayerCompetitionModule::kMoved, Steps({1, 2, 0}), Steps({3, 2, 1}));
    ASSERT_EQ(lanes.size(), 3u);
    EXPECT_EQ(lanes[0].oldSteps, 1);
    EXPECT_EQ(lanes[0].newSteps, 3);
    EXPECT_TRUE(lanes[0].leader);
    for (const Lane& lane : lanes) EXPECT_EQ(lane.movement, Movement::kDrive);
}

TEST(RaceLanes, TheLeaderCrossesTheFinishOnceTheRaceIsDecided) {
    // A rival in lane 3 won; of equal counts the earlier lane leads.
    const auto lost = PlayerCompetitionPanel::PlanLanes(PlayerCompetitionModule::kLost, Steps({2, 4, 4, 10, 1}),
                                                        Steps({2, 5, 9, 10, 1}));
    EXPECT_EQ(lost[3].movement, Movement::kFinish);
    EXPECT_TRUE(lost[3].leader);
    EXPECT_EQ(lost[2].movement, Movement::kDrive);
    const auto tie =
        PlayerCompetitionPanel::PlanLanes(PlayerCompetitionModule::kRewardReady, Steps({9, 9}), Steps({10, 10}));
    EXPECT_EQ(tie[0].movement, Movement::kFinish);
    EXPECT_EQ(tie[1].movement, Movement::kDrive);
}

TEST(RaceLanes, WithoutStandingsOfNowTheCartsStayWhereTheyWereShown) {
    // After a restart that followed a defeat the module has no current standings yet.
    const auto lanes = PlayerCompetitionPanel::PlanLanes(PlayerCompetitionModule::kNothing, Steps({4, 7, 2}), {});
    ASSERT_EQ(lanes.size(), 3u);
    for (const Lane& lane : lanes) {
        EXPECT_EQ(lane.newSteps, lane.oldSteps);
        EXPECT_EQ(lane.movement, Movement::kStill);
    }
    EXPECT_TRUE(lanes[1].leader);
    // Nothing shown yet: the current standings fill the lanes from the start line.
    const auto first = PlayerCompetitionPanel::PlanLanes(PlayerCompetitionModule::kNothing, {}, Steps({0, 1}));
    EXPECT_EQ(first[1].oldSteps, 0);
    EXPECT_EQ(first[1].newSteps, 1);
}

}  // namespace
