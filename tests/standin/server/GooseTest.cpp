#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "shell/net/records/CodexData.h"
#include "shell/net/records/GooseLevelData.h"
#include "shell/net/records/GooseLevelMessages.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/PublicData.h"
#include "shell/net/records/WebApiProtocol.h"

namespace standin::testing {
namespace {

using P = WebApiProtocol;
constexpr std::int32_t kNormal = GooseLevelModelType::Normal;
constexpr std::int32_t kHard = GooseLevelModelType::Difficulty;

GooseLevelData GooseOf(const std::optional<std::string>& text) {
    return ReadRecordMember<GooseLevelData>(text).value_or(GooseLevelData{});
}

class Goose : public ServerTest {
protected:
    /// The code of a goose operation, with its reply's data.
    std::pair<std::int32_t, std::string> Send(const TestPlayer& player, std::int32_t protocol, const auto& request) {
        const WebResponseData envelope = Call(player, protocol, engine::ToJson(request));
        EXPECT_EQ(envelope.Code, 0) << envelope.Msg;
        const std::string data = envelope.Data.value_or("{}");
        return {ReadReply<BaseMsgBodyResponse>(data).Code, data};
    }
    std::int32_t Start(const TestPlayer& player, std::int32_t grade = kNormal, std::int32_t level = 1) {
        return Send(player, P::DORV_StartGooseLevel,
                    StartGooseLevelRequest{.GooseLevelId = level, .ChannelId = 1, .ModelType = grade, .ServerId = 1})
            .first;
    }
    std::int32_t Buy(const TestPlayer& player, std::int32_t item, std::int32_t type, std::int32_t level = 1) {
        return Send(player, P::DORV_GooseLevelBuy,
                    GooseLevelBuyRequest{.BuyType = type, .GooseLevelId = level, .ItemId = item, .ModelType = kNormal})
            .first;
    }
    std::int32_t Use(const TestPlayer& player, std::int32_t item, std::int32_t level = 1) {
        return Send(player, P::DORV_GooseLevelUseItem,
                    GooseLevelUseItemRequest{.GooseLevelId = level, .ItemId = item, .ModelType = kNormal})
            .first;
    }
    std::pair<std::int32_t, GooseLevelResultResponse> Result(const TestPlayer& player, bool win,
                                                             std::int32_t grade = kNormal) {
        auto [code, data] = Send(player, P::DORV_GooseLevelWinResult,
                                 GooseLevelResultRequest{.IsWin = win, .ChannelId = 1, .ModelType = grade});
        return {code, ReadReply<GooseLevelResultResponse>(data)};
    }
};

TEST_F(Goose, AStartSpendsPowerResetsTheUseCountsAndAlwaysNamesACard) {
    const TestPlayer player = Login("gander");
    const TestPlayer other = Login("goslin");
    ASSERT_EQ(Start(other), 0);
    const auto [code, data] =
        Send(player, P::DORV_StartGooseLevel, StartGooseLevelRequest{.GooseLevelId = 1, .ModelType = kNormal});
    ASSERT_EQ(code, 0);
    const auto reply = ReadReply<StartGooseLevelResponse>(data);
    EXPECT_EQ(CountOf(reply.ItemData, 2), 7);
    const GooseLevelData goose = GooseOf(reply.GooseLevelData);
    for (std::int32_t item : {22, 23, 24, 51, 52}) {
        ASSERT_TRUE(goose.ItemUseCountDic.contains(item)) << item;
        EXPECT_EQ(goose.ItemUseCountDic.at(item), 0);
    }
    EXPECT_EQ(goose.NormalModelData.LevelDropCardDic.size(), 1u);
    EXPECT_EQ(goose.NormalModelData.LevelDropCardDic.at(701), 1);
    EXPECT_EQ(goose.NormalModelData.TotalPlayCount, 1);
    // The counters are over all players.
    EXPECT_EQ(ReadRecordMember<PublicData>(reply.PublicData)->GooseLevelStartCount, 2);

    // A level with card toys in its pile names a card of one of them, whatever quality was drawn.
    const auto [hardCode, hardData] =
        Send(player, P::DORV_StartGooseLevel, StartGooseLevelRequest{.GooseLevelId = 101, .ModelType = kHard});
    ASSERT_EQ(hardCode, 0);
    const auto hardCards = GooseOf(ReadReply<StartGooseLevelResponse>(hardData).GooseLevelData).DifficultyModelData;
    EXPECT_EQ(hardCards.LevelDropCardDic.size(), 1u);
    EXPECT_EQ(hardCards.LevelDropCardDic.at(702), 1);

    // Only the current level of an existing grade starts, and the left-out row is no level.
    EXPECT_EQ(Start(player, kNormal, 2), 4);
    EXPECT_EQ(Start(player, kNormal, 999), 4);
    EXPECT_EQ(Start(player, 3, 1), 4);
}

TEST_F(Goose, WinsAreCappedADayAndTheDayResetsThem) {
    const TestPlayer player = Login("daily");
    for (int level = 1; level <= 2; ++level) {
        ASSERT_EQ(Start(player, kNormal, level), 0);
        ASSERT_EQ(Result(player, true).first, 0);
    }
    // Two normal wins a day: the last level stays the current one, and the third start is refused.
    EXPECT_EQ(Start(player, kNormal, 2), 3);
    // The difficult grade counts apart, over levels numbered apart: a new player starts it at its first level.
    EXPECT_EQ(Start(player, kHard, 1), 4);
    ASSERT_EQ(Start(player, kHard, 101), 0);
    ASSERT_EQ(Result(player, true, kHard).first, 0);
    EXPECT_EQ(Start(player, kHard, 101), 3);
    MoveClock(24 * 60 * 60);
    // The player data of the new day already shows the day's wins cleared, before any goose start.
    const TestPlayer nextDay = Login("daily");
    const GooseLevelData fresh = GooseOf(ReadReply<GetPlayerDataResponse>(StateOf(nextDay)).GooseLevelData);
    EXPECT_EQ(fresh.NormalModelData.TodayWinCount, 0);
    EXPECT_EQ(fresh.DifficultyModelData.TodayWinCount, 0);
    EXPECT_EQ(fresh.NormalModelData.CurLevel, 2);
    EXPECT_EQ(Start(nextDay, kNormal, 2), 0);
}

TEST_F(Goose, PurchasesAndUsesAreCappedByTheLevelRow) {
    const TestPlayer player = Login("shopper");
    EXPECT_EQ(Buy(player, 22, 1), 3) << "no goose level is open";
    ASSERT_EQ(Start(player), 0);
    struct Case {
        const char* what;
        std::int32_t item;
        std::int32_t type;
        std::int32_t code;
    };
    const Case cases[] = {
        {"a tool for coins", 22, 1, 0},
        {"a tool for an advert", 22, 2, 0},
        {"a third tool, over the row's tool limit", 22, 2, 5},
        {"a revive for coins", 51, 1, 0},
        {"a second revive, over the row's revive limit", 51, 2, 5},
        {"an item that is no goose item", 2, 1, 4},
        {"a goose item the shop does not sell", 23, 1, 4},
        {"a way of paying that does not exist", 52, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Buy(player, c.item, c.type), c.code);
    }
    // The price came from the shop: 25 for the tool, 35 for the revive, nothing for the advert.
    const auto state = ReadReply<GetPlayerDataResponse>(StateOf(player));
    EXPECT_EQ(CountOf(state.ItemData, 1), 100 - 25 - 35);
    EXPECT_EQ(CountOf(state.ItemData, 22), 2);

    EXPECT_EQ(Use(player, 22, 2), 3) << "not the current level";
    EXPECT_EQ(Use(player, 22), 0);
    EXPECT_EQ(Use(player, 22), 0);
    EXPECT_EQ(Use(player, 22), 4) << "over the tool limit";
    EXPECT_EQ(Use(player, 51), 0);
    EXPECT_EQ(Use(player, 51), 4) << "over the revive limit";
    // A new start resets the uses and the purchases.
    ASSERT_EQ(Start(player), 0);
    EXPECT_EQ(Use(player, 22), 5) << "none held";
    EXPECT_EQ(Buy(player, 22, 2), 0);
    EXPECT_EQ(Use(player, 22), 0);
}

TEST_F(Goose, AResultNeedsAStartThatMayBeTheGuidesAndPaysItsCard) {
    const TestPlayer player = Login("guided");
    EXPECT_EQ(Result(player, true).first, 3);
    // The guide's level is won with no result; the level after it is played on the same start and reports.
    ASSERT_EQ(Start(player), 0);
    const auto [code, won] = Result(player, true);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(won.AddCardData, "1*701");
    EXPECT_EQ(ReadRecordMember<CodexData>(won.CodexData)->CodexCardDic.at(701), 1);
    const GooseLevelData goose = GooseOf(won.GooseLevelData);
    EXPECT_EQ(goose.NormalModelData.CurLevel, 2);
    EXPECT_EQ(goose.NormalModelData.TodayWinCount, 1);
    EXPECT_EQ(goose.NormalModelData.TotalWinCount, 1);
    EXPECT_EQ(ReadRecordMember<PublicData>(won.PublicData)->GooseLevelClearCount, 1);
    EXPECT_EQ(Result(player, true).first, 3) << "a replayed result";

    ASSERT_EQ(Start(player, kNormal, 2), 0);
    EXPECT_EQ(Result(player, false, kHard).first, 3) << "the other grade";
    const auto [lostCode, lost] = Result(player, false);
    ASSERT_EQ(lostCode, 0);
    EXPECT_EQ(GooseOf(lost.GooseLevelData).FailCount, 1);
    EXPECT_EQ(GooseOf(lost.GooseLevelData).NormalModelData.CurLevel, 2);
    EXPECT_EQ(lost.AddCardData, "");
}

}  // namespace
}  // namespace standin::testing
