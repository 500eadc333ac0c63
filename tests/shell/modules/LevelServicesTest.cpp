/*
 * Checks the level, goose-level, buff and theme services against a scripted server: requests
 * collect in a list of sent texts, and each is answered by the next queued reply. A test puts the
 * player into a state by handing the modules record texts, the same way a reply would, then calls
 * a service and compares its promise, the sent texts, the toasts and the records. Refusals that
 * the client decides itself come back already rejected, while answers from the server need Settle.
 * The theme tests work on a shared picture manager and reset it as their last step.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/StartedShell.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/NetFixture.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/Envelope.h"
#include "support/Rejection.h"

namespace Tandu::Game {
namespace {

using Item = LevelItemIdEnum;

using engine::testing::Rejection;

// The row's item is id first and count second, so this sells one piece at the given price.
std::shared_ptr<const Conf::Shop_coin> CoinRow(int item, int price) {
    auto row = std::make_shared<Conf::Shop_coin>();
    row->Item = std::vector<int>{item, 1};
    row->NeedCoins = price;
    return row;
}

// The row sets the limits the goose checks compare use counts with: one for tools, one for
// revives.
std::shared_ptr<const Conf::CastleDaETheme> GooseRow(int level, int propTimes, int reviveTimes) {
    auto row = std::make_shared<Conf::CastleDaETheme>();
    row->LevelID = level;
    row->PropTimes = propTimes;
    row->ReviveTimes = reviveTimes;
    row->ChallengeType = GooseLevelModelType::Normal;
    return row;
}

/// The level services inside a started shell, over a business server that records what is sent and answers with
/// the next queued body. Coins are item 1 and power item 2; a start costs one power; the coin shop sells the revives,
/// tool 6 and the goose items for 10 coins each.
class LevelServicesTest : public StartedShell {
public:
    LevelServicesTest() {
        // The channel and server numbers given here turn up again in the request texts the tests
        // compare, such as "ChannelID":1.
        auto info = std::make_shared<GameInfoDef>();
        info->ChannelID = 1;
        info->ServerId = 1;
        GameInfoDef::Override(info);
        StartShell();
        level = Game::Instance().GetModule<LevelModule>();
        goose = Game::Instance().GetModule<GooseLevelModule>();
        buffs = Game::Instance().GetModule<LimitTimeItemUseModule>();
        items = Game::Instance().GetModule<ItemModule>();
        time = Game::Instance().GetModule<TimeModule>();
        // The clock stands still at kNow until a test moves it, so buff times can be checked to
        // the second.
        time->PresentTime = kNow;
        items->GoldId = 1;
        // Cleared first because insert keeps a row that is already there; a row put in by the
        // start of the shell would otherwise win over the price of 10.
        for (auto* service : {&level->shopCoinsItemIdDic, &goose->shopCoinsItemIdDic}) {
            service->clear();
            for (int item : {6, 22, 23, 24, 47, 48, 49, 50, 51, 52}) service->insert({item, CoinRow(item, 10)});
        }
        level->goldId = goose->goldId = 1;
        level->LevelPowerConsume = goose->LevelPowerConsume = ItemData{.ItemCount = -1, .ItemId = 2};
        level->levelStartItemList = {4, 5};
        // Level 3 allows two tool uses and one revive. GooseUses puts the player on level 3 so
        // that this row applies.
        goose->normalCastleDaEThemeDic = {{3, GooseRow(3, 2, 1)}};
        goose->gooseNormalLevelDailyCount = 2;
        items->SetItemData("100,1|1,2");
        level->SetLevelData(WriteRecordText(LevelData{.CurLevel = 5}));
        // A buff that ended ten seconds ago: the record is not empty, yet nothing in it makes a
        // start free.
        Buff(LimitTimeItemType::DoubleReward, kNow - 10);
        // Toasts raised while the shell started would otherwise be counted against the first
        // check.
        toasts.clear();
        powerPanelId = engine::Broadcast::Listen<>("MN_Show_PowerBuyPanel", [this] { ++powerPanels; });
    }
    // The listener captures this fixture, and a test's codex receiver may capture its local
    // variables, so both have to go before the next test runs.
    ~LevelServicesTest() override {
        engine::Broadcast::Remove("MN_Show_PowerBuyPanel", powerPanelId);
        road::CodexReceiver() = {};
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
    }

    // Reading also empties the list, so every call returns just the toasts raised since the last
    // one.
    std::vector<std::string> TakeToasts() {
        std::vector<std::string> texts;
        for (const Toast& toast : toasts) texts.push_back(toast.text);
        toasts.clear();
        return texts;
    }
    // Changes a copy of the present record, so the current level and the other fields stay as they
    // were.
    void Revived() {
        LevelData data = level->levelData;
        data.ReviveCount = 1;
        level->SetLevelData(WriteRecordText(data));
    }
    // Builds a new goose record. A tool left out of the map has no use count at all, which the
    // services treat differently from a count of 0. One dropped card is included by default,
    // because a win without any is refused before it is sent.
    void GooseUses(std::map<int, int> uses, std::map<int, int> drops = {{7, 1}}) {
        GooseLevelData data;
        for (auto [item, count] : uses) data.ItemUseCountDic[item] = count;
        data.NormalModelData.CurLevel = 3;
        for (auto [card, count] : drops) data.NormalModelData.LevelDropCardDic[card] = count;
        goose->SetGooseLevelData(WriteRecordText(data));
    }
    // Replaces the whole record, so a buff set by an earlier call is gone afterwards. A test that
    // needs two at once has to write the record itself.
    void Buff(LimitTimeItemType type, std::int64_t endTime) {
        LimitTimeItemUseData data;
        data.LimitTimeItemUseInfoDic[type] = {.EndTime = endTime, .ItemType = type, .StartTime = kNow - 100};
        buffs->SetLimitTimeItemUseData(WriteRecordText(data));
    }

    LevelModule* level = nullptr;
    GooseLevelModule* goose = nullptr;
    LimitTimeItemUseModule* buffs = nullptr;
    ItemModule* items = nullptr;
    TimeModule* time = nullptr;
    int powerPanels = 0;
    engine::ListenerId powerPanelId{};
};

constexpr int N = GooseLevelModelType::Normal;

TEST_F(LevelServicesTest, LocalRefusalsRejectAtOnceAndSendNothing) {
    struct Case {
        const char* name;
        std::function<void(LevelServicesTest&)> setUp;
        std::function<engine::Promise<>(LevelServicesTest&)> call;
        std::string_view error;
        std::vector<std::string> toasts;
    };
    const auto none = [](LevelServicesTest&) {};
    const auto revived = [](LevelServicesTest& t) { t.Revived(); };
    const auto noPower = [](LevelServicesTest& t) { t.items->SetItemData("100,1|0,2"); };
    // Nine coins against a price of ten, the smallest possible shortfall. Power and one tool 22
    // are held, so coins are what is lacking.
    const auto poor = [](LevelServicesTest& t) { t.items->SetItemData("9,1|1,2|1,22"); };
    // Covers the ways a count can stand: tool 22 used up at 2 of 2, tool 23 and revive 52 unused,
    // revive 51 used up at 1 of 1, and tool 24 without a count.
    const auto toolsUsed = [](LevelServicesTest& t) { t.GooseUses({{22, 2}, {23, 0}, {51, 1}, {52, 0}}); };
    const std::vector<std::string> quiet;
    // The cases share one fixture and run in this order, so a state set by one lasts into the
    // next. The later revive "before any" has to come ahead of the first case that calls Revived,
    // since a setup of none does not undo it.
    const Case cases[] = {
        {"two items that are no start items reject once", none,
         [](LevelServicesTest& t) {
             return t.level->StartLevel({Item::SuperRocket, Item::Fan});
         },
         ServerError::StartLevel_Error_4, quiet},
        {"a start item not held", none, [](LevelServicesTest& t) { return t.level->StartLevel({Item::Rocket}); },
         ServerError::Item_Insufficient_Props, quiet},
        {"no power", noPower, [](LevelServicesTest& t) { return t.level->StartLevel({}); },
         ServerError::Power_Item_Insufficient_Props, quiet},
        {"no coin-shop row", none, [](LevelServicesTest& t) { return t.level->LevelBuy(Item::Rocket); },
         ServerError::LevelBuy_Error_3, quiet},
        {"a later revive before any", none, [](LevelServicesTest& t) { return t.level->LevelBuy(Item::LevelRevive2); },
         ServerError::LevelBuy_Error_4, quiet},
        {"a first revive after one", revived, [](LevelServicesTest& t) { return t.level->LevelBuy(Item::LevelRevive); },
         ServerError::LevelBuy_Error_4, quiet},
        {"coins short",
         poor,
         [](LevelServicesTest& t) { return t.level->LevelBuy(Item::SuperRocket); },
         ServerError::Item_Insufficient_Props,
         {"L:InsufficientGoldTip"}},
        {"the first breach in list order", revived,
         [](LevelServicesTest& t) {
             return t.level->LevelUseItem({49, 47});
         },
         ServerError::LevelUseItem_Error_4, quiet},
        {"a time revive of the wrong form",
         [](LevelServicesTest& t) { t.level->SetLevelData(WriteRecordText(LevelData{})); },
         [](LevelServicesTest& t) { return t.level->LevelUseItem({48}); }, ServerError::LevelUseItem_Error_3, quiet},
        {"a tool not held", none, [](LevelServicesTest& t) { return t.level->LevelUseItem({6}); },
         ServerError::Item_Insufficient_Props, quiet},
        {"goose: no power", noPower, [](LevelServicesTest& t) { return t.goose->StartGooseLevel(N); },
         ServerError::Power_Item_Insufficient_Props, quiet},
        {"goose: not sold", toolsUsed, [](LevelServicesTest& t) { return t.goose->GooseLevelBuy(N, Item::Fan, 1); },
         ServerError::GooseLevelBuy_Error_4, quiet},
        {"goose: revives used up", toolsUsed,
         [](LevelServicesTest& t) { return t.goose->GooseLevelBuy(N, Item::GooseLevelRevive, 2); },
         ServerError::GooseLevelBuy_Error_5, quiet},
        {"goose: an unknown way to pay", toolsUsed,
         [](LevelServicesTest& t) { return t.goose->GooseLevelBuy(N, Item::GooseLevelMove, 7); },
         ServerError::GooseLevelBuy_Error_3, quiet},
        {"goose: coins short",
         poor,
         [](LevelServicesTest& t) {
             // The setup slot already holds the shortage of coins, so the use count is set here.
             // With tool 22 back at 0, the nine coins are the one obstacle left.
             t.GooseUses({{22, 0}});
             return t.goose->GooseLevelBuy(N, Item::GooseLevelMove, 1);
         },
         ServerError::InsufficientGoldTip,
         {"L:InsufficientGoldTip"}},
        {"goose: a revive without a use count", none,
         [](LevelServicesTest& t) {
             // An empty map leaves revive 52 without a count. The payment kind 2 is an advert, so
             // the coins held play no part.
             t.GooseUses({});
             return t.goose->GooseLevelBuy(N, Item::GooseLevelClear, 2);
         },
         ServerError::GooseLevelBuy_Error_3, quiet},
        {"goose: the third use with two allowed",
         toolsUsed,
         [](LevelServicesTest& t) { return t.goose->GooseLevelUseItem(N, Item::GooseLevelMove); },
         ServerError::GooseLevelUseItem_Error_4,
         {"L:Chicken_tips_3"}},
        {"goose: a tool without a use count", toolsUsed,
         [](LevelServicesTest& t) { return t.goose->GooseLevelUseItem(N, Item::GooseLevelRest); },
         ServerError::GooseLevelUseItem_Error_3, quiet},
        {"goose: a tool not held", toolsUsed,
         [](LevelServicesTest& t) { return t.goose->GooseLevelUseItem(N, Item::GooseLevelMagnet); },
         ServerError::Item_Insufficient_Props, quiet},
        {"goose: a level that dropped no card", none,
         [](LevelServicesTest& t) {
             // The empty second argument replaces the default drop of card 7, which would have let
             // the result go out.
             t.GooseUses({{22, 0}}, {});
             return t.goose->GooseLevelResult(N, true);
         },
         ServerError::GooseLevelWinResult_Error_3, quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        // The loop is not pumped between the call and the check, so the promise must be rejected
        // by the time the service returns.
        const auto result = c.call(*this);
        ASSERT_TRUE(result.IsRejected());
        EXPECT_EQ(Rejection(result), c.error);
        EXPECT_EQ(TakeToasts(), c.toasts);
    }
    // Checked once after the loop, which covers every case in the table.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(powerPanels, 2) << "each power shortage opens the power purchase";
}

TEST_F(LevelServicesTest, AStartUnderBuffsSendsEveryItemAndAppliesTheReply) {
    // Set to something other than zero, so the zeroes checked below can be put down to the start.
    level->setReviveType(1);
    items->SetItemData("100,1|0,2");
    // No rocket is held, but its running buff stands in for one. The start still fails because
    // power is at 0 and has no buff yet.
    Buff(LimitTimeItemType::Rocket, kNow + 60);
    EXPECT_TRUE(level->StartLevel({Item::Rocket}).IsRejected()) << "the rocket is free, but power is short";
    EXPECT_EQ(level->getReviveType(), (std::array<int, 2>{0, 0})) << "even a refused start zeroes the revives";

    // Written out by hand because Buff would drop the rocket when adding power. With both running,
    // the start passes although neither item is held.
    LimitTimeItemUseData both;
    both.LimitTimeItemUseInfoDic[LimitTimeItemType::Rocket] = {.EndTime = kNow + 60,
                                                               .ItemType = LimitTimeItemType::Rocket};
    both.LimitTimeItemUseInfoDic[LimitTimeItemType::Power] = {.EndTime = kNow + 60,
                                                              .ItemType = LimitTimeItemType::Power};
    buffs->SetLimitTimeItemUseData(WriteRecordText(both));
    items->ClearReturnMainShowData();
    // Queues a step beforehand, without which the empty queue checked after the start would prove
    // nothing.
    items->AddModelFlyDic(std::vector<int>{3});
    const std::string record = WriteRecordText(LevelData{.CurDropCard = 9, .CurLevel = 5});
    // The record text is pasted into the JSON as it is, which works as long as it contains no
    // quotes or backslashes.
    replies = {R"({"Code":0,"Msg":"","ItemData":"99,1","LevelData":")" + record + R"(","RoleData":""})"};
    auto started = level->StartLevel({Item::Rocket});
    ASSERT_TRUE(Settle(started));
    ASSERT_TRUE(started.IsResolved()) << Rejection(started);
    // The rocket goes out as item 4 even though the buff pays for it.
    EXPECT_EQ(sent, std::vector<std::string>{R"(3301 {"StartUseItems":[4],"ChannelID":1})"});
    EXPECT_EQ(level->levelData.CurDropCard, 9);
    EXPECT_EQ(items->GetItemData(1).ItemCount, 99);
    EXPECT_TRUE(items->GetReturnMainShowOrder().empty()) << "a start empties the menu's reward show";

    sent.clear();
    items->SetItemData("100,1|1,2");
    Buff(LimitTimeItemType::DoubleReward, kNow - 10);
    // A reply without any data fields still completes the start. The request before it carries an
    // empty item list, not a missing one.
    replies = {R"({"Code":0,"Msg":""})"};
    ASSERT_TRUE(Settle(level->StartLevel({})));
    EXPECT_EQ(sent, std::vector<std::string>{R"(3301 {"StartUseItems":[],"ChannelID":1})"});
}

TEST_F(LevelServicesTest, AResultHandsOutTheAnnouncedCardAndTheWinStateOnce) {
    std::vector<std::string> codex;
    // Joins the three arguments with "/", so one string shows the codex text, the card change and
    // the kind of change.
    road::CodexReceiver() = [&](const std::string& text, const std::string& change, int kind) {
        codex.push_back(text + "/" + change + "/" + std::to_string(kind));
    };
    EXPECT_EQ(level->GetWinState(), -1);
    // Card 7, announced in the record before the result, is the one the win hands out. The reply's
    // record no longer names it, so it has to be taken before that record is applied.
    level->SetLevelData(WriteRecordText(LevelData{.CurDropCard = 7, .CurLevel = 5}));
    const std::string next = WriteRecordText(LevelData{.CurLevel = 6, .WinsStreaksCount = 1});
    // Answers for three results in turn: a win with a new record, a loss with an empty record
    // text, and a refusal.
    replies = {R"({"Code":0,"Msg":"","LevelData":")" + next + R"(","CodexData":"C"})",
               R"({"Code":0,"Msg":"","LevelData":""})", R"({"Code":3,"Msg":""})"};
    items->ClearReturnMainShowData();
    ASSERT_TRUE(Settle(level->LevelResult(true, 42, 3, true)));
    EXPECT_EQ(sent.back(), R"(3304 {"SId":1,"IsWin":true,"LevelTime":42,"ModleCount":3,"IsGetCard":true})");
    EXPECT_EQ(codex, std::vector<std::string>{"C/1*7/2"});
    EXPECT_EQ(items->GetReturnMainShowData().ModelFlyCardList, std::vector<int>{7});
    EXPECT_EQ(level->GetWinningStreakCount(), 1);
    // Reading the state uses it up: the first call gives 1 for the win and the next gives 0.
    // Before the first result it was -1, and a loss below gives 2.
    EXPECT_EQ(level->GetWinState(), 1);
    EXPECT_EQ(level->GetWinState(), 0);

    ASSERT_TRUE(Settle(level->LevelResult(false, 0, 0, false)));
    EXPECT_EQ(codex.back(), "//2") << "a loss names no card";
    EXPECT_EQ(items->GetReturnMainShowData().ModelFlyCardList, std::vector<int>{7}) << "and queues none";
    EXPECT_EQ(level->levelData.CurLevel, 6) << "an empty record text keeps the record";
    EXPECT_EQ(level->GetWinState(), 2);

    auto refused = level->LevelResult(true, 1, 0, false);
    ASSERT_TRUE(Settle(refused));
    EXPECT_EQ(Rejection(refused), ServerError::LevelResult_Error_3);
    // The rejection carries the text of this operation, while the toast shows the general one.
    EXPECT_EQ(TakeToasts().back(), "L:Common_Error_1");
    EXPECT_EQ(level->GetWinState(), 0) << "a refused result leaves the state";
}

TEST_F(LevelServicesTest, ServerCodesOfTheLevelOperationsMapToTheirTexts) {
    struct Case {
        std::function<engine::Promise<>(LevelServicesTest&)> call;
        std::int32_t code;
        std::string_view error;
    };
    // The number in a text need not equal the server's code: 5 on a goose tool use becomes
    // GooseLevelUseItem_Error_4. A start has no text of its own for 5 and falls back to the common
    // one.
    const Case cases[] = {
        {[](LevelServicesTest& t) { return t.level->StartLevel({}); }, 3, ServerError::StartLevel_Error_3},
        {[](LevelServicesTest& t) { return t.level->StartLevel({}); }, 5, ServerError::Common_Error_1},
        {[](LevelServicesTest& t) { return t.level->LevelBuy(Item::SuperRocket); }, 4, ServerError::LevelBuy_Error_4},
        {[](LevelServicesTest& t) { return t.goose->StartGooseLevel(N); }, 3, ServerError::StartGooseLevel_Error_3},
        {[](LevelServicesTest& t) { return t.goose->GooseLevelUseItem(N, Item::GooseLevelMove); }, 5,
         ServerError::GooseLevelUseItem_Error_4},
    };
    // Gives the player what the local checks ask for: a use count of 0 for tool 22, one piece of
    // it, one power and enough coins. As refusals take nothing away, one stock serves all the
    // cases.
    GooseUses({{22, 0}});
    items->SetItemData("100,1|1,2|1,22");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        replies = {R"({"Code":)" + std::to_string(c.code) + R"(,"Msg":""})"};
        auto result = c.call(*this);
        ASSERT_TRUE(Settle(result));
        ASSERT_TRUE(result.IsRejected());
        EXPECT_EQ(Rejection(result), c.error);
    }
    // One request for each case shows that the errors came from the server's codes and not from a
    // local check.
    EXPECT_EQ(sent.size(), std::size(cases));
    EXPECT_EQ(goose->gooseLevelData.ItemUseCountDic.at(22), 0) << "a refusal applies nothing";
}

TEST_F(LevelServicesTest, GooseLimitsFollowTheRecordAndTheLevelRow) {
    // Against limits of two tool uses and one revive, tool 22 has a use left, tool 23 has none,
    // revive 51 is spent and revive 52 is open.
    GooseUses({{22, 1}, {23, 2}, {51, 1}, {52, 0}});
    // The two checks answer in opposite senses. checkBottomItemState is true when a tool is used
    // up, as 23 is at 2 of 2; CheckGooseLevelUseItemState is true when a use is still allowed, as
    // for 52 at 0 of 1.
    EXPECT_FALSE(goose->checkBottomItemState(N, 22));
    EXPECT_TRUE(goose->checkBottomItemState(N, 23));
    EXPECT_FALSE(goose->checkBottomItemState(N, 24)) << "no use count";
    EXPECT_FALSE(goose->CheckGooseLevelUseItemState(N, Item::GooseLevelRevive));
    EXPECT_TRUE(goose->CheckGooseLevelUseItemState(N, Item::GooseLevelClear));
    EXPECT_EQ(goose->getGooseReviveType(N), (std::array<int, 2>{1, 0}));
    EXPECT_TRUE(goose->IsStartGooseLevel(N));
    GooseLevelData data = goose->gooseLevelData;
    // Equals the daily count of 2 set in the fixture, the first value at which a start is no
    // longer offered.
    data.NormalModelData.TodayWinCount = 2;
    goose->SetGooseLevelData(WriteRecordText(data));
    EXPECT_FALSE(goose->IsStartGooseLevel(N)) << "the day's wins are used up";
    EXPECT_EQ(goose->GetGooseLevelCurLevel(N), 3);

    // No coins at all, so a purchase judged by its price of 10 would be refused here.
    items->SetItemData("0,1|1,2");
    replies = {R"({"Code":0,"Msg":""})"};
    auto bought = goose->GooseLevelBuy(N, Item::GooseLevelClear, GooseLevelModule::kBuyWithAdvert);
    ASSERT_TRUE(Settle(bought));
    EXPECT_TRUE(bought.IsResolved()) << "an advert pays, whatever coins are held";
    EXPECT_EQ(sent, std::vector<std::string>{R"(3552 {"BuyType":2,"GooseLevelId":3,"ItemId":52,"ModelType":1})"});
}

TEST_F(LevelServicesTest, AWonGooseLevelQueuesEachDroppedCardAsOftenAsItCounts) {
    // Card 7 counts twice, 9 once and 4 not at all, which gives the fly list 7, 7, 9 with no trace
    // of card 4.
    GooseUses({{22, 0}}, {{7, 2}, {9, 1}, {4, 0}});
    std::vector<std::string> codex;
    road::CodexReceiver() = [&](const std::string&, const std::string& change, int) { codex.push_back(change); };
    items->ClearReturnMainShowData();
    // The card text reaches the codex receiver unchanged, and the public data is read as two
    // numbers parted by "|".
    replies = {R"({"Code":0,"Msg":"","AddCardData":"2*7-1*9","PublicData":"4|9"})"};
    auto won = goose->GooseLevelResult(N, true);
    ASSERT_TRUE(Settle(won));
    ASSERT_TRUE(won.IsResolved()) << Rejection(won);
    EXPECT_EQ(sent, std::vector<std::string>{R"(3554 {"IsWin":true,"ChannelId":1,"ModelType":1,"ServerId":1})"});
    EXPECT_EQ(items->GetReturnMainShowData().ModelFlyCardList, (std::vector<int>{7, 7, 9}));
    EXPECT_EQ(codex, std::vector<std::string>{"2*7-1*9"});
    EXPECT_EQ(Game::Instance().GetModule<PublicDataModule>()->GetGooseLevelPublicData(),
              (std::array<std::int64_t, 2>{4, 9}));
}

TEST_F(LevelServicesTest, BuffCountdownsFollowTheServerClockAndEndWhenTheRecordDropsThem) {
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::Power), 0);
    int refreshes = 0;
    const auto id = engine::Broadcast::Listen<>("MN_RefreshLimitItem", [&] { ++refreshes; });
    Buff(LimitTimeItemType::Power, kNow + 1);
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::Power), 1);
    // The clock has to move before the tick is sent, because the tick works out what is left from
    // the present time: an end at kNow + 1 less a clock at kNow + 1 leaves 0.
    time->PresentTime = kNow + 1;
    engine::Broadcast::Send(std::string("MN_SecondTIME_REFRESH"));
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::Power), 0) << "the end second itself is over";
    // Set back so that the rocket's 30 seconds are counted from kNow.
    time->PresentTime = kNow;
    Buff(LimitTimeItemType::Rocket, kNow + 30);
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::Rocket), 30);
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::Power), 0) << "a kind the record dropped has ended";
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::None), 0);
    buffs->SetLimitTimeItemUseData("");
    EXPECT_EQ(buffs->GetLimitItemTime(LimitTimeItemType::Rocket), 30) << "an empty text keeps the record";
    EXPECT_EQ(refreshes, 2);
    // The listener holds a reference to the local counter and must not outlive it.
    engine::Broadcast::Remove("MN_RefreshLimitItem", id);
}

/// A theme whose pictures carry the names the game asks for, each drawn with the sprite of the same name.
std::shared_ptr<const ThemeAssetData> NamedTheme(const std::string& name) {
    auto theme = std::make_shared<ThemeAssetData>();
    theme->themeName = name;
    // The sprite is derived from the picture's name, so a test can tell from the sprite alone
    // which picture was drawn.
    const auto picture = [](const std::string& named) {
        return std::make_shared<const ThemeTexture>(ThemeTexture{.name = named, .sprite = "sprite:" + named});
    };
    theme->bgBottomTex = picture("bottom_" + name);
    // Seven slots with a normal and a filled picture each, plus one warning picture shared by all
    // slots, make 15 entries in one list. They are told apart by name and not by position.
    for (int slot = 1; slot <= 7; ++slot) {
        theme->lstZanCunLan.push_back(picture(BgTexManagerCastleIn::NormalCellName(slot, name)));
        theme->lstZanCunLan.push_back(picture(BgTexManagerCastleIn::FilledCellName(slot, name)));
    }
    theme->lstZanCunLan.push_back(picture(BgTexManagerCastleIn::WarningCellName(name)));
    return theme;
}

// The theme's name sits in the row's DepositBoard field; that is how a level leads to its
// pictures.
std::shared_ptr<Conf::Castle> CastleRow(int level, const std::string& theme) {
    auto row = std::make_shared<Conf::Castle>();
    row->LevelID = level;
    row->DepositBoard = theme;
    return row;
}

TEST_F(LevelServicesTest, TheThemeOfTheCurrentLevelDressesItsSlotsAndBottom) {
    ConfigManager::Instance().castleLoader.SetAllItems({CastleRow(5, "ShaTan"), CastleRow(6, "CaoDi")});
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    // Levels 5 and 6 name different themes but just the first is loaded, so moving to level 6
    // shows what happens when a theme is absent.
    themes.dicThemeAsset = {{"ShaTan", NamedTheme("ShaTan")}};
    const auto slot = themes.GetCLImgInfo(7);
    EXPECT_EQ(slot.index, 7);
    ASSERT_TRUE(slot.zcTex && slot.lrTex && slot.warningTex);
    EXPECT_EQ(slot.zcTex->name, "ZCL_ZC_7_ShaTan");
    EXPECT_EQ(slot.lrTex->name, "ZCL_LR_7_ShaTan");
    EXPECT_EQ(slot.warningTex->name, "ZCL_HS_7_ShaTan");
    ASSERT_TRUE(themes.castleCache);
    EXPECT_EQ(themes.castleCache->LevelID, 5);

    level->SetLevelData(WriteRecordText(LevelData{.CurLevel = 6}));
    const auto next = themes.GetCLImgInfo(1);
    EXPECT_EQ(themes.castleCache->LevelID, 6) << "the next level's row is read and cached";
    EXPECT_FALSE(next.zcTex) << "a theme that did not load leaves the slot in the scene's pictures";
    EXPECT_FALSE(themes.GetGBottomImg());

    goose->normalCastleDaEThemeDic = {{3, GooseRow(3, 2, 1)}};
    // The stored rows are const, so the row is copied, given its theme and put back under the same
    // level.
    auto row = std::make_shared<Conf::CastleDaETheme>(*goose->normalCastleDaEThemeDic.at(3));
    row->Theme = "ShaTan";
    goose->normalCastleDaEThemeDic[3] = row;
    // Puts the goose record on level 3, the key of the row just changed. The use counts do not
    // matter here.
    GooseUses({});
    ASSERT_TRUE(themes.GetGBottomImgDae());
    EXPECT_EQ(themes.GetGBottomImgDae()->name, "bottom_ShaTan");
    EXPECT_EQ(themes.getCLImgInfoDae(2).lrTex->name, "ZCL_LR_2_ShaTan");
    // The manager is a singleton, so its themes and cached row are dropped before the next test.
    themes.DestroySelf();
}

TEST_F(LevelServicesTest, AThemesPicturesAreMadeOnlyWhenALevelOfItAsksForThem) {
    ConfigManager::Instance().castleLoader.SetAllItems({CastleRow(5, "ShaTan")});
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    const auto withFiles = [](const std::string& name) {
        // NamedTheme returns a const theme, so a copy is made that can still be given its files.
        auto theme = std::make_shared<ThemeAssetData>(*NamedTheme(name));
        theme->pictureFiles = std::make_shared<ThemePictureFiles>();
        theme->pictureFiles->files.push_back({"themes/" + name + "/bottom.png", "sprite:bottom_" + name});
        return theme;
    };
    const auto shaTan = withFiles("ShaTan");
    const auto caoDi = withFiles("CaoDi");
    themes.Loaded("ShaTan", shaTan);
    themes.Loaded("CaoDi", caoDi);
    EXPECT_FALSE(shaTan->pictureFiles->uploaded) << "loading a theme reads its files, no more";
    // Level 5 belongs to ShaTan, so asking for one of its slots makes that theme's pictures. The
    // test sees it through the theme it kept, because the files hang on a shared pointer.
    ASSERT_TRUE(themes.GetCLImgInfo(3).zcTex);
    EXPECT_TRUE(shaTan->pictureFiles->uploaded);
    EXPECT_TRUE(shaTan->pictureFiles->files.empty()) << "the files go once the pictures are made";
    EXPECT_FALSE(caoDi->pictureFiles->uploaded) << "a theme no level showed stays files";
    themes.DestroySelf();
}

TEST_F(LevelServicesTest, TheThemesAreReadyOnceEveryOneHasAnsweredEvenAFailedOne) {
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    const auto& names = ThemeAssetData::LstAllThemeName;
    ASSERT_EQ(names.size(), 18u);
    // Stops one short of the end, so 17 themes have answered and the last one is still
    // outstanding.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) themes.Loaded(names[i], NamedTheme(names[i]));
    EXPECT_EQ(themes.loadZCL_BK_ImgDone, -1) << "17 of 18 are not all";
    // A null theme reports a failure. It counts as an answer but is not stored, which is why 18
    // answers leave 17 entries.
    themes.Loaded(names.back(), nullptr);
    EXPECT_EQ(themes.loadZCL_BK_ImgDone, 1) << "a theme that failed must not hold up the start";
    EXPECT_EQ(themes.dicThemeAsset.size(), 17u);
    themes.DestroySelf();
}

TEST_F(LevelServicesTest, TheBoxBottomTakesTheThemesPictureOnlyOnItsFirstEnable) {
    // Where the baked tables can be found, their load must land before the rows below replace them.
    for (int frame = 0; frame < 120 && !ConfigManager::Instance().loadDone; ++frame) world.RunFrame(false);
    ConfigManager::Instance().castleLoader.SetAllItems({CastleRow(5, "ShaTan"), CastleRow(6, "CaoDi")});
    BgTexManagerCastleIn& themes = BgTexManagerCastleIn::Instance();
    themes.dicThemeAsset = {{"ShaTan", NamedTheme("ShaTan")}, {"CaoDi", NamedTheme("CaoDi")}};
    engine::Handle<engine::Node> box = engine::Node::Create("bottom");
    auto& sprite = box->Add<engine::SpriteRenderer>();
    sprite.sprite = "scene";
    // Switched off while it is put together, so that the bottom object is not enabled before its
    // renderer has been set.
    box->SetActive(false);
    auto& bottom = box->Add<GBottomObj>();
    bottom.meshRender = engine::Handle<engine::SpriteRenderer>(&sprite);
    box->SetActive(true);
    world.RunFrame(false);
    EXPECT_EQ(themes.hadSetUpGBottomTex, 0) << "waits for the themes";
    EXPECT_EQ(sprite.sprite, "scene");
    // Stands for the last theme having answered; the object waiting on the box notices it within
    // the frames run next.
    themes.loadZCL_BK_ImgDone = 1;
    for (int i = 0; i < 3; ++i) world.RunFrame(false);
    EXPECT_EQ(themes.hadSetUpGBottomTex, 2);
    EXPECT_EQ(sprite.sprite, "sprite:bottom_ShaTan");

    // CaoDi is loaded as well, so if the second enable did any work the picture would change to
    // it. That the sprite stays on ShaTan is therefore a real check.
    level->SetLevelData(WriteRecordText(LevelData{.CurLevel = 6}));
    box->SetActive(false);
    box->SetActive(true);
    for (int i = 0; i < 3; ++i) world.RunFrame(false);
    EXPECT_EQ(sprite.sprite, "sprite:bottom_ShaTan") << "a second enable does nothing";
    // The sprite above is a reference into this node and must not be used from here on.
    engine::DestroyNow(box);
    themes.DestroySelf();
}

}  // namespace
}  // namespace Tandu::Game
