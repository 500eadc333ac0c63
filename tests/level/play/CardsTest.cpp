/*
 * Checks the caught-card code in small worlds built by hand, without loading a level. Two tests
 * attach the manager to a bare node and set its lists directly, then ask for weighted picks,
 * catches and the best quality. The last assembles a card template from nodes and has the panel
 * copy it for several qualities.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/play/chickenMgr.h"

namespace Tandu::Game {
namespace {

TEST(CaughtCards, AWeightedPickAnswersOnlyValuesWithWeightAndRunsTheSumsInPlace) {
    engine::World world;
    auto& cards = engine::Node::Create("cards")->Add<chickenMgr>();
    std::vector<int> weights{1, 3};
    // The call writes running totals back into the list: 1 stays 1, and 1 + 3 gives 4. The answer
    // is ignored because 10 and 20 are both valid picks.
    cards.linerScanRandom(weights, {10, 20});
    EXPECT_EQ(weights, (std::vector<int>{1, 4}));

    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        // Weight 0 must shut out the first value. As the pick is random, fifty answers are
        // gathered, and a single 10 or -1 would spoil the set.
        std::vector<int> onlySecond{0, 5};
        seen.insert(cards.linerScanRandom(onlySecond, {10, 20}));
    }
    EXPECT_EQ(seen, (std::set<int>{20}));
    // Weights without values to match answer the error value, as do no weights at all.
    std::vector<int> none;
    EXPECT_EQ(cards.linerScanRandom(none, {}), -1);
    std::vector<int> unmatched{0, 4};
    EXPECT_EQ(cards.linerScanRandom(unmatched, {10}), -1);
}

TEST(CaughtCards, TheBestCardIsTheFirstOfTheHighestQualityAndNothingIsCaughtBeforeTheLevelLoads) {
    engine::World world;
    auto& cards = engine::Node::Create("cards")->Add<chickenMgr>();
    EXPECT_EQ(cards.gethighestQModel(), "");
    EXPECT_FALSE(cards.ifGetChicken());

    // Before the list is built, a cleared triple catches nothing.
    cards.allCard = {Conf::Collection_card{.ID = 7, .ModelID = 1001, .Quality = 2}};
    // The id matches a card in allCard, yet nothing counts as caught: knowing a card and having
    // caught it are separate questions.
    cards.GenerateChicken(1001, glm::vec3(0));
    EXPECT_FALSE(cards.ifGetChicken());
    EXPECT_TRUE(cards.ifChicken(1001));
    EXPECT_FALSE(cards.ifChicken(1002));

    cards.castleGetCards = {Conf::Collection_card{.ID = 1, .ModelID = 11, .Quality = 2},
                            Conf::Collection_card{.ID = 2, .ModelID = 12, .Quality = 4},
                            Conf::Collection_card{.ID = 3, .ModelID = 13, .Quality = 4},
                            Conf::Collection_card{.ID = 4, .ModelID = 14, .Quality = 1}};
    // Without tables the record names the quality and no template.
    EXPECT_EQ(cards.gethighestQModel(), "4|");
    EXPECT_TRUE(cards.ifGetChicken());
}

TEST(CaughtCards, ANewCardViewShowsTheToysPictureOnItsQualitysFaceAndTheNamesOutline) {
    engine::World world;
    engine::Handle<engine::Node> panelNode = engine::Node::Create("cards");
    auto& panel = panelNode->Add<chickenCardPanel>();
    engine::Handle<engine::Node> card = engine::Node::Create("card", panelNode);
    auto& view = card->Add<castleCardItem>();
    view.qualityBk = engine::Handle<engine::Image>(&engine::Node::Create("face", card)->Add<engine::Image>());
    view.cardImage = engine::Handle<engine::Image>(&engine::Node::Create("icon", card)->Add<engine::Image>());
    view.cardName = engine::Handle<engine::Text>(&engine::Node::Create("name", card)->Add<engine::Text>());
    view.qualitySprites = {"cards/bg_1", "cards/bg_2"};
    // Quality 7 lies beyond the two-entry lists, so its copy must keep this marker sprite.
    view.qualityBk->sprite = "template";
    card->SetActive(false);
    panel.chickenCardChathe = engine::Handle<castleCardItem>(&view);
    panel.allMat = {engine::Colour(1, 0, 0, 1), engine::Colour(0, 0, 1, 1)};

    // Qualities count from 1 and the lists from 0: quality 2 takes index 1, giving cards/bg_2 and
    // the blue outline.
    struct Case {
        int quality;
        const char* face;
        engine::Colour outline;
    } cases[] = {{2, "cards/bg_2", {0, 0, 1, 1}}, {1, "cards/bg_1", {1, 0, 0, 1}}, {7, "template", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // A cleared outline on the template means that a colour found on the copy was set for this
        // case.
        view.cardName->outlineColour = engine::Colour(0, 0, 0, 0);
        const engine::Handle<castleCardItem> made =
            panel.addCardItem(Conf::Collection_card{.ID = 1, .ModelID = 1034, .Quality = c.quality});
        ASSERT_TRUE(made) << c.quality;
        EXPECT_NE(made.Get(), &view) << "a copy of the template, not the template";
        EXPECT_EQ(made->qualityBk->sprite, c.face) << c.quality;
        EXPECT_EQ(made->cardImage->sprite, "cards/card_icon_1034");
        EXPECT_EQ(made->cardName->outlineColour, c.outline) << c.quality;
        EXPECT_EQ(made->GetNode().Parent(), panelNode.Get());
    }
    // One template plus three copies.
    EXPECT_EQ(panelNode->ChildCount(), 4u);
}

}  // namespace
}  // namespace Tandu::Game
