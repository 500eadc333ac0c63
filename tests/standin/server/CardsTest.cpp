/*
 * Tests the card rules twice: CardRules calls the functions of cards:: directly on tables built in
 * memory, while CardOperations sends requests to a running server that has read similar tables
 * from JSON files. An operation test logs a player in, writes a codex straight into the server's
 * database with Give, sends requests with Send and checks the codex that comes back in the reply.
 * Steps inside a test share one codex, so the expected numbers of a later step build on the
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "ServerFixture.h"
#include "shell/net/records/CodexMessages.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/Cards.h"
#include "standin/server/Store.h"

namespace standin::testing {
namespace {

using P = WebApiProtocol;
using Tandu::Game::Conf::Collection_card;
using Tandu::Game::Conf::Collection_card_pack;
using Tandu::Game::Conf::Collection_score_reward;

/// Two toys with five qualities each (ids 100 + quality and 200 + quality), a pack of three cards that keeps one of
/// quality 3 or better and, every fourth pack, one of quality 5, and three score rows.
Tables CardTables() {
    Tables tables;
    for (int model : {1, 2})
        for (int quality = 1; quality <= 5; ++quality)
            tables.cards.push_back(Collection_card{.ID = model * 100 + quality, .ModelID = model, .Quality = quality});
    // The weights 70, 20 and 10 add up to 100 and leave nothing for qualities 4 and 5, so a card
    // of quality 5 can only come from the guarantee of every fourth pack.
    tables.cardPacks.push_back(Collection_card_pack{.ID = 2001,
                                                    .PackLevel = 3,
                                                    .CardNum = 3,
                                                    .Silver = 70,
                                                    .Gold = 20,
                                                    .Platinum = 10,
                                                    .SingleGuaranteeCardCount = 1,
                                                    .SingleGuaranteeCardQuality = 3,
                                                    .GuaranteeCount = 4,
                                                    .GuaranteeQuality = 5,
                                                    .GuaranteeCardCount = 1});
    for (auto [id, need] : {std::pair{1, 10}, {2, 30}, {3, 60}})
        tables.scoreRewards.push_back(
            Collection_score_reward{.ID = id, .NeedScore = need, .Reward = std::vector<int>{1015, 1}});
    // The chest's last entry names the pack above by its ID, so the two must change together.
    tables.chests.push_back(
        {.ChestID = 1015, .ChestContent = std::vector<std::vector<int>>{{1, 200}, {3, 5}, {2001, 1}}});
    return tables;
}

// An id without a row gives 0, which is below the lowest quality of the table, so the caller's
// check for at least 1 catches it.
int QualityOf(const Tables& tables, std::int32_t id) {
    for (const Collection_card& row : tables.cards)
        if (row.ID == id) return row.Quality;
    return 0;
}

TEST(CardRules, PacksKeepTheirSizeTheirGuaranteesAndRoughlyTheirOdds) {
    const Tables tables = CardTables();
    // The fixed seed repeats the same draws on each run, so the checks on the odds below cannot
    // pass one time and fail the next.
    std::mt19937 random(7);
    std::map<int, int> byQuality;
    constexpr int kPacks = 2000;
    for (int opened = 0; opened < kPacks; ++opened) {
        // The third argument is the number of packs opened before this one. Packs with 3, 7 or 11
        // opened before them are therefore the fourth, eighth and twelfth, the ones that hold a
        // card of quality 5.
        const std::vector<std::int32_t> cards = cards::DrawPack(tables, 2001, opened, random);
        ASSERT_EQ(cards.size(), 3u);
        int third = 0, fifth = 0;
        for (std::int32_t id : cards) {
            const int quality = QualityOf(tables, id);
            ASSERT_GE(quality, 1) << "every card is a card of the table";
            byQuality[quality] += 1;
            // A card of quality 5 counts here as well, so in a fourth pack one card may meet both
            // guarantees.
            third += quality >= 3;
            fifth += quality == 5;
        }
        EXPECT_GE(third, 1) << "pack " << opened;
        // Quality 5 has no odds of its own: only every fourth pack holds one.
        EXPECT_EQ(fifth >= 1, (opened + 1) % 4 == 0) << "pack " << opened;
    }
    // Two of three cards come by the odds alone, so quality 1 stays the most common.
    EXPECT_GT(byQuality[1], byQuality[2]);
    // Two free cards in each of 2000 packs at a weight of 20 in 100 come to about 800, so the
    // bound of 500 leaves wide room for chance.
    EXPECT_GT(byQuality[2], kPacks / 4);
    // The guarantee asks for quality 3 or better, yet it must be met without a 4, which has no
    // weight in this pack.
    EXPECT_EQ(byQuality[4], 0);
    EXPECT_TRUE(cards::DrawPack(tables, 9999, 0, random).empty()) << "no row, no cards";
}

TEST(CardRules, NewCardsEarnPointsOnceAndOpenTheScoreChestsInTurn) {
    const Tables tables = CardTables();
    CodexData codex = [&] {
        CodexData fresh = cards::NewCodex(tables);
        EXPECT_EQ(fresh.CodexProgress.ProgressLevel, 1);
        return fresh;
    }();
    // One step adds cards to the codex left by the step before, so the order matters. The points
    // run 1, 1, 1 + 8 = 9, 9 + 1 = 10 and 10 + 20 = 30. The claimable field is the expected
    // RewardLevel, with 0 for no chest to open.
    struct Step {
        std::vector<cards::CardCount> add;
        std::int32_t points, level, claimable;
    };
    // Points by quality 1, 3, 8, 20, 50 (the baked defaults).
    const Step steps[] = {
        {{{101, 1}}, 1, 1, 0},  {{{101, 5}}, 1, 1, 0},   // a card owned again earns nothing
        {{{103, 1}}, 9, 1, 0},  {{{201, 1}}, 10, 1, 1},  // the first chest's points reached
        {{{104, 1}}, 30, 1, 1},                          // the second's too, but chests open one at a time
    };
    for (const Step& step : steps) {
        cards::AddCards(codex, tables, step.add);
        EXPECT_EQ(codex.CodexProgress.TotalPoints, step.points);
        EXPECT_EQ(codex.CodexProgress.ProgressLevel, step.level);
        EXPECT_EQ(codex.CodexProgress.RewardLevel, step.claimable);
    }
    // Raising the level by hand takes the place of claiming the first chest. The 30 points already
    // meet the second row, so UpdateProgress has to offer chest 2 without any new card.
    codex.CodexProgress.ProgressLevel = 2;
    cards::UpdateProgress(codex.CodexProgress, tables);
    EXPECT_EQ(codex.CodexProgress.RewardLevel, 2);
    // Level 3 is the last of the three score rows. Card 105 brings the points to 30 + 50 = 80,
    // past the 60 that row asks for, and still no chest is offered.
    codex.CodexProgress.ProgressLevel = 3;
    cards::AddCards(codex, tables, {{105, 1}});
    EXPECT_EQ(codex.CodexProgress.TotalPoints, 80);
    EXPECT_EQ(codex.CodexProgress.RewardLevel, 0) << "the last row only marks the collection finished";
}

// With a ceiling of 3, places 4 and 5 are never offered, and a card held there frees every copy up
// to the ceiling, as in the last two cases. With nothing above the ceiling, two copies of the
// ceiling card offer one, while a single copy holds back the whole model, even its four cards of
// quality 1.
TEST(CardRules, AllModelsDecomposeKeepsEachModelsBestCard) {
    // Both lists are ordered by quality: place 0 stands for quality 1 and place 4 for quality 5.
    struct Case {
        std::vector<std::int32_t> counts;
        std::vector<std::int32_t> offered;
    };
    const Case cases[] = {
        {{4, 0, 1, 0, 0}, {0, 0, 0, 0, 0}},
        {{4, 0, 2, 0, 0}, {4, 0, 1, 0, 0}},
        {{4, 0, 1, 0, 1}, {4, 0, 1, 0, 0}},
        {{0, 3, 0, 2, 0}, {0, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::int32_t, std::int32_t>> model;
        for (std::size_t i = 0; i < c.counts.size(); ++i) model.push_back({std::int32_t(i + 1), c.counts[i]});
        EXPECT_EQ(cards::KeepBestDecompose(model, 3), c.offered);
    }
}

/// The server over content with the card tables above, and a way to hand a player cards and gems.
class CardOperations : public ServerTest {
protected:
    CardOperations() {
        const auto tables = content_.Path() / "tables";
        Write(tables / "Collection_card.json", R"([
          {"ID": 101, "ModelID": 1, "Quality": 1}, {"ID": 102, "ModelID": 1, "Quality": 2},
          {"ID": 103, "ModelID": 1, "Quality": 3}, {"ID": 104, "ModelID": 1, "Quality": 4},
          {"ID": 105, "ModelID": 1, "Quality": 5}, {"ID": 201, "ModelID": 2, "Quality": 1},
          {"ID": 202, "ModelID": 2, "Quality": 2}, {"ID": 203, "ModelID": 2, "Quality": 3},
          {"ID": 204, "ModelID": 2, "Quality": 4}, {"ID": 205, "ModelID": 2, "Quality": 5}])");
        Write(tables / "Collection_card_pack.json", R"([{"ID": 2003, "PackLevel": 3, "CardNum": 4, "Silver": 100,
          "SingleGuaranteeCardCount": 1, "SingleGuaranteeCardQuality": 2}])");
        // With only two rows here, level 2 is already the last one, which the score chest test
        // relies on.
        Write(tables / "Collection_score_reward.json", R"([{"ID": 1, "NeedScore": 10, "Reward": [1015, 1]},
          {"ID": 2, "NeedScore": 30, "Reward": [1015, 1]}])");
        Write(tables / "Chest_list.json",
              R"([{"ChestID": 1015, "ChestContent": [[1, 200], [3, 5], [2003, 1]], "ChestPicture": "Chest_15"}])");
        // The server read the tables at its start: start it again over them.
        server_.reset();
        // The old server is destroyed first because both use the same data folder; a plain
        // assignment would build the new one while the old still ran. The client is made anew as
        // well, since certificate file and port are asked of the new server.
        server_ = StartInProcessServer(data_.Path(), content_.Path());
        client_ = std::make_unique<HttpsClient>(server_->CertificateFile(),
                                                "https://localhost:" + std::to_string(server_->Ports().business));
    }
    // The temporary stream closes at the end of the statement, so the text has left its buffer
    // before the server is started again.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    // Opens the server's own database file beside the running server and replaces the player's
    // whole codex, so cards from an earlier call are gone. The player must have logged in, as the
    // record is stored under the Uid of the login reply.
    void Give(const TestPlayer& player, const CodexData& codex) {
        Store store(data_.Path() / "server.sqlite");
        store.InTransaction(
            [&] { store.PutRecord(std::stoll(*player.login.Uid), "CodexData", WriteRecordText(codex)); });
    }
    // Two codes are in play: the envelope's must be 0 even when the game refuses, and the refusal
    // itself sits in the inner reply, whose code is returned first. An envelope without Data is
    // read as an empty object.
    template <class Reply, class Request>
    std::pair<std::int32_t, Reply> Send(const TestPlayer& player, std::int32_t protocol, const Request& request) {
        const WebResponseData envelope = Call(player, protocol, engine::ToJson(request));
        EXPECT_EQ(envelope.Code, 0) << envelope.Msg;
        const Reply reply = ReadReply<Reply>(envelope.Data.value_or("{}"));
        return {reply.Code, reply};
    }
    // A missing or unreadable record becomes an empty codex, on which the at() calls of the tests
    // throw and so fail the test.
    static CodexData CodexOf(const std::optional<std::string>& text) {
        return ReadRecordMember<CodexData>(text).value_or(CodexData{});
    }
    // The cards are put in without their points, so TotalPoints counts only what the tested
    // operation earns.
    static CodexData Owning(std::initializer_list<std::pair<const std::int32_t, std::int32_t>> cards, int gems = 0) {
        CodexData codex;
        for (const auto& [id, count] : cards) codex.CodexCardDic[id] = count;
        codex.CodexProgress.ProgressLevel = 1;
        codex.GemCount = gems;
        return codex;
    }
};

TEST_F(CardOperations, UpgradesTakeTheCountsTheGameShowedAndNameEveryChangedCard) {
    const TestPlayer player = Login("collector");
    // Seven of the first card make two sets; the two made must not be spent again by the upgrade of card 102.
    Give(player, Owning({{101, 7}, {102, 3}, {201, 2}}));
    // Three copies make one of the next quality. Card 101 goes from 7 to 1 and makes two of 102;
    // the three copies of 102 held before make one 103.
    auto [code, reply] = Send<CardUpgradeResponse>(player, P::DORV_CardUpgrade,
                                                   CardUpgradeRequest{.UpgradeType = 1, .CardUpgradeIds = {101, 102}});
    ASSERT_EQ(code, 0) << reply.Msg;
    const CodexData codex = CodexOf(reply.CodexData);
    EXPECT_EQ(codex.CodexCardDic.at(101), 1);
    EXPECT_EQ(codex.CodexCardDic.at(102), 2) << "3 - 3 + 2 made from the first card";
    EXPECT_EQ(codex.CodexCardDic.at(103), 1);
    // Entries read count*id and are joined by '-'. Card 102 shows the 2 it gained although its
    // count fell from 3 to 2, and 101 shows 0 although one copy is left.
    EXPECT_EQ(reply.ChangeCardArray, "0*101-2*102-1*103") << "the spent card with 0, the others with their gains";
    EXPECT_EQ(codex.CodexProgress.TotalPoints, 8) << "only card 103 is new to the player";

    // In turn: two copies where three are needed, a card of the top quality, an id without a row,
    // and an empty list. The player owns no 105 either, so the answer 5 shows that the quality is
    // judged before the count.
    const struct {
        std::vector<std::int32_t> ids;
        std::int32_t code;
    } refused[] = {{{201}, 4}, {{105}, 5}, {{999}, 4}, {{}, 4}};
    for (const auto& c : refused) {
        const auto [refusal, answer] = Send<CardUpgradeResponse>(
            player, P::DORV_CardUpgrade, CardUpgradeRequest{.UpgradeType = 1, .CardUpgradeIds = c.ids});
        EXPECT_EQ(refusal, c.code);
        EXPECT_FALSE(answer.CodexData) << "a refusal changes nothing";
    }
}

TEST_F(CardOperations, DecomposeFollowsTheTwoRulesOfTheGame) {
    const TestPlayer player = Login("breaker");
    // Ceiling 4 in the test settings' absence (the baked default), gems 1, 3, 8, 20 by quality.
    Give(player, Owning({{101, 4}, {103, 2}, {104, 2}, {201, 3}, {205, 1}}));
    auto [one, single] = Send<CardDecomposeResponse>(
        player, P::DORV_CardDecompose, CardDecomposeRequest{.DecomposeType = 1, .CardDecomposeIds = {101, 103}});
    ASSERT_EQ(one, 0) << single.Msg;
    // Four cards of quality 1 at 1 gem and two of quality 3 at 8 gems.
    EXPECT_EQ(single.GemCount, 4 + 16);
    CodexData codex = CodexOf(single.CodexData);
    // A card used up must stay in the codex with count 0, since at() throws for an id that was
    // removed.
    EXPECT_EQ(codex.CodexCardDic.at(101), 0);
    EXPECT_EQ(codex.CodexCardDic.at(103), 0);
    EXPECT_EQ(codex.GemCount, 20);
    const auto [ceiling, refusal] = Send<CardDecomposeResponse>(
        player, P::DORV_CardDecompose, CardDecomposeRequest{.DecomposeType = 1, .CardDecomposeIds = {104}});
    EXPECT_EQ(ceiling, 5) << "one model's list never holds the ceiling card";

    // All models: the first keeps one copy of its ceiling card, the second its card above the ceiling.
    auto [all, every] = Send<CardDecomposeResponse>(
        player, P::DORV_CardDecompose, CardDecomposeRequest{.DecomposeType = 2, .CardDecomposeIds = {104, 201}});
    ASSERT_EQ(all, 0) << every.Msg;
    // One spare 104 gives 20 and three 201 give 3. The reply carries the gain of this request
    // alone, as the codex held 20 gems before it.
    EXPECT_EQ(every.GemCount, 20 + 3);
    codex = CodexOf(every.CodexData);
    EXPECT_EQ(codex.CodexCardDic.at(104), 1);
    EXPECT_EQ(codex.CodexCardDic.at(201), 0);
    EXPECT_EQ(codex.CodexCardDic.at(205), 1);
}

TEST_F(CardOperations, GemsBuyAChosenCardAndAPackOnlyWhenThereAreEnough) {
    const TestPlayer player = Login("buyer");
    // The card costs 150 gems, so 249 pays for it and leaves 99, one short of the price of a pack.
    Give(player, Owning({}, 249));
    const auto [quality, wrong] =
        Send<CardOfYourChoiceResponse>(player, P::DORV_CardOfYourChoice, CardOfYourChoiceRequest{.CardId = 104});
    EXPECT_EQ(quality, 5);
    auto [chosen, card] =
        Send<CardOfYourChoiceResponse>(player, P::DORV_CardOfYourChoice, CardOfYourChoiceRequest{.CardId = 203});
    ASSERT_EQ(chosen, 0) << card.Msg;
    EXPECT_EQ(CodexOf(card.CodexData).CodexCardDic.at(203), 1);
    EXPECT_EQ(CodexOf(card.CodexData).GemCount, 99);
    const auto [short_, none] =
        Send<GemExchangeCardBagResponse>(player, P::DORV_GemExchangeCardBag, GemExchangeCardBagRequest{});
    EXPECT_EQ(short_, 4) << "a pack costs 100";

    Give(player, Owning({}, 100));
    auto [bought, pack] =
        Send<GemExchangeCardBagResponse>(player, P::DORV_GemExchangeCardBag, GemExchangeCardBagRequest{});
    ASSERT_EQ(bought, 0) << pack.Msg;
    const CodexData codex = CodexOf(pack.CodexData);
    EXPECT_EQ(codex.GemCount, 0);
    EXPECT_EQ(codex.OpenIntermediateCount, 1);
    int received = 0;
    for (const auto& [id, count] : codex.CodexCardDic) received += count;
    EXPECT_EQ(received, 4);
    // One '*' for each card drawn: a card drawn twice needs two entries, although the codex holds
    // it under one id.
    EXPECT_EQ(std::count(pack.ShowCardReward->begin(), pack.ShowCardReward->end(), '*'), 4);
}

TEST_F(CardOperations, AScoreChestOpensWithItsPackAndMovesTheProgressOn) {
    const TestPlayer player = Login("claimer");
    CodexData codex = Owning({{101, 1}});
    // One point short of the first row's 10, so the first claim has to be refused.
    codex.CodexProgress.TotalPoints = 9;
    Give(player, codex);
    const auto [early, none] = Send<GetBoxRewardResponse>(player, P::DORV_GetBoxReward, GetBoxRewardRequest{});
    EXPECT_EQ(early, 5);
    codex.CodexProgress.TotalPoints = 10;
    Give(player, codex);
    auto [code, reply] = Send<GetBoxRewardResponse>(player, P::DORV_GetBoxReward, GetBoxRewardRequest{});
    ASSERT_EQ(code, 0) << reply.Msg;
    EXPECT_EQ(reply.ShowItemData, "1,1015");
    EXPECT_EQ(reply.ShowChestItem, "1015");
    ASSERT_TRUE(reply.ShowCardData);
    // The cards after the pack's ID are drawn at random, so only the start of the text can be
    // checked.
    EXPECT_EQ(reply.ShowCardData->rfind("2003,", 0), 0u) << *reply.ShowCardData;
    const CodexData after = CodexOf(reply.CodexData);
    EXPECT_EQ(after.GemCount, 5) << "gems of a chest go to the codex";
    EXPECT_EQ(after.CodexProgress.ProgressLevel, 2);
    EXPECT_EQ(after.OpenIntermediateCount, 1);
    const auto items = ReadRecordMember<ItemDatas>(reply.ItemData);
    ASSERT_TRUE(items);
    // The player holds 100 of item 1 before the claim, and the chest adds 200.
    EXPECT_EQ(items->ItemDataDic.at(1).ItemCount, 100 + 200);
    EXPECT_FALSE(items->ItemDataDic.contains(3));
    // Level 2 is the last row: once it is reached nothing more can be claimed.
    EXPECT_EQ(after.CodexProgress.RewardLevel, 0);
    const auto [done, again] = Send<GetBoxRewardResponse>(player, P::DORV_GetBoxReward, GetBoxRewardRequest{});
    EXPECT_EQ(done, 5);
}

}  // namespace
}  // namespace standin::testing
