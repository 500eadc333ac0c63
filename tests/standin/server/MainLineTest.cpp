/*
 * Plays the level loop against the server as the game would: log in, start a level, report its
 * result, buy or use items, and wait for power to return. Start and Result wrap the two central
 * operations, and the records in each reply are parsed to follow coins, power, streaks and
 * unlocks. Refusals go through Call, so that the raw reply and its code can be examined. A result
 * needs a start before it, which is why nearly every scenario alternates the two. The expected
 * numbers rest on the fixture's test content.
 */
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "shell/net/records/CodexData.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/LimitTimeItemUseData.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/RoleData.h"
#include "shell/net/records/RoleMessages.h"
#include "shell/net/records/SystemUnlockData.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/Store.h"

namespace standin::testing {
namespace {

using P = WebApiProtocol;

// A missing record becomes a default LevelData, so a test fails on its expectation and not by
// dereferencing an empty optional.
LevelData LevelOf(const std::optional<std::string>& text) {
    return ReadRecordMember<LevelData>(text).value_or(LevelData{});
}

class MainLine : public ServerTest {
protected:
    StartLevelResponse Start(const TestPlayer& player, std::vector<std::int32_t> items = {}) {
        return Operation<StartLevelResponse>(player, P::DORV_StartLevel, StartLevelRequest{.StartUseItems = items});
    }
    // The level time is fixed at 40. The tests vary only the win, the number of models and whether
    // the dropped card was picked up.
    LevelResultResponse Result(const TestPlayer& player, bool win, std::int32_t models = 0, bool card = false) {
        return Operation<LevelResultResponse>(
            player, P::DORV_LevelResult,
            LevelResultRequest{.SId = 1, .IsWin = win, .LevelTime = 40, .ModleCount = models, .IsGetCard = card});
    }
};

TEST_F(MainLine, ANewPlayerGetsEveryRecordTheGameReadsWithTheStarterItems) {
    const TestPlayer player = Login("newcomer");
    EXPECT_EQ(player.login.NewFlag, 1);
    const auto state = ReadReply<GetPlayerDataResponse>(StateOf(player));
    // Every one of the seventeen texts is there and reads back by the game's own rules.
    for (const auto* text :
         {&state.ActivityTimeData, &state.CodexData, &state.DailyGiftPackData, &state.FlowerRankData,
          &state.HundredfoldCollectionData, &state.HundredTreasureData, &state.ItemData, &state.LevelData,
          &state.LimitTimeItemUseData, &state.MallData, &state.OperationPackageData, &state.PlayerCompetitionData,
          &state.RoleData, &state.StarProgressData, &state.SystemUnlockData, &state.GooseLevelData,
          &state.PublicData}) {
        EXPECT_TRUE(text->has_value());
    }
    // Being present is not enough for these texts: one that cannot be parsed into its record would
    // throw here.
    EXPECT_NO_THROW(ReadRecordMember<CodexData>(state.CodexData));
    EXPECT_NO_THROW(ReadRecordMember<SystemUnlockData>(state.SystemUnlockData));
    // The starting stock that the other tests count from: 100 coins (item 1), 8 power (item 2) and
    // one rocket (item 4).
    EXPECT_EQ(CountOf(state.ItemData, 1), 100);
    EXPECT_EQ(CountOf(state.ItemData, 2), 8);
    EXPECT_EQ(CountOf(state.ItemData, 4), 1);
    EXPECT_EQ(LevelOf(state.LevelData).CurLevel, 1);
    const RoleData role = *ReadRecordMember<RoleData>(state.RoleData);
    EXPECT_EQ(role.AllAvatar, std::vector<std::int32_t>{1});
    EXPECT_EQ(role.NickName, player.login.RoleName);
    // The flag belongs to the first login alone; the same account logging in again is no longer
    // new.
    EXPECT_EQ(Login("newcomer").login.NewFlag, 0);
}

TEST_F(MainLine, AStartSpendsPowerAndItemsAndAWinPaysAndMovesOn) {
    const TestPlayer player = Login("winner");
    // One start costs one power, 8 to 7, and takes the chosen rocket, 1 to 0. The reply also names
    // the card that can drop in this level, 701.
    const StartLevelResponse start = Start(player, {4});
    EXPECT_EQ(CountOf(start.ItemData, 2), 7);
    EXPECT_EQ(CountOf(start.ItemData, 4), 0);
    EXPECT_EQ(LevelOf(start.LevelData).CurDropCard, 701);

    const LevelResultResponse result = Result(player, true, 5, true);
    const LevelData level = LevelOf(result.LevelData);
    EXPECT_EQ(level.CurLevel, 2);
    EXPECT_EQ(level.WinsStreaksCount, 1);
    EXPECT_EQ(level.OnePassCount, 1);
    // 100 coins from the start, 30 for the win and 2 for each of the 5 models make 140.
    EXPECT_EQ(CountOf(result.ItemData, 1), 100 + 30 + 5 * 2);
    // The card collected is the one the start announced as CurDropCard; the result request only
    // says that it was picked up.
    EXPECT_EQ(ReadRecordMember<CodexData>(result.CodexData)->CodexCardDic.at(701), 1);
    // Level 2 opens function 1.
    EXPECT_TRUE(ReadRecordMember<SystemUnlockData>(result.SystemUnlockData)->SystemUnlockList.at(0).IsUnlock);
}

TEST_F(MainLine, OneResultCountsForEachStart) {
    const TestPlayer player = Login("replayer");
    // No level has been started yet, so there is nothing this result could belong to and it gets
    // code 3.
    const WebResponseData early = Call(player, P::DORV_LevelResult, R"({"SId":1,"IsWin":true})");
    EXPECT_EQ(ReadReply<LevelResultResponse>(*early.Data).Code, 3);
    Start(player);
    const std::string result = R"({"SId":1,"IsWin":true,"LevelTime":3,"ModleCount":0,"IsGetCard":false})";
    EXPECT_EQ(ReadReply<LevelResultResponse>(*Call(player, P::DORV_LevelResult, result).Data).Code, 0);
    // Taken after the accepted result, so the comparison shows that sending the very same result
    // again pays nothing and moves no level.
    const std::string before = StateOf(player);
    EXPECT_EQ(ReadReply<LevelResultResponse>(*Call(player, P::DORV_LevelResult, result).Data).Code, 3);
    EXPECT_EQ(StateOf(player), before);
}

TEST_F(MainLine, ARetryAndALossEndTheStreakAndTheLastLevelStays) {
    const TestPlayer player = Login("streaker");
    Start(player);
    Result(player, true);
    Start(player);
    // Two wins in a row have brought the player from level 1 to level 3, the last one in the
    // content. The remaining wins in this test are all on level 3.
    EXPECT_EQ(LevelOf(Result(player, true).LevelData).WinsStreaksCount, 2);
    Start(player);
    // A second start without a result is a retry.
    EXPECT_EQ(LevelOf(Start(player).LevelData).WinsStreaksCount, 0);
    // The streak was cleared by the retry, so this win counts as the first of a new one. The level
    // stays at 3 because no further one exists.
    const LevelData last = LevelOf(Result(player, true).LevelData);
    EXPECT_EQ(last.CurLevel, 3);
    EXPECT_EQ(last.WinsStreaksCount, 1);
    Start(player);
    const LevelData lost = LevelOf(Result(player, false).LevelData);
    EXPECT_TRUE(lost.IsFail);
    EXPECT_EQ(lost.WinsStreaksCount, 0);
    Start(player);
    // Four levels have been won by now but only three count as first attempts. The one left out is
    // the win after the loss; the win after the plain restart is still counted.
    const LevelData after = LevelOf(Result(player, true).LevelData);
    EXPECT_EQ(after.CurLevel, 3) << "past the last level the player stays on a level that has a row";
    EXPECT_EQ(after.OnePassCount, 3) << "a level won after a loss is no first-attempt win";
}

TEST_F(MainLine, ARevivePurchaseRaisesBothCountsAndFollowsTheReviveRule) {
    const TestPlayer player = Login("reviver");
    Start(player);
    // The two revive items have to be bought in order: 48 is refused with code 4 while no revive
    // has been made in this level.
    const auto wrongForm = Call(player, P::DORV_LevelBuy, R"({"LevelItemId":48})");
    EXPECT_EQ(ReadReply<LevelBuyResponse>(*wrongForm.Data).Code, 4);
    const auto first = Operation<LevelBuyResponse>(player, P::DORV_LevelBuy, LevelBuyRequest{.LevelItemId = 47});
    EXPECT_EQ(LevelOf(first.LevelData).ReviveCount, 1);
    EXPECT_EQ(LevelOf(first.LevelData).ClearCount, 1);
    // The first revive costs 40 of the 100 coins, and the second, item 48, takes the remaining 60.
    EXPECT_EQ(CountOf(first.ItemData, 1), 60);
    EXPECT_EQ(CountOf(first.ItemData, 47), 0) << "a revive is spent as it is bought";
    // Once the first revive has been made, item 47 is refused with the same code 4 and only 48 is
    // accepted.
    const auto again = Call(player, P::DORV_LevelBuy, R"({"LevelItemId":47})");
    EXPECT_EQ(ReadReply<LevelBuyResponse>(*again.Data).Code, 4);
    const auto later = Operation<LevelBuyResponse>(player, P::DORV_LevelBuy, LevelBuyRequest{.LevelItemId = 48});
    EXPECT_EQ(LevelOf(later.LevelData).ReviveCount, 2);
    EXPECT_EQ(CountOf(later.ItemData, 1), 0);
    EXPECT_EQ(LevelOf(Result(player, true).LevelData).OnePassCount, 0) << "a revived win is no first-attempt win";
}

TEST_F(MainLine, WhatCannotBePaidForIsRefusedAndChangesNothing) {
    const TestPlayer player = Login("pauper");
    const std::string before = StateOf(player);
    struct Case {
        std::int32_t protocol;
        const char* data;
        std::int32_t code;
    };
    // Code 5 means the player does not have enough of what is asked for, code 3 that the item is
    // not offered for that use. The doubled rocket shows that the amounts within one request are
    // added up before they are compared with the stock.
    const Case cases[] = {
        {P::DORV_LevelBuy, R"({"LevelItemId":2})", 5},          // 500 coins for power, 100 held
        {P::DORV_LevelBuy, R"({"LevelItemId":99})", 3},         // not in the coin shop
        {P::DORV_LevelUseItem, R"({"ItemIds":[6]})", 5},        // not held
        {P::DORV_LevelUseItem, R"({"ItemIds":[4,4]})", 5},      // one held, two used
        {P::DORV_StartLevel, R"({"StartUseItems":[5]})", 5},    // a start item not held
        {P::DORV_StartLevel, R"({"StartUseItems":[6]})", 3},    // no start item
        {P::DORV_StartLevel, R"({"StartUseItems":[4,4]})", 5},  // twice the one held
    };
    for (const Case& c : cases) {
        const WebResponseData reply = Call(player, c.protocol, c.data);
        // The envelope reports success even for a refused operation. The refusal stands in the
        // Code of the inner reply, which is read here through a type that all these replies can be
        // parsed as.
        ASSERT_EQ(reply.Code, 0) << reply.Msg;
        EXPECT_EQ(ReadReply<BaseMsgBodyResponse>(*reply.Data).Code, c.code) << c.data;
    }
    // One comparison covers all the cases at once, so the refused starts must not have taken any
    // power either.
    EXPECT_EQ(StateOf(player), before);
    // With its power spent, the player cannot start.
    for (int i = 0; i < 8; ++i) Start(player);
    // Eight starts have used up the eight power a new player holds, although none of them was
    // followed by a result, so a ninth gets code 5.
    const auto noPower = Call(player, P::DORV_StartLevel, R"({"StartUseItems":[]})");
    EXPECT_EQ(ReadReply<StartLevelResponse>(*noPower.Data).Code, 5);
}

TEST_F(MainLine, RunningBuffsMakePowerAndTheirStartItemsFree) {
    const TestPlayer player = Login("buffed");
    LimitTimeItemUseData buffs;
    // Each buff is written with its end, its type and its start. The first two run for another 600
    // seconds, while the third ends at this very moment and must already count as over.
    const std::int64_t now = ServerNow();
    buffs.LimitTimeItemUseInfoDic[LimitTimeItemType::Power] = {now + 600, LimitTimeItemType::Power, now};
    buffs.LimitTimeItemUseInfoDic[LimitTimeItemType::Rocket] = {now + 600, LimitTimeItemType::Rocket, now};
    // An extra-time buff that has run out.
    buffs.LimitTimeItemUseInfoDic[LimitTimeItemType::ExtraTime] = {now, LimitTimeItemType::ExtraTime, now - 600};
    {
        // A second connection, as another process would open one: the store is shared through its file.
        Store store(data_.Path() / "server.sqlite");
        store.InTransaction(
            [&] { store.PutRecord(std::stoll(*player.login.Uid), "LimitTimeItemUseData", WriteRecordText(buffs)); });
    }
    // The player holds a single rocket, so asking for two would fail with code 5 if the running
    // buff did not cover them.
    const StartLevelResponse twoRockets = Start(player, {4, 4});
    EXPECT_EQ(twoRockets.Code, 0);
    EXPECT_EQ(CountOf(twoRockets.ItemData, 2), 8) << "no power taken";
    EXPECT_EQ(CountOf(twoRockets.ItemData, 4), 1) << "no rocket taken";
    const auto extraTime = Call(player, P::DORV_StartLevel, R"({"StartUseItems":[5]})");
    EXPECT_EQ(ReadReply<StartLevelResponse>(*extraTime.Data).Code, 5) << "the run-out buff frees nothing";
}

TEST_F(MainLine, PowerComesBackWithTheServerClock) {
    const TestPlayer player = Login("sleeper");
    // Five starts bring the power from 8 down to 3, below the 5 up to which it refills by itself.
    for (int i = 0; i < 5; ++i) Start(player);
    const auto early = Call(player, P::DORV_PowerRecover, "{}");
    EXPECT_EQ(ReadReply<PowerRecoverResponse>(*early.Data).Code, 4);
    // One second more than the 600 that a point takes, which gives back exactly one: 3 becomes 4.
    // The recover time stays set, as the power is not yet full.
    MoveClock(601);
    auto one = Operation<PowerRecoverResponse>(player, P::DORV_PowerRecover, PowerRecoverRequest{});
    EXPECT_EQ(CountOf(one.ItemData, 2), 4);
    EXPECT_GT(ReadRecordMember<RoleData>(one.RoleData)->PowerRecoverTime, 0);
    // Three more intervals would make 7, but the refill stops at 5 and the recover time goes back
    // to 0.
    MoveClock(3 * 600);
    auto full = Operation<PowerRecoverResponse>(player, P::DORV_PowerRecover, PowerRecoverRequest{});
    EXPECT_EQ(CountOf(full.ItemData, 2), 5) << "never above the maximum";
    EXPECT_EQ(ReadRecordMember<RoleData>(full.RoleData)->PowerRecoverTime, 0);
    // At full power the request is refused with code 3, whereas the one sent too early above got
    // code 4.
    const auto none = Call(player, P::DORV_PowerRecover, "{}");
    EXPECT_EQ(ReadReply<PowerRecoverResponse>(*none.Data).Code, 3);
}

}  // namespace
}  // namespace standin::testing
