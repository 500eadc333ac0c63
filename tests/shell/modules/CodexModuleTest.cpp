/*
 * Feeds the codex module record texts, directly or as replies of a loopback server, and checks the
 * card view, the list of new toys, the toasts and the requests that result. A first record builds
 * the view of all cards; later records change the counts of the cards that the accompanying change
 * text names. The record and the view can therefore differ, and the tests read the counts from the
 * view. The fixture replaces the configuration tables and limits with small ones, so the expected
 * numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Broadcast.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/CodexModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/net/NetFixture.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/Envelope.h"
#include "storage/Vlt.h"
#include "support/Rejection.h"

namespace Tandu::Game {
namespace {

using engine::testing::Rejection;

/// The codex record text of owned counts (card id, count), with progress and gems.
std::string Record(std::vector<std::pair<int, int>> cards, CodexProgressData progress = {1, 0, 0, 0}, int gems = 0) {
    CodexData codex;
    for (auto [id, count] : cards) codex.CodexCardDic[id] = count;
    codex.CodexProgress = progress;
    codex.GemCount = gems;
    // Written by the same record writer as the real data, so each test also passes through the
    // module's parser.
    return WriteRecordText(codex);
}

/// The codex module in a started shell over a loopback business server that answers with queued bodies. Two toys,
/// 10 and 20, have five cards each: 100 + quality and 200 + quality. Three alike make the next card, upgrades stop
/// below quality 5, the decompose ceiling is 3, a chosen card is of quality 3 for 150 gems, a pack costs 100.
class CodexModuleTest : public StartedShell {
protected:
    CodexModuleTest() {
        StartShell();
        // The module belongs to the started shell, so the pointer is fetched after the start and
        // the tables are replaced on the live module.
        codex = Game::Instance().GetModule<CodexModule>();
        codex->cardDicJson.clear();
        for (int model : {10, 20})
            for (int quality = 1; quality <= 5; ++quality) {
                // Toy 10 at quality 3 is card 103. Count depends on this numbering when it divides
                // a card id by 10 to find the toy.
                const int id = model * 10 + quality;
                codex->cardDicJson[id] = std::make_shared<Conf::Collection_card>(
                    Conf::Collection_card{.ID = id, .ModelID = model, .Quality = quality});
            }
        codex->codexBoxListJson = {std::make_shared<Conf::Collection_score_reward>(
            Conf::Collection_score_reward{.ID = 1, .NeedScore = 100, .Reward = std::vector<int>{1015, 1}})};
        codex->cardUpgradeConsumeCount = 3;
        codex->cardUpgradeMaxQuality = 5;
        codex->cardDecomposeMaxQuality = 3;
        codex->cardOfYourChoiceMaxQuality = 3;
        codex->cardOfYourChoiceConsume = 150;
        codex->gemExchangeCardBagConsume = 100;
        // Drops what the start may have left in the record, the view and the list of new toys, so
        // the first record of a test builds the view from nothing.
        codex->codexData.reset();
        codex->userCollectionCardDic.clear();
        codex->cardModelIdList.clear();
        codex->codexRedList.clear();
        redRefreshes = 0;
        listener = engine::Broadcast::Listen<>(CodexModule::kRedRefresh, [this] { ++redRefreshes; });
        toasts.clear();
    }
    ~CodexModuleTest() override {
        // The listener captures the fixture, so it has to be removed before the fixture is gone.
        engine::Broadcast::Remove(CodexModule::kRedRefresh, listener);
        ShellServices::Get() = ShellServices{};
    }

    // Reads the view and not the record. A result of 0 means the card is listed with no copies, -1
    // that its toy's list does not hold it.
    int Count(int cardId) const {
        for (const auto& card : codex->GetModelCardList(cardId / 10))
            if (card->CardJson->ID == cardId) return card->CardCount;
        return -1;
    }
    // Keeps the order of the list, so comparing the result checks the order as well as the counts.
    static std::vector<std::pair<int, int>> Listed(const CodexModule::CardList& cards) {
        std::vector<std::pair<int, int>> listed;
        for (const auto& card : cards) listed.push_back({card->CardJson->ID, card->CardCount});
        return listed;
    }
    // Empties the list as it reads, so each check sees the toasts since the one before.
    std::vector<std::string> TakeToasts() {
        std::vector<std::string> texts;
        for (const Toast& toast : toasts) texts.push_back(toast.text);
        toasts.clear();
        return texts;
    }

    CodexModule* codex = nullptr;
    int redRefreshes = 0;
    engine::ListenerId listener{};
};

TEST_F(CodexModuleTest, RecordsBuildTheViewOnceThenRefreshTheNamedCardsAndMarkNewModels) {
    codex->SetCodexData("", "", 1);
    ASSERT_TRUE(codex->GetCodexData());
    EXPECT_TRUE(codex->cardModelIdList.empty()) << "an empty text builds no view";
    EXPECT_EQ(redRefreshes, 0);

    // The first record with cards builds both toys, so card 203, which the record does not
    // mention, is listed with 0.
    codex->SetCodexData(Record({{101, 2}}), "", 1);
    EXPECT_EQ(codex->cardModelIdList, (std::vector<int>{10, 20}));
    EXPECT_EQ(Count(101), 2);
    EXPECT_EQ(Count(203), 0);
    EXPECT_EQ(redRefreshes, 1);

    // A level drops card 203 of a toy the player had no card of; card 101's new count is not named, so it stays.
    codex->SetCodexData(Record({{101, 5}, {203, 1}}), "1*203", 2);
    EXPECT_EQ(Count(203), 1);
    EXPECT_EQ(Count(101), 2);
    EXPECT_EQ(codex->codexRedList, std::vector<int>{20});
    EXPECT_EQ(Kvt::Vlt::GetIntList(CodexModule::kRedListKey), std::vector<int>{20}) << "saved at once";

    // Two new cards of one toy mark it twice; one showing leaves it new.
    codex->SetCodexData(Record({{101, 2}, {203, 1}, {201, 1}, {202, 1}}), "1*201-1*202", 2);
    EXPECT_EQ(codex->codexRedList, (std::vector<int>{20, 20, 20}));
    // Takes one of the three entries of toy 20; two remain, so the toy still counts as new.
    codex->RemoveRedList(20);
    EXPECT_TRUE(codex->IsNew(20));
    EXPECT_EQ(Kvt::Vlt::GetIntList(CodexModule::kRedListKey).size(), 2u);

    // A pack text without "*" names no card; a spent card the record no longer lists counts 0.
    codex->SetCodexData(Record({{203, 1}}), "1,101", 1);
    EXPECT_EQ(Count(101), 2);
    codex->SetCodexData(Record({{203, 1}}), "0*101", 2);
    EXPECT_EQ(Count(101), 0);
    // Of the six records above, the first was empty and raised nothing; the other five raised one
    // refresh each, even the one whose change text named no card. RemoveRedList raised none.
    EXPECT_EQ(redRefreshes, 5);
}

TEST_F(CodexModuleTest, AReplyThatDoesNotReadChangesNothingNotEvenTheRedList) {
    codex->SetCodexData(Record({{101, 1}}), "", 1);
    const auto held = codex->GetCodexData();
    EXPECT_ANY_THROW(codex->SetCodexData("not|a|codex", "1*203", 2));
    // The record itself reads well here, so this shows that the change text has to be parsed
    // before the record is stored.
    EXPECT_ANY_THROW(codex->SetCodexData(Record({{203, 1}}), "x*203", 2));
    EXPECT_EQ(codex->GetCodexData(), held);
    EXPECT_TRUE(codex->codexRedList.empty());
    EXPECT_FALSE(Kvt::Vlt::HasKey(CodexModule::kRedListKey));
    // A record without its progress reads as zeros.
    codex->SetCodexData(Record({{101, 1}}).substr(0, Record({{101, 1}}).find('|')), "", 1);
    EXPECT_EQ(codex->GetCodexData()->CodexProgress, CodexProgressData{});
}

TEST_F(CodexModuleTest, CandidatesFollowTheUpgradeAndTheTwoDecomposeRules) {
    // Three alike make a set: 7 copies of 101 give two sets, so 6 are offered, and 4 of 201 give
    // one set, so 3. Two copies of 102 or 203 give none.
    codex->SetCodexData(Record({{101, 7}, {102, 2}, {105, 9}, {201, 4}, {203, 2}}), "", 1);
    EXPECT_EQ(Listed(codex->GetUpgradeCard(10)), (std::vector<std::pair<int, int>>{{101, 6}}))
        << "7 makes two sets, 2 none, quality 5 never";
    // A toy id of -1 asks for all toys.
    EXPECT_EQ(Listed(codex->GetUpgradeCard(-1)), (std::vector<std::pair<int, int>>{{101, 6}, {201, 3}}));

    struct Case {
        std::vector<int> counts;
        std::vector<std::pair<int, int>> all;
    };
    // Counts of toy 20 by quality 1 to 5, with the ceiling at 3.
    const Case cases[] = {
        {{4, 0, 1, 0, 0}, {}},
        {{4, 0, 2, 0, 0}, {{203, 1}, {201, 4}}},
        {{4, 0, 1, 0, 1}, {{203, 1}, {201, 4}}},
    };
    // One card of quality 3 with none above it offers nothing, not even the four of quality 1. A
    // second quality 3 card, or one of quality 5, frees one 203 and all four of 201.
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> cards;
        for (int quality = 1; quality <= 5; ++quality) cards.push_back({200 + quality, c.counts[quality - 1]});
        // Without a rebuilt view the counts of the previous case would stay, because the empty
        // change text names no card to refresh.
        codex->userCollectionCardDic.clear();
        codex->cardModelIdList.clear();
        codex->codexData.reset();
        codex->SetCodexData(Record(cards), "", 1);
        std::vector<std::pair<int, int>> toy20;
        for (const auto& card : Listed(codex->GetTransformCard(-1)))
            if (card.first / 100 == 2) toy20.push_back(card);
        EXPECT_EQ(toy20, c.all);
    }
    // Still on the last case, where the list for all toys offered 203 as well.
    EXPECT_EQ(Listed(codex->GetTransformCard(20)), (std::vector<std::pair<int, int>>{{201, 4}}))
        << "one toy's list never holds the ceiling card";
}

TEST_F(CodexModuleTest, LocalRefusalsSendNothing) {
    // One short on two sides: progress 99 against the box's 100, and 149 gems against the 150 of a
    // chosen card.
    codex->SetCodexData(Record({}, {1, 0, 1, 99}, 149), "", 1);
    const auto box = codex->GetBoxReward();
    ASSERT_TRUE(box.IsRejected());
    EXPECT_EQ(Rejection(box), std::string("L:") + ServerError::GetBoxReward_Error_5);
    // Card 104 is over the quality ceiling and the gems are short too; the quality error shows
    // which check comes first.
    const auto quality = codex->CardOfYourChoice(104);
    EXPECT_EQ(Rejection(quality), ServerError::CardOfYourChoice_Error_5) << "whatever the gems";
    EXPECT_EQ(Rejection(codex->CardOfYourChoice(103)), ServerError::CardOfYourChoice_Error_6);
    EXPECT_EQ(Rejection(codex->CardOfYourChoice(999)), ServerError::CardOfYourChoice_Error_4);
    EXPECT_TRUE(TakeToasts().empty());
    // 99 gems are one short of a pack. Unlike the refusals above, this one also shows a toast.
    codex->SetCodexData(Record({}, {1, 0, 1, 99}, 99), "", 1);
    EXPECT_EQ(Rejection(codex->GemExchangeCardBag()), ServerError::GemExchangeCardBag_Error_4);
    EXPECT_EQ(TakeToasts(), std::vector<std::string>{"L:Collection_tips_1"});
    EXPECT_TRUE(sent.empty());

    // With progress 100 the local check passes and the claim goes out. The server refuses it with
    // an empty message, so the common error takes its place, both in the rejection and as a toast.
    codex->SetCodexData(Record({}, {1, 0, 1, 100}), "", 1);
    replies = {R"({"Code":7,"Msg":""})"};
    auto claim = codex->GetBoxReward();
    ASSERT_TRUE(Settle(claim));
    EXPECT_EQ(Rejection(claim), ServerError::Common_Error_1);
    EXPECT_EQ(sent, std::vector<std::string>{"3054 {}"});
    EXPECT_EQ(TakeToasts(), std::vector<std::string>{"L:Common_Error_1"});
}

TEST_F(CodexModuleTest, AnUpgradeAndADecomposeOverTheWireLeaveTheCountsTheServerKeeps) {
    codex->SetCodexData(Record({{101, 7}, {201, 1}}), "", 1);
    // Two sets of three are spent, so 7 copies of 101 become 1 and two of 102 appear. In the
    // change text the id follows the star, and the spent card stands with 0.
    replies = {R"({"Code":0,"Msg":"","CodexData":")" + Record({{101, 1}, {102, 2}, {201, 1}}) +
               R"(","ChangeCardArray":"0*101-2*102"})"};
    auto upgrade = codex->CardUpgradeRequest(1, {101});
    ASSERT_TRUE(Settle(upgrade));
    ASSERT_TRUE(upgrade.IsResolved()) << Rejection(upgrade);
    EXPECT_EQ(sent.back(), R"(3052 {"UpgradeType":1,"CardUpgradeIds":[101]})");
    EXPECT_EQ(Listed(upgrade.Value()), (std::vector<std::pair<int, int>>{{102, 2}})) << "the spent card is no gain";
    EXPECT_EQ(Count(101), 1);
    EXPECT_EQ(Count(102), 2);
    EXPECT_EQ(codex->codexRedList, std::vector<int>{10}) << "card 102 is new to its toy";

    // This reply carries no change text. The cards to refresh come from the text the caller passes
    // to CardDecompose, so a card left out of it would keep its old count in the view.
    replies = {R"({"Code":0,"Msg":"","GemCount":3,"CodexData":")" +
               Record({{101, 0}, {102, 1}, {201, 1}}, {1, 0, 0, 0}, 3) + R"("})"};
    auto decompose = codex->CardDecompose(1, {101, 102}, "1*101-1*102");
    ASSERT_TRUE(Settle(decompose));
    ASSERT_TRUE(decompose.IsResolved()) << Rejection(decompose);
    EXPECT_EQ(decompose.Value(), 3);
    EXPECT_EQ(sent.back(), R"(3053 {"DecomposeType":1,"CardDecomposeIds":[101,102]})") << "counts are not sent";
    EXPECT_EQ(Count(101), 0);
    EXPECT_EQ(Count(102), 1);
    EXPECT_EQ(codex->GetCodexData()->GemCount, 3);
}

}  // namespace
}  // namespace Tandu::Game
