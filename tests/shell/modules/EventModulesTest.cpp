/*
 * Tests the modules of the timed events: the time table, leaderboards, treasure, race, daily gift,
 * star progress and local buffs. Most tests write a record, hand its text to the module's setter
 * and read the state derived from it, with the clock set by hand. Replies are queued before the
 * call that sends a request, and the list of sent requests shows whether a refusal was local. The
 * modules live in the shared shell, so tests set the fields they depend on first, and the fixture
 * puts the replaced services, settings and day hook back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "content/config/ConfigManager.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/EventRules.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/PlayBuffManager.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/NetFixture.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/Envelope.h"
#include "shell/net/records/SystemUnlockData.h"
#include "support/Rejection.h"

namespace Tandu::Game {
namespace {

using T = ActivityTimeType;

using engine::testing::Rejection;

/// The event modules inside a started shell at the fixed clock, over a business server that records what is sent.
/// Every event's window runs from 100 s before now to 100 s after; every function is open.
class EventModulesTest : public StartedShell {
public:
    EventModulesTest() {
        GameInfoDef::Override(std::make_shared<GameInfoDef>());
        StartShell();
        // Makes role 42 the player, which is how the leaderboard and race tests tell the own entry
        // from the rivals.
        Member().Data.RoleId = "42";
        Game& game = Game::Instance();
        // Set before the windows go in, because the countdowns are worked out against this time;
        // the end at kNow + 100 then gives 100 seconds.
        game.GetModule<TimeModule>()->PresentTime = kNow;
        times = game.GetModule<ActivityTimeModule>();
        SystemUnlockData unlocks;
        // Opens each function id from 0 up to and including MainLevel, so no test is refused
        // because a function is locked.
        for (int id = 0; id <= static_cast<int>(SystemFunction::MainLevel); ++id)
            unlocks.SystemUnlockList.push_back({.IsUnlock = true, .SystemId = id});
        game.GetModule<SystemUnlockModule>()->SetSystemUnlockData(WriteRecordText(unlocks));
        times->SetActivityTimeData(Windows(kNow - 100, kNow + 100));
    }
    ~EventModulesTest() override {
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
        // The day hook is static, so a day faked by one test would otherwise reach the next.
        ActivityTimeModule::localDayOfMonth = {};
    }

    // Gives the same window to each type from 0 up to and including PlayerCompetition, as the text
    // the module parses.
    static std::string Windows(std::int64_t start, std::int64_t end) {
        ActivityTimeData data;
        for (int type = 0; type <= static_cast<int>(T::PlayerCompetition); ++type)
            data.ActivityTimeList.push_back(
                {.ActivityTimeId = static_cast<T>(type), .EndTime = end, .StartTime = start});
        return WriteRecordText(data);
    }
    // Moves the time and nothing else. Values already derived from it, such as countdowns and
    // standings, change when the module next refreshes or takes a record.
    void Clock(std::int64_t now) { Game::Instance().GetModule<TimeModule>()->PresentTime = now; }

    ActivityTimeModule* times = nullptr;
};

TEST(EventStateRule, RewardThenAwaitingThenRunningWithTheWindowsEndsAsTheyAre) {
    const ActivityTimeItem window{.ActivityTimeId = T::FlowerRank, .EndTime = 200, .StartTime = 100};
    struct Case {
        events::Standing standing;
        std::int64_t now;
        int state;
    };
    // The window is 100 to 200. A waiting reward gives 4 even at 50, before the start, and a
    // joined run stays 3 at 250, after the end. For a player who has not joined, the start second
    // does not count but the end second does: 100 gives 1, while 101 and 200 give 2. A run marked
    // as ended gives 1 in the middle of the window.
    const Case cases[] = {
        {{.rewardWaiting = true, .joined = false}, 50, 4},
        {{.joined = true}, 200, 3},
        {{.joined = false}, 200, 2},
        {{.joined = false}, 100, 1},
        {{.joined = false}, 101, 2},
        {{.joined = false, .ended = true}, 150, 1},
        {{.joined = true}, 250, 3},
        {{.joined = false}, 250, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(events::StateOf(c.standing, window, c.now), c.state);
    }
    EXPECT_EQ(events::StateOf({.joined = true}, std::nullopt, 150), 1) << "no window, no run";
}

TEST_F(EventModulesTest, TheTimeTableTakesEveryNewListAndKeepsALastCountdown) {
    EXPECT_EQ(times->GetActivityDownTime(T::FlowerRank), 100);
    // Exactly at the end the remainder would be 0, and the refresh then leaves the last countdown
    // as it was.
    Clock(kNow + 100);
    times->timeRefResh();
    EXPECT_EQ(times->GetActivityDownTime(T::FlowerRank), 100) << "a window whose last second passed keeps 1 or more";
    times->SetActivityTimeData(Windows(kNow + 50, kNow + 500));
    EXPECT_EQ(times->GetActivityTime(T::FlowerRank)->StartTime, kNow + 50) << "the day's reload brings new windows";
    // The clock stands at kNow + 100 and the new end at kNow + 500, which leaves 400.
    EXPECT_EQ(times->GetActivityDownTime(T::FlowerRank), 400);
    EXPECT_EQ(times->GetActivityDownTime(T::ConditionPower), -1);
    times->SetActivityTimeData("");
    EXPECT_EQ(times->GetActivityTime(T::FlowerRank)->StartTime, kNow + 50) << "an empty text keeps the table";
}

TEST_F(EventModulesTest, PopUpsComeOncePerRunAndTheDailyGiftOncePerDayOfTheMonth) {
    ActivityTimeModule::localDayOfMonth = [] { return 5; };
    // Clears the mark of the last pop-up, so the first question on day 5 is answered with yes and
    // saves the new mark.
    times->activityPopDic[0] = 0;
    EXPECT_TRUE(times->IsShowActivitiPop(T::DailyGiftPack));
    EXPECT_FALSE(times->IsShowActivitiPop(T::DailyGiftPack)) << "the same day of the month, next month too";
    ActivityTimeModule::localDayOfMonth = [] { return 6; };
    EXPECT_TRUE(times->IsShowActivitiPop(T::DailyGiftPack));

    auto* flower = Game::Instance().GetModule<FlowerRankModule>();
    FlowerRankData record;
    flower->SetFlowerRankData(WriteRecordText(record));
    // The pop-up needs an event that runs, so the state is checked first; a false answer below
    // then means that the run was already shown.
    ASSERT_EQ(flower->GetFlowerRankState(), 2);
    times->activityPopDic[2] = 0;
    EXPECT_TRUE(times->IsShowActivitiPop(T::FlowerRank));
    EXPECT_FALSE(times->IsShowActivitiPop(T::FlowerRank)) << "this run was shown";
    // The mark is the start time of the window, which is what tells one run from the next.
    EXPECT_EQ(times->activityPopDic.at(2), kNow - 100);
    EXPECT_FALSE(times->IsShowActivitiPop(T::EndlessOperation)) << "no offer runs";
}

// The two lists run in parallel: at times[i] seconds into the run the racer's count becomes
// counts[i].
FlowerRankRecordData Racer(std::int64_t id, std::vector<std::int32_t> times, std::vector<std::int32_t> counts) {
    FlowerRankRecordData record;
    record.UserRoleId = id;
    record.UserName = "p" + std::to_string(id);
    record.RecordTime = std::move(times);
    record.RecordFlowerCount = std::move(counts);
    return record;
}

TEST_F(EventModulesTest, LeaderboardStandingsPlayTheRecordsOutAgainstTheClock) {
    auto* flower = Game::Instance().GetModule<FlowerRankModule>();
    FlowerRankData record;
    record.IsStart = true;
    record.FlowerRankRecordData = Racer(42, {10, 100}, {3, 9});
    flower->SetFlowerRankData(WriteRecordText(record));
    FlowerRankDetailsData rivals;
    rivals.Records = {Racer(7, {}, {}), Racer(8, {50, 100}, {3, 20}), Racer(9, {40}, {3})};
    std::string details;
    // The reply holds the rivals as record texts joined by commas inside one string, so they are
    // joined here by hand.
    for (const auto& rival : rivals.Records) details += (details.empty() ? "" : ",") + WriteRecordText(rival);
    replies = {R"({"Code":0,"Msg":"","FlowerRankDetailsData":")" + details + R"("})"};
    EXPECT_TRUE(flower->GetFlowerRankRecordListData().empty()) << "the first ask only fetches the rivals";
    // The reply arrives while the queue drains. Three rivals and the player's own entry make the
    // four rows.
    ASSERT_TRUE(engine::testing::DrainUntil([&] { return flower->flowerRankRecordListData.size() == 4; }));
    EXPECT_EQ(sent.size(), 1u);
    ASSERT_EQ(flower->flowerRankRecordListData.size(), 4u);

    // 100 seconds into the run: steps at 100 do not count yet.
    record.FlowerRankRecordData = Racer(42, {10, 60}, {3, 5});
    // Changes the own record after the rows were fetched, so the next ask has to take the own
    // entry from this record and not from the fetched rows.
    flower->SetFlowerRankData(WriteRecordText(record));
    const auto& rows = flower->GetFlowerRankRecordListData();
    std::vector<std::int64_t> order;
    for (const auto& row : rows) order.push_back(row.UserRoleId);
    // At 100 seconds the player has 5 flowers from second 60. Racer 8 has 3 from second 50, as the
    // step to 20 at 100 is not reached, and racer 9 has 3 from second 40. Racer 7 has no steps and
    // comes last.
    EXPECT_EQ(order, (std::vector<std::int64_t>{42, 8, 9, 7}))
        << "the own entry is the latest record; of equal counts the later one first; no times stands at 0";
    EXPECT_EQ(rows[0].FlowerCount, 5);
    EXPECT_EQ(rows[3].FlowerCount, 0);
    EXPECT_EQ(flower->getOweFlowerCount(), 5);

    // The reward names a leaderboard row that the tables do not hold, so the claim is refused at
    // once without a request.
    record.ActivityReward = "77";
    flower->SetFlowerRankData(WriteRecordText(record));
    auto refused = flower->GetFlowerRankReward();
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(Rejection(refused), ServerError::GetFlowerRankReward_Error_5) << "no leaderboard row 77";
    EXPECT_EQ(HundredfoldCollectionModule::StreakLabel(3), "x20");
    EXPECT_EQ(HundredfoldCollectionModule::StreakLabel(7), "x100");
    EXPECT_EQ(HundredfoldCollectionModule::StreakLabel(-1), "x100");
}

TEST_F(EventModulesTest, TheLadderRewardLookupReadsTheRowAtTheLevelNumberAsAnIndex) {
    auto* hundredfold = Game::Instance().GetModule<HundredfoldCollectionModule>();
    hundredfold->hundredfoldCollection_Progress.clear();
    for (int level = 1; level <= 3; ++level) {
        auto row = std::make_shared<Conf::Hundredfold_progress>();
        row->LevelId = level;
        // The item id carries the level number, so the result tells which row was read: 1003 can
        // come from the row of level 3 alone.
        row->RewardItem = std::vector<int>{1000 + level, level};
        hundredfold->hundredfoldCollection_Progress.push_back(row);
    }
    struct Case {
        int level;
        int item;
    };
    // Level L reads row index L, the level after it; the last level has no row after it.
    for (const Case& c : {Case{0, 1001}, Case{2, 1003}, Case{3, 0}}) {
        HundredfoldCollectionData record;
        record.HundredfoldCollectionProgressInfo.HundredfoldCollectionProgressLevel = c.level;
        hundredfold->SetHundredfoldCollectionData(WriteRecordText(record));
        const auto reward = hundredfold->GetHundredfoldCollectionProgressJsonData();
        // A level without a reward is compared as item 0.
        EXPECT_EQ(reward ? reward->ItemId : 0, c.item) << c.level;
    }
}

TEST_F(EventModulesTest, TheTreasureKeepsTheSurvivorsBeforeAnEliminationOnlyUntilTheNextRecord) {
    auto* treasure = Game::Instance().GetModule<HundredTreasureModule>();
    // With 100 as the full field, a record of 100 survivors is a run in which nobody is out yet.
    treasure->hundredTreasureMaxCount = 100;
    treasure->hundredTreasureMaxLevel = 5;
    HundredTreasureData record;
    record.ResidualNumber = 100;
    record.IsStart = true;
    treasure->SetHundredTreasureData(WriteRecordText(record));
    // The fall from 100 to 80 is an elimination, so the earlier 100 is kept. Sending the same 80
    // again is no fall, and the old number goes back to 0.
    record.ResidualNumber = 80;
    treasure->SetHundredTreasureData(WriteRecordText(record));
    EXPECT_EQ(treasure->GetHundredTreasureOldResidualNumber(), 100);
    treasure->SetHundredTreasureData(WriteRecordText(record));
    EXPECT_EQ(treasure->GetHundredTreasureOldResidualNumber(), 0);
    // From 80 up to 100 the number rises, which must not be taken for an elimination.
    record.ResidualNumber = 100;
    treasure->SetHundredTreasureData(WriteRecordText(record));
    EXPECT_EQ(treasure->GetHundredTreasureOldResidualNumber(), 0) << "a new run is no elimination";

    // A waiting reward puts the state at 4, but level 4 of 5 is not the last, so the claim is
    // still refused.
    record.ActivityReward = "1";
    record.CurLevel = 4;
    treasure->SetHundredTreasureData(WriteRecordText(record));
    EXPECT_EQ(treasure->GetHundredTreasureState(), 4);
    auto early = treasure->GetHundredTreasureReward();
    ASSERT_TRUE(early.IsRejected());
    EXPECT_EQ(Rejection(early), ServerError::GetHundredTreasureReward_Error_5);
    Clock(kNow + 100);
    EXPECT_TRUE(treasure->HundredTreasureStart().IsRejected()) << "at the end second joining is refused";
    EXPECT_TRUE(sent.empty());
}

// Each entry of steps is the second of the race at which the runner takes one more step, and the
// last entry is the finish.
PlayerCompetitionRecordData Runner(std::int64_t id, std::vector<std::int32_t> steps) {
    PlayerCompetitionRecordData record;
    record.UserRoleId = id;
    record.RecordTime = std::move(steps);
    return record;
}

TEST_F(EventModulesTest, ARivalAtTheFinishReportsTheDefeatAndLongerSavedStandingsAreComparedAsFarAsBothGo) {
    auto* race = Game::Instance().GetModule<PlayerCompetitionModule>();
    // Set by hand, so that the kMoved below is known to come from this record.
    race->animactionState = PlayerCompetitionModule::kNothing;
    PlayerCompetitionData record;
    record.IsStart = true;
    // Puts the race 50 seconds in. The player's steps at 10 and 20 count and the one at 100 does
    // not; rival 7 has the step at 10 and not yet the one at 70.
    record.StartActivityTime = kNow - 50;
    record.PlayerCompetitionRecordData = Runner(42, {10, 20, 100});
    // The player's entry in this list is empty, yet the standings show 2 steps: the own entry is
    // filled from the race record set above.
    race->playerCompetitionRecordListData = {Runner(42, {}), Runner(7, {10, 70}), Runner(8, {})};
    // Standings of an earlier race with more racers than this one.
    race->oldShowPlayerCompetitionRecordListData = std::vector<ShowPlayerCompetitionData>(6);
    race->SetPlayerCompetitionData(WriteRecordText(record));
    ASSERT_EQ(race->showPlayerCompetitionRecordListData.size(), 3u);
    EXPECT_EQ(race->showPlayerCompetitionRecordListData[0].StepCount, 2) << "the player's own steps";
    EXPECT_EQ(race->showPlayerCompetitionRecordListData[1].StepCount, 1) << "step 70 is 20 s away";
    EXPECT_EQ(race->animactionState, PlayerCompetitionModule::kMoved);
    EXPECT_TRUE(sent.empty());

    // Now 66 seconds in. Step 70 is 4 seconds away and already counts as shown, while at 20
    // seconds away it did not. It is rival 7's last step, so the race is lost.
    Clock(kNow + 16);
    replies = {R"({"Code":0,"Msg":""})"};
    // Moving the clock alone changes no standings; this call works them out again and sends the
    // defeat.
    race->SetPlayerCompetitionRecordListData();
    engine::testing::DrainUntil([&] { return race->animactionState == PlayerCompetitionModule::kLost; });
    ASSERT_EQ(sent.size(), 1u) << "a rival whose last step shows has won";
    EXPECT_EQ(sent[0].substr(0, 4), "3454");
    EXPECT_EQ(race->animactionState, PlayerCompetitionModule::kLost);
}

TEST_F(EventModulesTest, TheDailyGiftClaimsOnlyItsFirstDueDayAndStarStepsCrossMilestones) {
    auto* daily = Game::Instance().GetModule<DailyGiftPackModule>();
    DailyGiftPackData days;
    // Days 1 and 2, counted from 0, both stand at 1, but the claim belongs to the first of them.
    // Day 2 is therefore refused, with another error than -1, which is no day at all.
    days.DayStateLsit = {2, 1, 1, 0, 0, 0, 0};
    daily->SetDailyGiftPackData(WriteRecordText(days));
    EXPECT_EQ(Rejection(daily->GetDailyGiftPackReward(-1)), ServerError::GetDailyGiftPackReward_Error_5);
    EXPECT_EQ(Rejection(daily->GetDailyGiftPackReward(2)), ServerError::GetDailyGiftPackReward_Error_6);
    EXPECT_TRUE(sent.empty());

    auto* stars = Game::Instance().GetModule<StarProgressModule>();
    // Builds one row of the progress table: the count needed to finish the level and a single
    // reward item.
    const auto milestone = [](int level, int needed, int reward) {
        auto row = std::make_shared<Conf::Star_progress>();
        row->LevelId = level;
        row->CollectedNum = needed;
        row->RewardItem = std::vector<int>{reward, 1};
        return row;
    };
    stars->starProgressJson = {milestone(1, 10, 101), milestone(2, 20, 102), milestone(3, 30, 103)};
    stars->ClearUpdateInfo();
    // Reads as level 0 with 4 collected, then level 2 with 5. That takes three steps: 4 to 10 with
    // reward 101, on to 20 with reward 102, then up to 5 in the third level with no reward. The
    // count starts again at each level, so the last step ends at 5 and not at 35.
    stars->updateInfo = {0, 4, 2, 5};
    stars->BuildSteps();
    const auto& steps = stars->GetStarProgressTweenInfo();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].StartCount, 4);
    EXPECT_EQ(steps[0].EndCount, 10);
    EXPECT_EQ(steps[0].RewardItemId, 101);
    EXPECT_EQ(steps[1].EndCount, 20);
    EXPECT_EQ(steps[1].RewardItemId, 102);
    EXPECT_EQ(steps[2].EndCount, 5);
    EXPECT_EQ(steps[2].RewardItemId, 0);
    EXPECT_TRUE(stars->IsUpdate());
    stars->ClearUpdateInfo();
    // The same level and count before and after still build one step, so the number of steps does
    // not tell whether there is news; IsUpdate does.
    stars->updateInfo = {1, 5, 1, 5};
    stars->BuildSteps();
    EXPECT_EQ(stars->GetStarProgressTweenInfo().size(), 1u);
    EXPECT_FALSE(stars->IsUpdate()) << "an unchanged count is nothing to show";
}

}  // namespace
}  // namespace Tandu::Game

namespace Tandu::Game {
namespace {

TEST_F(EventModulesTest, LocalBuffsCountDownOneMultiplierAtATimeAndMergeByFactorAndTool) {
    ASSERT_TRUE(PlayBuffManager::instance) << "the shell keeps one from start-up on";
    // The node is held until the test ends, so the second manager exists while the shared instance
    // is compared with it.
    engine::Handle<engine::Node> node = engine::Node::Create("second");
    const PlayBuffManager& second = node->Add<PlayBuffManager>();
    EXPECT_NE(PlayBuffManager::instance.Get(), &second) << "a second manager gives way";
    PlayBuffManager& buffs = *PlayBuffManager::instance;
    // Drops the buffs that the shell may hold already, so the entries and durations below are the
    // test's own.
    buffs.playerBuff = {};
    // The first number is the factor, the second the seconds left: x2 for 3 seconds, then x3 for
    // 30.
    buffs.playerBuff.rewardMultiXS = {std::make_shared<PlayerBuff::TheRewardX>(2, 3),
                                      std::make_shared<PlayerBuff::TheRewardX>(3, 30)};
    auto rocket = std::make_shared<PlayerBuff::TheFree>(PlayerBuff::TheFreeTp::rocketStart, 1);
    PlayerBuff incoming;
    incoming.theFreeS = {rocket};
    incoming.rewardMultiXS = {std::make_shared<PlayerBuff::TheRewardX>(2, 5)};
    // The incoming x2 adds its 5 seconds to the 3 of the entry already there. The rocket has no
    // entry to merge into, so its own object is taken in.
    buffs.AddBuff(incoming);
    ASSERT_EQ(buffs.playerBuff.rewardMultiXS.size(), 2u) << "x2 merges into the x2 entry";
    EXPECT_EQ(buffs.playerBuff.rewardMultiXS[0]->duration, 8);
    // The manager shares the added object, so a change made by the caller afterwards changes the
    // running buff. A caller that reuses an entry after AddBuff has to reckon with that.
    rocket->duration = 2;
    EXPECT_EQ(buffs.GetBuff(PlayerBuff::TheFreeTp::rocketStart)->duration, 2) << "the added entry is the caller's";

    // Eight ticks use up the 8 seconds of x2 while x3 waits untouched. The rocket, with 2 seconds,
    // counts down alongside the multiplier and does not wait for it.
    for (int second = 0; second < 8; ++second) buffs.Tick();
    EXPECT_EQ(buffs.playerBuff.rewardMultiXS[0]->duration, 0) << "a spent entry stays readable a second";
    EXPECT_EQ(buffs.playerBuff.rewardMultiXS[1]->duration, 30) << "only the first multiplier runs";
    EXPECT_FALSE(buffs.HasBuff(PlayerBuff::TheFreeTp::rocketStart));
    // The spent x2 is still in front, so it remains the current factor until the next tick takes
    // it out and x3 moves up.
    EXPECT_EQ(PlayBuffManager::CurrentMultiplier(), buffs.playerBuff.rewardMultiXS[0]->multi);
    buffs.Tick();
    EXPECT_EQ(buffs.playerBuff.rewardMultiXS.front()->multi, 3);
    // With no multiplier left the factor is 1, so a reward multiplied by it stays as it is.
    buffs.playerBuff.rewardMultiXS.clear();
    EXPECT_EQ(PlayBuffManager::CurrentMultiplier(), 1);
}

}  // namespace
}  // namespace Tandu::Game
