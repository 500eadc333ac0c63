/*
 * Drives an in-process server through whole event runs and checks the records, reply codes and
 * coin balances it hands back. The fixture writes its own event tables and restarts the server on
 * them; the tests then move the server's clock into a run, start the event where it has to be
 * joined, play levels and read the outcome from the replies or from a freshly fetched player
 * state. The window arithmetic is also tested directly through WindowAt on tables built in memory.
 * Those tables must match the JSON the server loads, because EnterRun uses them to decide where to
 * put the clock. Refusal codes are read from the reply inside the envelope's data, not from the
 * envelope itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/DailyGiftPackData.h"
#include "shell/net/records/EventMessages.h"
#include "shell/net/records/FlowerRankData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "shell/net/records/HundredfoldCollectionData.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/PlayerCompetitionData.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/StarProgressData.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/EventRivals.h"
#include "standin/server/Events.h"

namespace standin::testing {
namespace {

using P = WebApiProtocol;
using Type = ActivityTimeType;
// Windows, clock moves and the table durations are all in seconds, so one day is 86400.
constexpr std::int64_t kDay = 24 * 60 * 60;

// Counts the coins (item 1) in a reply's shown items. A missing member and a dictionary without
// coins both give 0, so a test expecting 0 covers either form of "nothing granted".
std::int32_t CountOfShown(const std::optional<std::string>& shown) {
    const auto items = ReadRecordMember<ItemDatas>(shown);
    if (!items || !items->ItemDataDic.contains(1)) return 0;
    return items->ItemDataDic.at(1).ItemCount;
}

// The in-memory twin of the Event_time.json written by the fixture, with the same five rows of id,
// type, duration, rest and rotation. Change both together: if they differ, EnterRun computes a
// window the server does not have and the clock lands outside the run.
Tables EventTables() {
    Tables tables;
    // Star progress 3 days and a rest day; flower 2 + 1 and hundredfold 1 hour turn about; treasure 1 day and the
    // race 7 days turn about.
    tables.eventTimes = {{1, 1, 3 * 86400, 86400, 1},
                         {2, 2, 2 * 86400, 86400, 1},
                         {3, 3, 3600, 1800, 2},
                         {4, 4, 86400, 0, 2},
                         {5, 5, 7 * 86400, 0, 1}};
    return tables;
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends, and the text is on disk before the server is started again.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The base fixture already has a server running when this constructor starts, so the constructor
// changes the tables on disk and then replaces both the server and the client. Each helper goes
// through the server's own protocol, apart from EnterRun, which works on the clock.
class Events : public ServerTest {
protected:
    Events() {
        const auto tables = content_.Path() / "tables";
        // Race tracks of three, four and five steps.
        std::ifstream settingsFile(tables / "PublicConfig.json");
        // The file is read to its end before Write truncates the same path, so the existing
        // settings survive.
        std::string settings((std::istreambuf_iterator<char>(settingsFile)), {});
        // The new entry goes in front of the last closing bracket and brings its own leading
        // comma, which needs an array that already holds at least one entry.
        settings.insert(settings.rfind(']'), R"(, {"id": 21, "value": "3,4,5"})");
        Write(tables / "PublicConfig.json", settings);
        Write(tables / "Event_time.json", R"([
          {"ID":1,"EventType":1,"Duration":259200,"CD":86400,"RotateType":1},
          {"ID":2,"EventType":2,"Duration":172800,"CD":86400,"RotateType":1},
          {"ID":3,"EventType":3,"Duration":3600,"CD":1800,"RotateType":2},
          {"ID":4,"EventType":4,"Duration":86400,"CD":0,"RotateType":2},
          {"ID":5,"EventType":5,"Duration":604800,"CD":0,"RotateType":1}])");
        // Rows 7 and 8 differ on purpose for the test of the seventh day: it must pay row 8's 700
        // coins and not row 7's 70.
        Write(tables / "Daily_reward.json", R"([
          {"LevelId":1,"Days":1,"RewardItem":[[1,10]]}, {"LevelId":2,"Days":2,"RewardItem":[[1,20]]},
          {"LevelId":3,"Days":3,"RewardItem":[[1,30]]}, {"LevelId":4,"Days":4,"RewardItem":[[1,40]]},
          {"LevelId":5,"Days":5,"RewardItem":[[1,50]]}, {"LevelId":6,"Days":6,"RewardItem":[[1,60]]},
          {"LevelId":7,"Days":7,"RewardItem":[[1,70]]}, {"LevelId":8,"Days":8,"RewardItem":[[1,700],[6,1]]}])");
        // CollectedNum is the cost of that milestone alone, not a running total: the third row
        // asks for 2 although the second asks for 5.
        Write(tables / "Star_progress.json", R"([
          {"LevelId":1,"CollectedNum":1,"RewardItem":[1,5]}, {"LevelId":2,"CollectedNum":5,"RewardItem":[1,6]},
          {"LevelId":3,"CollectedNum":2,"RewardItem":[1,7]}])");
        // The row id is the final rank. Each of the ten amounts is different, so the coins paid
        // tell which rank the server used.
        Write(tables / "Flower_leaderboard.json", R"([
          {"ID":1,"RewardItem":[1,900]}, {"ID":2,"RewardItem":[1,800]}, {"ID":3,"RewardItem":[1,700]},
          {"ID":4,"RewardItem":[1,600]}, {"ID":5,"RewardItem":[1,500]}, {"ID":6,"RewardItem":[1,400]},
          {"ID":7,"RewardItem":[1,300]}, {"ID":8,"RewardItem":[1,200]}, {"ID":9,"RewardItem":[1,100]},
          {"ID":10,"RewardItem":[1,50]}])");
        Write(tables / "Hundredfold_leaderboard.json", R"([
          {"ID":1,"RewardItem":[1,90]}, {"ID":2,"RewardItem":[1,80]}, {"ID":3,"RewardItem":[1,70]},
          {"ID":4,"RewardItem":[1,60]}, {"ID":5,"RewardItem":[1,50]}, {"ID":6,"RewardItem":[1,40]},
          {"ID":7,"RewardItem":[1,30]}, {"ID":8,"RewardItem":[1,20]}, {"ID":9,"RewardItem":[1,10]},
          {"ID":10,"RewardItem":[1,5]}])");
        Write(tables / "Hundredfold_progress.json", R"([
          {"LevelId":1,"RewardItem":[1,11],"CollectedNum":5}, {"LevelId":2,"RewardItem":[1,22],"CollectedNum":10}])");
        // The ranges fall without overlapping: the least of one row (80) is above the most of the
        // next (70), and so on down to 6 against 4. Whatever number is picked within a row, the
        // field therefore shrinks at each step.
        Write(tables / "Hundred_fight.json", R"([
          {"ID":1,"RemainPeople":[80,90]}, {"ID":2,"RemainPeople":[60,70]}, {"ID":3,"RemainPeople":[42,50]},
          {"ID":4,"RemainPeople":[26,34]}, {"ID":5,"RemainPeople":[14,20]}, {"ID":6,"RemainPeople":[6,10]},
          {"ID":7,"RemainPeople":[1,4]}])");
        Write(tables / "Players_race.json", R"([{"ID":1,"RewardItem":[1,321]}, {"ID":2,"RewardItem":[1,654]}])");
        // The running server is shut down before its successor starts on the same data and content
        // directories, and the restart is what brings the rewritten tables into use.
        server_.reset();
        server_ = StartInProcessServer(data_.Path(), content_.Path());
        // The certificate path and the port belong to the new server, so a client made for the
        // previous one cannot be kept.
        client_ = std::make_unique<HttpsClient>(server_->CertificateFile(),
                                                "https://localhost:" + std::to_string(server_->Ports().business));
    }

    /// Moves the clock into the run of an event, `into` seconds after its start.
    void EnterRun(Type type, std::int64_t into = 60) {
        // ASSERT_TRUE in a helper leaves only the helper. Without a window the failure is
        // recorded, the clock stays where it is and the calling test carries on.
        const auto window = WindowAt(EventTables(), type, ServerNow());
        ASSERT_TRUE(window);
        std::int64_t start = window->start;
        // If the wanted moment has already passed, the next run is used, so the clock is moved
        // forward only. For star progress, with a run starting on day 0 and the clock one hour in,
        // the lookup is at day 3 + 2 = 5, which falls in the run that starts on day 4.
        if (start + into <= ServerNow()) start = WindowAt(EventTables(), type, window->end + 2 * kDay)->start;
        // MoveClock takes a distance and not a target time, so the present server time is
        // subtracted.
        MoveClock(start + into - ServerNow());
    }

    // Asks the server again at each call. Tests rely on this to see settlements and rewards that
    // came about only because the clock moved.
    GetPlayerDataResponse State(const TestPlayer& player) { return ReadReply<GetPlayerDataResponse>(StateOf(player)); }

    // A result is sent straight after its own start, so one call stands for one complete level.
    // The event records that the level changed come back in the same reply, and an event the level
    // did not touch has an empty string there.
    LevelResultResponse Play(const TestPlayer& player, bool win) {
        Call(player, P::DORV_StartLevel, "{}");
        return Operation<LevelResultResponse>(player, P::DORV_LevelResult,
                                              LevelResultRequest{.SId = 1, .IsWin = win, .LevelTime = 30});
    }

    // Reads the balance from the stored player state and not from a reply's shown items, so
    // comparing it before and after a claim proves that the coins were really credited.
    std::int32_t Coins(const TestPlayer& player) {
        const auto items = ReadRecordMember<ItemDatas>(State(player).ItemData);
        return items->ItemDataDic.at(1).ItemCount;
    }
};

TEST(EventWindows, PartnersTakeTurnsAndEveryRunStartsAtMidnightAndRepeats) {
    const Tables tables = EventTables();
    // The origin lies five hours into a day, so a start that falls on midnight cannot simply be
    // the time that was asked for.
    const std::int64_t origin = 20'000 * kDay + 5 * 3600;
    for (auto [first, second] : {std::pair{Type::FlowerRank, Type::HundredfoldCollection},
                                 std::pair{Type::HundredTreasure, Type::PlayerCompetition}}) {
        std::int64_t runsOfFirst = 0;
        std::int64_t lastStart = 0;
        // Samples 40 days in steps of three hours, fine enough to meet each whole-day run several
        // times.
        for (std::int64_t at = origin; at < origin + 40 * kDay; at += 3 * 3600) {
            const auto a = WindowAt(tables, first, at);
            const auto b = WindowAt(tables, second, at);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->start % kDay, 0);
            EXPECT_EQ(b->start % kDay, 0);
            // Never both running, and neither window lies wholly in the past.
            EXPECT_FALSE(a->start <= at && at < a->end && b->start <= at && at < b->end) << at;
            EXPECT_GT(std::max(a->end, b->end), at - kDay);
            // Counts the changes of start time. The first sample always counts, as lastStart
            // begins at 0. Treasure and race together take 1 + 7 = 8 days, so 40 days hold about
            // five rounds, and asking for four leaves room for the phase at the origin.
            if (a->start != lastStart) runsOfFirst += 1, lastStart = a->start;
        }
        EXPECT_GE(runsOfFirst, 4) << "the runs repeat";
    }
    // Star progress runs alone: three days, then a day's rest before the next run.
    const auto run = WindowAt(tables, Type::StarProgress, origin);
    // Three days of run and one of rest make a period of four days, so this asks about the first
    // second of the next run and must already get that run.
    const auto next = WindowAt(tables, Type::StarProgress, run->start + 4 * kDay);
    EXPECT_EQ(run->end - run->start, 3 * kDay);
    EXPECT_EQ(next->start - run->start, 4 * kDay);
    // A type the table lacks has no window.
    Tables empty;
    EXPECT_FALSE(WindowAt(empty, Type::FlowerRank, origin));
}

// A score is a count followed by a time. The count decides first, so 11 at time 1 beats 10 at time
// 50; with equal counts the larger time goes ahead. The flower test ranks its rivals with this
// same function.
TEST(EventWindows, TheTieRuleRanksTheLaterOfEqualCountsFirst) {
    EXPECT_TRUE(events::RanksBefore({10, 50}, {10, 40}));
    EXPECT_FALSE(events::RanksBefore({10, 40}, {10, 50}));
    EXPECT_TRUE(events::RanksBefore({11, 1}, {10, 50}));
}

// The clock is left where it happens to be, since the five entries and their order must not depend
// on which event is running. The window of each must also have some length.
TEST_F(Events, TheTimeTableAlwaysNamesTheFiveEvents) {
    const TestPlayer player = Login("times");
    const auto times = ReadRecordMember<ActivityTimeData>(State(player).ActivityTimeData);
    ASSERT_TRUE(times);
    std::vector<Type> types;
    for (const auto& item : times->ActivityTimeList) {
        types.push_back(item.ActivityTimeId);
        EXPECT_LT(item.StartTime, item.EndTime);
    }
    EXPECT_EQ(types, (std::vector<Type>{Type::StarProgress, Type::FlowerRank, Type::HundredfoldCollection,
                                        Type::HundredTreasure, Type::PlayerCompetition}));
}

TEST_F(Events, TheDailyGiftGivesOneDayADayInACycleOfSeven) {
    TestPlayer player = Login("gift");
    const std::int32_t coins = Coins(player);
    // The index counts from 0, so day 1 of the gift is claim(0). The lambda holds the player by
    // reference and therefore uses the new token after each login in the loop.
    auto claim = [&](std::int32_t index) {
        return Call(player, P::DORV_GetDailyGiftPackReward, engine::ToJson(GetDailyGiftPackRewardRequest{index}));
    };
    EXPECT_EQ(ReadReply<GetDailyGiftPackRewardResponse>(claim(1).Data.value_or("{}")).Code, 6) << "not day 1 yet";
    std::int32_t gained = 0;
    for (std::int32_t day = 0; day < 7; ++day) {
        const auto envelope = claim(day);
        ASSERT_EQ(envelope.Code, 0) << envelope.Msg;
        const auto reply = ReadReply<GetDailyGiftPackRewardResponse>(envelope.Data.value_or("{}"));
        ASSERT_EQ(reply.Code, 0) << day;
        const auto gift = ReadRecordMember<DailyGiftPackData>(reply.DailyGiftPackData);
        ASSERT_TRUE(gift) << reply.DailyGiftPackData.value_or("none");
        EXPECT_EQ(gift->DayStateLsit[day], 2);
        // A second claim the same day finds nothing open.
        EXPECT_EQ(ReadReply<GetDailyGiftPackRewardResponse>(claim(day + 1).Data.value_or("{}")).Code, 5);
        // The first six days pay 10 to 60 coins, 210 in all, and the seventh pays 700, so the
        // balance must have grown by 910.
        gained += day < 6 ? 10 * (day + 1) : 700;
        MoveClock(kDay);
        // A day outlasts the login token.
        player = Login("gift");
    }
    EXPECT_EQ(Coins(player), coins + gained) << "the big day pays the bundle the panel shows";
    // After the seventh day the cycle starts again at the first.
    const auto gift = ReadRecordMember<DailyGiftPackData>(State(player).DailyGiftPackData);
    // A claimed day showed state 2 above; here 1 marks the day that can be claimed now and 0 those
    // still to come. The last pass of the loop moved the clock on to the day after the seventh
    // claim, which is why the first day is open again.
    EXPECT_EQ(gift->DayStateLsit, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_GT(gift->FirstGetSevenRewardTime, 0);
}

TEST_F(Events, StarsComeOnlyFromAWonLevelAndCarryOverMilestones) {
    EnterRun(Type::StarProgress);
    const TestPlayer player = Login("stars");
    auto add = [&](std::int32_t count) {
        return ReplyOf<StarProgressData::UpdateStarProgressResponse>(
            player, P::DORV_UpdateStarProgress, engine::ToJson(StarProgressData::UpdateStarProgressRequest{count}));
    };
    EXPECT_EQ(add(1).Code, 3) << "no level was won";
    Play(player, true);
    // A refused amount does not use up the win: the 4 stars claimed next are still accepted for
    // the same level.
    EXPECT_EQ(add(5).Code, 3) << "more than a level drops";
    const auto reply = add(4);
    ASSERT_EQ(reply.Code, 0);
    // 4 stars: 1 completes the first milestone, 3 go towards the second.
    const auto stars = ReadRecordMember<StarProgressData>(reply.StarProgressData);
    EXPECT_EQ(stars->StarLevel, 1);
    EXPECT_EQ(stars->StarCount, 3);
    EXPECT_EQ(CountOfShown(reply.ShowItemData), 5);
    EXPECT_EQ(add(1).Code, 3) << "the level's stars are spent";
    Play(player, true);
    // The 3 stars left over and these 4 make 7. The second milestone takes 5 and the third takes
    // the remaining 2, so one request completes two milestones.
    const auto more = add(4);
    EXPECT_EQ(ReadRecordMember<StarProgressData>(more.StarProgressData)->StarLevel, 3);
    Play(player, true);
    // The level just won would allow a star, so code 2 instead of 3 shows that the finished track
    // is the reason for the refusal.
    EXPECT_EQ(add(1).Code, 2) << "every milestone is reached";
}

TEST_F(Events, StarsWonBetweenStarRunsCountForNothing) {
    // The rest day after a run.
    const auto run = WindowAt(EventTables(), Type::StarProgress, ServerNow());
    // Star runs last three days, so an hour beyond that is inside the day of rest.
    MoveClock(run->start + 3 * kDay + 3600 - ServerNow());
    const TestPlayer player = Login("resting");
    Play(player, true);
    const auto reply = ReplyOf<StarProgressData::UpdateStarProgressResponse>(
        player, P::DORV_UpdateStarProgress, engine::ToJson(StarProgressData::UpdateStarProgressRequest{2}));
    // Outside a run the request succeeds and grants nothing, unlike the code 3 given during a run
    // when no level was won.
    EXPECT_EQ(reply.Code, 0);
    EXPECT_EQ(reply.RewardStarCount, 0);
    EXPECT_EQ(ReadRecordMember<StarProgressData>(State(player).StarProgressData)->StarCount, 0);
}

TEST_F(Events, AFlowerRunScoresWinsSettlesByTheTieRuleAndPaysOnce) {
    EnterRun(Type::FlowerRank);
    TestPlayer player = Login("flowers");
    EXPECT_EQ(ReplyOf<GetFlowerRankDetailsResponse>(player, P::DORV_GetFlowerRankDetails, R"({"SId":1})").Code, 4)
        << "not joined";
    const auto start = Operation<FlowerRankStartResponse>(player, P::DORV_FlowerRankStart, FlowerRankStartRequest{});
    const auto joined = ReadRecordMember<FlowerRankData>(start.FlowerRankData);
    ASSERT_TRUE(joined && joined->IsStart);
    EXPECT_EQ(joined->FlowerRankAIItemList.size(), 9u);
    // The rivals are the same at every request, and their counts only rise.
    const auto first = Operation<GetFlowerRankDetailsResponse>(player, P::DORV_GetFlowerRankDetails, ServerIdRequest{});
    MoveClock(3600);
    const auto again = Operation<GetFlowerRankDetailsResponse>(player, P::DORV_GetFlowerRankDetails, ServerIdRequest{});
    // The two replies are an hour apart and equal as text, so the details hold the rivals' whole
    // schedule for the run and not just what they have scored so far.
    EXPECT_EQ(first.FlowerRankDetailsData, again.FlowerRankDetailsData);
    const auto rivals = ReadRecordMember<FlowerRankDetailsData>(first.FlowerRankDetailsData);
    ASSERT_EQ(rivals->Records.size(), 9u);
    for (const auto& rival : rivals->Records) {
        EXPECT_FALSE(rival.UserName.empty());
        EXPECT_TRUE(std::is_sorted(rival.RecordTime.begin(), rival.RecordTime.end()));
        EXPECT_TRUE(std::is_sorted(rival.RecordFlowerCount.begin(), rival.RecordFlowerCount.end()));
    }
    const auto won = Play(player, true);
    const auto scored = ReadRecordMember<FlowerRankData>(won.FlowerRankData);
    ASSERT_TRUE(scored);
    EXPECT_EQ(scored->FlowerRankRecordData.RecordFlowerCount, (std::vector<std::int32_t>{10}));
    // The member is still present after a loss but holds an empty string, so it must not be parsed
    // as a record.
    EXPECT_TRUE(Play(player, false).FlowerRankData->empty()) << "a loss scores nothing";

    // The end: the rank counts the rivals ahead by the game's own order, and its reward is paid once.
    MoveClock(3 * kDay);
    player = Login("flowers");
    const auto settled = ReadRecordMember<FlowerRankData>(State(player).FlowerRankData);
    std::int32_t rank = 1;
    for (const auto& rival : rivals->Records) {
        const events::Score mine{10, scored->FlowerRankRecordData.RecordTime.back()};
        // The last entry of each rival's schedule is its final score. The rank starts at 1 and
        // goes up by one for each rival ahead, which gives 1 to 10 with nine rivals.
        if (events::RanksBefore({rival.RecordFlowerCount.back(), rival.RecordTime.back()}, mine)) rank += 1;
    }
    EXPECT_EQ(settled->ActivityReward, std::to_string(rank));
    const std::int32_t coins = Coins(player);
    EXPECT_EQ(Call(player, P::DORV_GetFlowerRankReward, "{}").Code, 0);
    // This formula repeats the reward table: rank 1 gives 1000 - 100 = 900 and rank 9 gives 100,
    // while rank 10 breaks the pattern with 50.
    EXPECT_EQ(Coins(player), coins + (rank < 10 ? 1000 - 100 * rank : 50));
    EXPECT_EQ(ReplyOf<GetFlowerRankRewardResponse>(player, P::DORV_GetFlowerRankReward, "{}").Code, 4);
}

TEST_F(Events, HundredfoldWinsMultiplyByTheStreakAndTheLadderPaysEveryLevelOnce) {
    EnterRun(Type::HundredfoldCollection);
    const TestPlayer player = Login("streak");
    Operation<HundredfoldCollectionStartResponse>(player, P::DORV_HundredfoldCollectionStart,
                                                  HundredfoldCollectionStartRequest{});
    HundredfoldCollectionData record;
    std::vector<std::string> gained;
    for (bool win : {true, true, true, false, true}) {
        const auto result = Play(player, win);
        gained.push_back(result.ActivityDataChangeString.value_or("?"));
        // A loss returns no record, so the one from the last win is kept. The clock does not move
        // in this loop, which keeps all five levels within the run's single hour.
        if (!result.HundredfoldCollectionData->empty())
            record = *ReadRecordMember<HundredfoldCollectionData>(result.HundredfoldCollectionData);
    }
    EXPECT_EQ(gained, (std::vector<std::string>{"3,1", "3,5", "3,10", "", "3,1"}))
        << "each win tells the points it gained, for the reward show";
    // x1, x5, x10, a loss that ends the streak, then x1 again.
    EXPECT_EQ(record.HundredfoldCollectionRecordData.RecordHundredfoldCollectionCount,
              (std::vector<std::int32_t>{1, 6, 16, 17}));
    EXPECT_EQ(record.HundredfoldCollectionWinningStreakCount, 1);
    const auto& ladder = record.HundredfoldCollectionProgressInfo;
    // The ladder asks for 5 and then 10 points. After two wins the 6 points fill the first level
    // and leave 1; the third win makes 11, which fills the second, and the surplus is dropped, as
    // is the point of the last win.
    EXPECT_EQ(ladder.HundredfoldCollectionProgressLevel, 2);
    EXPECT_EQ(ladder.HundredfoldCollectionProgress, 10) << "the last level fills and stays full";
    EXPECT_EQ(ladder.HundredfoldCollectionRewardProgressLevel, 1);

    const std::int32_t coins = Coins(player);
    const auto claimed = Operation<GetHundredfoldCollectionProgressRewardResponse>(
        player, P::DORV_GetHundredfoldCollectionProgressReward, GetHundredfoldCollectionProgressRewardRequest{});
    // One claim pays each level completed since the last one, here both together.
    EXPECT_EQ(CountOfShown(claimed.ShowItemData), 11 + 22) << "the last level's reward too";
    EXPECT_EQ(Coins(player), coins + 33);
    EXPECT_EQ(ReplyOf<GetHundredfoldCollectionProgressRewardResponse>(
                  player, P::DORV_GetHundredfoldCollectionProgressReward, "{}")
                  .Code,
              4);
    Play(player, true);
    EXPECT_EQ(ReplyOf<GetHundredfoldCollectionProgressRewardResponse>(
                  player, P::DORV_GetHundredfoldCollectionProgressReward, "{}")
                  .Code,
              4)
        << "a full ladder pays nothing more";
}

TEST_F(Events, HundredfoldProgressWithinALevelIsAcknowledgedWithNothingGranted) {
    EnterRun(Type::HundredfoldCollection);
    const TestPlayer player = Login("within");
    Operation<HundredfoldCollectionStartResponse>(player, P::DORV_HundredfoldCollectionStart,
                                                  HundredfoldCollectionStartRequest{});
    Play(player, true);
    const std::int32_t coins = Coins(player);
    // A single point is short of the 5 the first level asks for. Operation still has to succeed,
    // in contrast to the code 4 that a fully claimed ladder gives.
    const auto seen = Operation<GetHundredfoldCollectionProgressRewardResponse>(
        player, P::DORV_GetHundredfoldCollectionProgressReward, GetHundredfoldCollectionProgressRewardRequest{});
    EXPECT_EQ(CountOfShown(seen.ShowItemData), 0);
    EXPECT_EQ(Coins(player), coins);
    const auto record = *ReadRecordMember<HundredfoldCollectionData>(seen.HundredfoldCollectionData);
    EXPECT_EQ(record.HundredfoldCollectionProgressInfo.HundredfoldCollectionRewardProgressLevel, 0)
        << "the panel's look is acknowledged, so it does not claim again at every opening";
    EXPECT_EQ(record.HundredfoldCollectionProgressInfo.HundredfoldCollectionProgress, 1);
}

TEST_F(Events, APartnersRewardIsHeldBackUntilTheFirstIsClaimed) {
    EnterRun(Type::FlowerRank);
    TestPlayer player = Login("partners");
    // Joining is enough to be ranked and get a reward at the end; no level is won here.
    Operation<FlowerRankStartResponse>(player, P::DORV_FlowerRankStart, FlowerRankStartRequest{});
    // The flower run ends with its reward left waiting; the hundredfold run comes next.
    EnterRun(Type::HundredfoldCollection);
    player = Login("partners");
    ASSERT_FALSE(ReadRecordMember<FlowerRankData>(State(player).FlowerRankData)->ActivityReward.empty());
    Operation<HundredfoldCollectionStartResponse>(player, P::DORV_HundredfoldCollectionStart,
                                                  HundredfoldCollectionStartRequest{});
    Play(player, true);
    // The hundredfold run lasts one hour, so after two it is over and its own reward is due.
    MoveClock(2 * 3600);
    player = Login("partners");
    EXPECT_TRUE(
        ReadRecordMember<HundredfoldCollectionData>(State(player).HundredfoldCollectionData)->ActivityReward.empty())
        << "held back";
    EXPECT_EQ(Call(player, P::DORV_GetFlowerRankReward, "{}").Code, 0);
    EXPECT_FALSE(
        ReadRecordMember<HundredfoldCollectionData>(State(player).HundredfoldCollectionData)->ActivityReward.empty())
        << "comes forward";
    EXPECT_TRUE(ReadRecordMember<FlowerRankData>(State(player).FlowerRankData)->ActivityReward.empty());
}

TEST_F(Events, TheTreasureClimbThinsTheFieldAtEveryStepAndPaysTheSurvivorsShare) {
    EnterRun(Type::HundredTreasure);
    const TestPlayer player = Login("climber");
    const auto start =
        Operation<HundredTreasureStartResponse>(player, P::DORV_HundredTreasureStart, HundredTreasureStartRequest{});
    auto record = *ReadRecordMember<HundredTreasureData>(start.HundredTreasureData);
    EXPECT_EQ(record.ResidualNumber, 100);
    for (std::int32_t level = 1; level <= 7; ++level) {
        const auto next = *ReadRecordMember<HundredTreasureData>(Play(player, true).HundredTreasureData);
        EXPECT_EQ(next.CurLevel, level);
        EXPECT_LT(next.ResidualNumber, record.ResidualNumber);
        // The list does not shrink with the field: it keeps at least 14 entries even when the last
        // step leaves 1 to 4 survivors.
        EXPECT_GE(next.HundredTreasureAIList.size(), 14u);
        EXPECT_NE(next.HundredTreasureAIList, record.HundredTreasureAIList) << "the survivors change";
        record = next;
    }
    ASSERT_FALSE(record.ActivityReward.empty());
    const std::int32_t coins = Coins(player);
    const auto reward = Operation<GetHundredTreasureRewardResponse>(player, P::DORV_GetHundredTreasureReward,
                                                                    GetHundredTreasureRewardRequest{});
    // The survivors share 1000 coins by integer division, so 3 of them get 333 each and the
    // remainder is not paid.
    EXPECT_EQ(Coins(player), coins + 1000 / record.ResidualNumber);
    EXPECT_EQ(CountOfShown(reward.ShowItemData), 1000 / record.ResidualNumber);
    EXPECT_EQ(ReplyOf<GetHundredTreasureRewardResponse>(player, P::DORV_GetHundredTreasureReward, "{}").Code, 4)
        << "paid once";
}

TEST_F(Events, ALossEliminatesFromTheTreasure) {
    EnterRun(Type::HundredTreasure);
    const TestPlayer player = Login("fallen");
    Operation<HundredTreasureStartResponse>(player, P::DORV_HundredTreasureStart, HundredTreasureStartRequest{});
    const auto before = *ReadRecordMember<HundredTreasureData>(Play(player, true).HundredTreasureData);
    const auto lost = *ReadRecordMember<HundredTreasureData>(Play(player, false).HundredTreasureData);
    EXPECT_TRUE(lost.IsEnd);
    EXPECT_FALSE(lost.IsStart);
    // The field climbs on without the player, so that the climb can show the player's fall.
    EXPECT_EQ(lost.CurLevel, before.CurLevel + 1);
    EXPECT_LT(lost.ResidualNumber, before.ResidualNumber);
    EXPECT_TRUE(lost.ActivityReward.empty());
    EXPECT_TRUE(Play(player, true).HundredTreasureData->empty()) << "no more climbing";
}

TEST_F(Events, TheRaceKeepsAFarStepUntilTheFinishAndADefeatCanBeReportedAgain) {
    EnterRun(Type::PlayerCompetition);
    TestPlayer player = Login("racer");
    const auto start = Operation<PlayerCompetitionStartResponse>(player, P::DORV_PlayerCompetitionStart,
                                                                 PlayerCompetitionStartRequest{});
    const auto joined = *ReadRecordMember<PlayerCompetitionData>(start.PlayerCompetitionData);
    // An unfinished race ends its list of times with kFarFuture in place of the step still ahead.
    // Each win puts a real time before it, so one win makes two entries.
    EXPECT_EQ(joined.PlayerCompetitionRecordData.RecordTime, (std::vector<std::int32_t>{events::kFarFuture}));
    // The first track has three steps, the first number of the setting "3,4,5" added by the
    // fixture.
    EXPECT_EQ(joined.PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount, 3);
    MoveClock(30);
    const auto stepped = *ReadRecordMember<PlayerCompetitionData>(Play(player, true).PlayerCompetitionData);
    ASSERT_EQ(stepped.PlayerCompetitionRecordData.RecordTime.size(), 2u);
    EXPECT_EQ(stepped.PlayerCompetitionRecordData.RecordTime.back(), events::kFarFuture);

    const auto details = Operation<GetPlayerCompetitionDetailsResponse>(player, P::DORV_GetPlayerCompetitionDetails,
                                                                        GetPlayerCompetitionDetailsRequest{});
    const auto racers = *ReadRecordMember<PlayerCompetitionDetailsData>(details.PlayerCompetitionDetailsData);
    ASSERT_EQ(racers.Records.size(), 4u);
    std::int32_t firstFinish = events::kFarFuture;
    for (const auto& racer : racers.Records) {
        EXPECT_EQ(racer.RecordTime.size(), 3u) << "a full schedule";
        // A rival's last time is its finish, so the smallest of these is the earliest moment at
        // which the player can have lost.
        firstFinish = std::min(firstFinish, racer.RecordTime.back());
    }
    auto fail = [&] {
        return ReplyOf<PlayerCompetitionActivityFailResponse>(player, P::DORV_PlayerCompetitionActivityFail,
                                                              R"({"SId":1})");
    };
    EXPECT_EQ(fail().Code, 5) << "nobody has finished";
    // Within the five seconds the game shows early, the rival has won.
    MoveClock(joined.StartActivityTime + firstFinish - 3 - ServerNow());
    player = Login("racer");
    const auto lost = fail();
    ASSERT_EQ(lost.Code, 0);
    const auto after = *ReadRecordMember<PlayerCompetitionData>(lost.PlayerCompetitionData);
    EXPECT_FALSE(after.IsStart);
    EXPECT_FALSE(after.IsEnd);
    EXPECT_EQ(fail().Code, 0) << "a repeated report is answered alike";
}

TEST_F(Events, FinishingTheRaceFirstPaysItsTrackAndMovesToTheNext) {
    EnterRun(Type::PlayerCompetition);
    const TestPlayer player = Login("winner");
    Operation<PlayerCompetitionStartResponse>(player, P::DORV_PlayerCompetitionStart, PlayerCompetitionStartRequest{});
    PlayerCompetitionData record;
    for (int step = 0; step < 3; ++step) {
        // Each step takes a minute, so the player finishes about three minutes after joining and
        // has to be ahead of the four rivals for the reward to appear.
        MoveClock(60);
        const auto result = Play(player, true);
        ASSERT_TRUE(result.PlayerCompetitionData) << step << " " << result.Code << result.Msg;
        ASSERT_FALSE(result.PlayerCompetitionData->empty()) << step;
        record = *ReadRecordMember<PlayerCompetitionData>(result.PlayerCompetitionData);
    }
    EXPECT_EQ(record.ActivityReward, "1");
    EXPECT_EQ(record.PlayerCompetitionRecordData.RecordTime.size(), 3u) << "no far step once finished";
    // After finishing, the player can no longer report a defeat; the code is the same 5 as when no
    // rival had finished.
    EXPECT_EQ(
        ReplyOf<PlayerCompetitionActivityFailResponse>(player, P::DORV_PlayerCompetitionActivityFail, R"({"SId":1})")
            .Code,
        5);
    const std::int32_t coins = Coins(player);
    const auto reward = Operation<GetPlayerCompetitionRewardResponse>(player, P::DORV_GetPlayerCompetitionReward,
                                                                      GetPlayerCompetitionRewardRequest{});
    // 321 is row 1 of Players_race.json; row 2 would have paid 654.
    EXPECT_EQ(Coins(player), coins + 321);
    const auto next = *ReadRecordMember<PlayerCompetitionData>(reward.PlayerCompetitionData);
    // Claiming the reward moves the player to the next stage but does not start it, so the next
    // track has to be joined anew.
    EXPECT_EQ(next.PlayerCompetitionProgressInfo.PlayerCompetitionStage, 1);
    EXPECT_FALSE(next.IsStart);
}

}  // namespace
}  // namespace standin::testing
