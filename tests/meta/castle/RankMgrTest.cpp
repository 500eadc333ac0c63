#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/World.h"
#include "meta/castle/rank/RankMgr.h"
#include "meta/castle/rank/UIRank.h"
#include "storage/StoreFixture.h"
#include "storage/Vlt.h"

namespace {

TEST(ScoreRankSimulatorTest, TheBandsAboveThePlayerFillThePlacesBeforeIt) {
    // Band of the score, and the places that the bands above it fill.
    struct Case {
        int score;
        int bandTop;
        int above;
    } cases[] = {{0, 10, 25}, {10, 10, 25}, {15, 20, 15},  {25, 30, 8},     {35, 40, 5},
                 {50, 60, 3}, {70, 80, 2},  {100, 110, 0}, {5000, 9999, 0}, {20000, 20000, 0}};
    for (int seed = 0; seed < 20; ++seed) {
        for (const Case& c : cases) {
            std::mt19937 random(static_cast<unsigned>(seed));
            const std::vector<int> list = ScoreRankSimulator::GenerateRankingList(c.score, 20, random);
            ASSERT_TRUE(std::is_sorted(list.rbegin(), list.rend())) << "highest first";
            ASSERT_NE(std::find(list.begin(), list.end(), c.score), list.end());
            EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](int v) { return v > c.bandTop; }), c.above)
                << "score " << c.score << " seed " << seed;
            EXPECT_GE(list.size(), 20u);
        }
    }
    // From 81 points up nothing can stand before the player.
    std::mt19937 random(3);
    EXPECT_EQ(ScoreRankSimulator::GenerateRankingList(100, 20, random).front(), 100);
}

TEST(ScoreRankSimulatorTest, TheListLengthFollowsTheDrawnPlace) {
    std::mt19937 random(7);
    // A score above every band matches none: all bands come after it.
    EXPECT_EQ(ScoreRankSimulator::GenerateRankingList(10000, 20, random).size(), 52u);
    for (int seed = 0; seed < 10; ++seed) {
        std::mt19937 again(static_cast<unsigned>(seed));
        EXPECT_EQ(ScoreRankSimulator::GenerateRankingList(100, 20, again).size(), 50u);
    }
}

class RankMgrTest : public Kvt::testing::StoreFixture {
protected:
    RankMgrTest() {
        RankMgr::now = [this] { return now; };
        RankMgr::localOffset = [](std::int64_t) { return std::int64_t{8 * 3600}; };
        RankMgr::Release();
    }
    ~RankMgrTest() override {
        RankMgr::Release();
        RankMgr::now = nullptr;
        RankMgr::localOffset = nullptr;
    }
    engine::World world;
    // 2026-12-29 10:00 local time, eight hours ahead of UTC.
    std::int64_t now = 1798509600;
};

TEST_F(RankMgrTest, AFreshDeviceStartsAnActiveCycleUntilTheMidnightAfterTomorrow) {
    RankMgr& ranks = RankMgr::Inst();
    EXPECT_EQ(ranks.GetActiveState(), 1);
    EXPECT_EQ(ranks.GetShowStartState(), 0);
    // Behind the 25 places of the higher bands, and behind the drawn scores of its own band that beat 0.
    EXPECT_GE(ranks.GetMyRank().RankIndex, 26);
    EXPECT_LE(ranks.GetMyRank().RankIndex, 52);
    EXPECT_EQ(ranks.GetCurrScore(), 0);
    const std::int64_t localNow = now + 8 * 3600;
    const std::int64_t midnight = (localNow / 86400 + 2) * 86400 - 8 * 3600;
    EXPECT_EQ(ranks.FinisheTime(), midnight);
    EXPECT_TRUE(Kvt::Vlt::HasKey(RankMgr::kSaveKey));
    // Nineteen named rivals take the top places of the new leaderboard; the window then numbers the player 20th.
    ASSERT_EQ(ranks.GetRankList().size(), 19u);
    for (std::size_t i = 0; i < ranks.GetRankList().size(); ++i) {
        EXPECT_FALSE(ranks.GetRankList()[i].NickName.empty());
        EXPECT_EQ(ranks.GetRankList()[i].RankIndex, static_cast<int>(i) + 1);
        EXPECT_GT(ranks.GetRankList()[i].Score, 0);
        EXPECT_EQ(ranks.GetRankList()[i].IsMine, 0);
    }
    ranks.UpdateRank();
    EXPECT_EQ(ranks.GetMyRank().RankIndex, 20);

    EXPECT_EQ(ranks.TryAddScore(0), -1);
    EXPECT_EQ(ranks.TryAddScore(10), 0) << "points wait for the start tip";
    ranks.SetShowTipState();
    EXPECT_EQ(ranks.TryAddScore(10), 10);
    EXPECT_TRUE(ranks.NeedShowFlowerEff);

    // The record comes back at the next start; a cycle whose end passed meanwhile is finished then.
    RankMgr::Release();
    now = midnight + 1;
    EXPECT_EQ(RankMgr::Inst().GetCurrScore(), 10);
    EXPECT_EQ(RankMgr::Inst().GetActiveState(), 2);
    EXPECT_EQ(RankMgr::Inst().FinisheTime(), now);
}

TEST_F(RankMgrTest, TheStandingsAreNumberedByScoreAndRivalsGrowAfterTwoHours) {
    RankMgr& ranks = RankMgr::Inst();
    ranks.Data.LstUserData = {{0, "Bo", 5, 0}, {0, "Cy", 30, 0}};
    ranks.Data.MyRankInfo.Score = 12;
    now += 3600;
    ranks.UpdateRank();
    EXPECT_EQ(ranks.Data.LstUserData[0].RankIndex, 3);
    EXPECT_EQ(ranks.Data.LstUserData[1].RankIndex, 1);
    EXPECT_EQ(ranks.GetMyRank().RankIndex, 2);
    EXPECT_EQ(ranks.Data.LstUserData[0].Score, 5) << "under two hours nothing grows";

    now += 2 * 3600;
    ranks.UpdateRank();
    EXPECT_GE(ranks.Data.LstUserData[0].Score, 15);
    EXPECT_LE(ranks.Data.LstUserData[0].Score, 24);
}

TEST(RankTextTest, TimesLeftReadAsDaysAndHours) {
    EXPECT_EQ(CheckRankShowStartTip::DaysHours(2 * 86400 + 3 * 3600 + 40 * 60), "2d3h");
    EXPECT_EQ(CheckRankShowStartTip::DaysHours(86400 + 5 * 3600 + 59 * 60), "1d5h");
    EXPECT_EQ(CheckRankShowStartTip::DaysHours(-5), "0d0h");
}

}  // namespace
