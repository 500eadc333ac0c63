/*
 * Checks the card and chest panels at two levels: plain calls to static rules such as landing
 * spots, chest looks and plus signs, and live components taken from panel templates loaded out of
 * the content folder beside the test program. The template tests build a world first, then a UI
 * system over it, then instantiate a panel and search its tree for the component under test. Two
 * fixtures share that set-up for the upgrade rows and the collection's cells. Cards are made in
 * memory, so the selection and quality a component shows can be traced to the data it was bound
 * to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "meta/cards/BoxRewardPanel.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPackRewardPanel.h"
#include "meta/cards/CardUpgradePanel.h"
#include "meta/cards/CodexPanel.h"
#include "meta/cards/RankBoxRewardPanel.h"
#include "support/BakedContentFolder.h"

namespace Tandu::Cards {
namespace {

// Resolves the running program's own link, so the content folder is found whatever directory the
// tests are started from. It relies on Linux's /proc; canonical throws if the link cannot be
// resolved.
std::filesystem::path ProgramFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

TEST(CardPanelRules, PackCardsLandOnTheirSpotsAndABigPackShowsItsFirstFive) {
    EXPECT_EQ(CardPackRewardPanel::LandingSpot(1, 0), glm::vec2(0, -84));
    EXPECT_EQ(CardPackRewardPanel::LandingSpot(3, 0), glm::vec2(-150, 138));
    EXPECT_EQ(CardPackRewardPanel::LandingSpot(3, 1), glm::vec2(150, 138));
    EXPECT_EQ(CardPackRewardPanel::LandingSpot(3, 2), glm::vec2(0, -230));
    // Index 4 exists only in a layout of at least five, so a count of 7 has to be brought down to
    // 5 before the table is read.
    EXPECT_EQ(CardPackRewardPanel::LandingSpot(7, 4), glm::vec2(109, -185)) << "seven cards use the table of five";
    EXPECT_EQ(CardPackRewardPanel::LandingSpot(0, 0), glm::vec2(0, -84)) << "an empty pack reads nothing outside";
}

TEST(CardPanelRules, ChestsTakeTheirLookAndLayTheirContentsOut) {
    EXPECT_EQ(BoxRewardPanel::LookOf(1015, 9), 4);
    EXPECT_EQ(BoxRewardPanel::LookOf(1001, 9), 0);
    // Looks are not the id less 1001: 1015 gives 4 and 1028 gives 11.
    EXPECT_EQ(BoxRewardPanel::LookOf(1028, 9), 11);
    EXPECT_EQ(BoxRewardPanel::LookOf(7, 9), 0) << "an id below the table takes the first look";
    EXPECT_EQ(BoxRewardPanel::ItemSpot(3, 0), glm::vec2(0, 220));
    EXPECT_EQ(BoxRewardPanel::ItemSpot(8, 7), glm::vec2(145, -60));
    EXPECT_EQ(BoxRewardPanel::ItemSpot(9, 7), glm::vec2(145, -60)) << "nine items show the layout of eight";
    EXPECT_EQ(BoxRewardPanel::ItemSpot(9, 8), glm::vec2(0)) << "and nothing reads past it";
    // Cells of 150 settle whole where the layout leaves them room, and shrink where eight items pack the rows closer.
    for (int count = 2; count <= 7; ++count) EXPECT_EQ(BoxRewardPanel::ItemScale(count, {150, 150}), 1) << count;
    // The expected scale is 137 / 150, about 0.913. A cell of 100 is already under 137, and the
    // scale stops at 1 rather than enlarging it.
    EXPECT_NEAR(BoxRewardPanel::ItemScale(8, {150, 150}), (145.0f - 8) / 150, 1e-5f);
    EXPECT_EQ(BoxRewardPanel::ItemScale(8, {100, 100}), 1) << "small cells fit as they are";
}

TEST(CardPanelRules, EachChestLookWearsItsOwnSkinAndAnUnknownLookTheFirst) {
    engine::World world;
    engine::UiSystem ui{world};
    engine::TemplateLibrary content(ProgramFolder() / "content");
    engine::Handle<engine::Node> node = content.Instantiate("ui/panels/cards/BoxRewardPanel");
    ASSERT_TRUE(node);
    auto* panel = node->FindInChildren<BoxRewardPanel>(true);
    ASSERT_NE(panel, nullptr);
    // Fatal on a mismatch, because the checks below depend on 0 to 14 being the valid looks: 15 is
    // then the first index past the end.
    ASSERT_EQ(panel->TrellisAsset.size(), 15u) << "the look table names fifteen looks";
    EXPECT_EQ(panel->SkinOf(BoxRewardPanel::LookOf(1015, 0)), "items/item_1015");
    EXPECT_EQ(panel->SkinOf(BoxRewardPanel::LookOf(1001, 0)), "items/item_1001");
    EXPECT_EQ(panel->SkinOf(BoxRewardPanel::LookOf(1028, 0)), panel->SkinOf(11));
    EXPECT_EQ(panel->SkinOf(15), panel->SkinOf(0)) << "a look past the list wears the first";
    EXPECT_EQ(panel->SkinOf(-1), panel->SkinOf(0));
}

// The promise is sampled on both sides of the clip's end: 0.1 s before it, where the tear must
// still be playing, and 0.1 s after it. The margins leave room for frame steps that do not land
// exactly on the clip's length.
TEST(CardPanelRules, TheTearAsOneCallAnswersOnceTheTearHasRunItsLength) {
    engine::testing::UseBakedContent baked;
    engine::World world;
    engine::UiSystem ui{world};
    engine::TemplateLibrary content(ProgramFolder() / "content");
    engine::Handle<engine::Node> node = content.Instantiate("ui/panels/cards/CardPackRewardPanel");
    ASSERT_TRUE(node);
    auto* tear = node->FindInChildren<cardAnimCon>(true);
    ASSERT_NE(tear, nullptr);
    ASSERT_TRUE(tear->animator);
    const float length = tear->animator->LengthOf(CardPackRewardPanel::kTear);
    // Keeps the first run below, length - 0.1, a positive time.
    ASSERT_GT(length, 0.1f);
    bool done = false;
    tear->playCardAnim().Then([&done] { done = true; });
    world.RunSeconds(length - 0.1f);
    EXPECT_FALSE(done);
    EXPECT_EQ(tear->animator->CurrentState(), CardPackRewardPanel::kTearState);
    EXPECT_EQ(tear->animator->CurrentClip(), CardPackRewardPanel::kTear);
    world.RunSeconds(0.2f);
    EXPECT_TRUE(done);
}

TEST(CardPanelRules, PlusSignsStandBetweenTheItemsOfARow) {
    std::vector<bool> plus;
    // With five items in rows of three, index 2 ends the first row and index 4 is the last item,
    // so neither has a neighbour to its right to be joined to.
    for (int i = 0; i < 5; ++i) plus.push_back(RankBoxRewardPanel::ShowsPlus(i, 5, 3));
    EXPECT_EQ(plus, (std::vector<bool>{true, true, false, true, false}));
}

/// A card of the collection as a panel shows it: `count` copies held.
std::shared_ptr<ShowCardData> CardOf(int id, int model, int quality, int count, bool selected = false) {
    // Each call builds a separate card with its own table row, so a selection changed on one
    // cannot show up on another.
    auto card = std::make_shared<ShowCardData>();
    card->CardJson =
        std::make_shared<Conf::Collection_card>(Conf::Collection_card{.ID = id, .ModelID = model, .Quality = quality});
    card->CardCount = count;
    card->IsSelect = selected;
    return card;
}

/// The upgrade list's real template in a world of its own.
class UpgradeRows : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests use the row without
    // checking it again.
    void SetUp() override {
        content_ = std::make_unique<engine::TemplateLibrary>(ProgramFolder() / "content");
        panel = content_->Instantiate("ui/panels/cards/CardUpgradePanel");
        ASSERT_TRUE(panel);
        row = panel->FindInChildren<CardUpgradeItem>(true);
        ASSERT_NE(row, nullptr);
    }
    // Candidates start selected; the tests below read their first toggle as a deselection.
    static std::shared_ptr<ShowCardData> Candidate(int id, int count) { return CardOf(id, 1, 1, count, true); }

    // The world comes before the UI system built on it, and members are destroyed in reverse
    // order, so the world goes last.
    engine::World world;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TemplateLibrary> content_;
    engine::Handle<engine::Node> panel;
    // Points into the panel's tree and does not own the row.
    CardUpgradeItem* row = nullptr;
};

TEST_F(UpgradeRows, ABoundRowShowsItsCandidatesOwnSelection) {
    const auto first = Candidate(101, 6);
    const auto second = Candidate(201, 3);
    row->InitItem("cards/", "cards/", "cards/row_not", "cards/row_select");
    row->SetCardItemData(false, first, nullptr);
    EXPECT_TRUE(row->Selected());
    // The argument is the state held now, not the one wanted: passing true leaves the candidate
    // unselected.
    row->changeSelectState(row->Selected());
    EXPECT_FALSE(first->IsSelect) << "the choice lives in the candidate";
    // The row scrolls away and shows another candidate, then comes back to the first.
    row->SetCardItemData(false, second, nullptr);
    // The second candidate is still selected, so the first one's deselection did not stay behind
    // in the row.
    EXPECT_TRUE(row->Selected());
    row->SetCardItemData(false, first, nullptr);
    EXPECT_FALSE(row->Selected()) << "binding a row must not select its candidate again";
    EXPECT_FALSE(first->IsSelect);
    EXPECT_EQ(row->BgImage->sprite, "cards/row_not");
    EXPECT_EQ(row->ArrowImage->sprite, "cards/codex_upgrade_arrow_not");
}

TEST_F(UpgradeRows, OnlyTheFirstInitItemTakesItsFoldersAndATapTogglesOnce) {
    const auto card = Candidate(101, 6);
    row->InitItem("cards/", "cards/", "cards/row_not", "cards/row_select");
    // Had this call taken effect, the sprites and the folder checked below would start with
    // items/.
    row->InitItem("items/", "items/", "items/none", "items/none");
    row->SetCardItemData(false, card, nullptr);
    EXPECT_EQ(row->ArrowImage->sprite, "cards/codex_upgrade_arrow_select");
    EXPECT_EQ(row->BgImage->sprite, "cards/row_select");
    EXPECT_EQ(row->ConvertCardItem->CardAtlas(), "cards/") << "the row hands its cards' folder on";
    // One tap turns selected into unselected. A tap bound twice would toggle twice and end up
    // selected again, which the next check would catch.
    row->ClickBtn->RunClickCallBack();
    EXPECT_FALSE(row->Selected()) << "a second InitItem must not bind the tap again";
    EXPECT_EQ(row->ArrowImage->sprite, "cards/codex_upgrade_arrow_not");
}

/// The collection's real template, with its first card cell, in a world of its own.
class CodexCells : public testing::Test {
protected:
    void SetUp() override {
        codex = content.Instantiate("ui/panels/cards/CodexPanel");
        ASSERT_TRUE(codex);
        cell = codex->FindInChildren<CardItem>(true);
        ASSERT_NE(cell, nullptr);
    }

    engine::World world;
    engine::UiSystem ui{world};
    engine::TemplateLibrary content{ProgramFolder() / "content"};
    engine::Handle<engine::Node> codex;
    CardItem* cell = nullptr;
};

TEST_F(CodexCells, TheFirstInitItemSetsTheCardsFolderAndItsTapLaterOnesChangeNothing) {
    ASSERT_TRUE(cell->InfoBtn);
    const auto card = CardOf(102, 7, 2, 1);

    // A call without a folder leaves the cell open to the next; the tap it gave stays the only one.
    int firstTaps = 0, laterTaps = 0;
    cell->InitItem("", false, [&](CardItem&, int) { ++firstTaps; });
    EXPECT_EQ(cell->CardAtlas(), "");
    cell->InitItem("cards/", false, [&](CardItem&, int) { ++laterTaps; });
    EXPECT_EQ(cell->CardAtlas(), "cards/");
    cell->InitItem("items/", true, [&](CardItem&, int) { ++laterTaps; });
    EXPECT_EQ(cell->CardAtlas(), "cards/");
    cell->SetCardItemData(false, 7, card, false);
    EXPECT_EQ(cell->CardBg->sprite, "cards/bg_2");
    EXPECT_EQ(cell->CardIcon->sprite, "cards/card_icon_7");
    cell->InfoBtn->RunClickCallBack();
    // A second bound callback would make the sum 2, and a lost one would leave it 0.
    EXPECT_EQ(firstTaps + laterTaps, 1);
    // A cell may be bound to no card at all; its face then falls back to bg_0.
    cell->SetCardItemData(false, 7, nullptr, false);
    EXPECT_EQ(cell->CardBg->sprite, "cards/bg_0");
}

TEST_F(CodexCells, ACardsNameTakesTheOutlineOfItsQualityAndADecomposeRowsGemsTheOutlineOfItsSelection) {
    ASSERT_TRUE(cell->NameTmp);
    ASSERT_EQ(cell->TmpMaterial.size(), 5u) << "one outline for each quality";
    cell->InitItem("cards/", false, {});
    // Qualities count from 1 and outlines from 0, so quality 5 takes entry 4. Quality 9 has no
    // entry and falls back to the first.
    for (const auto& [quality, entry] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{5, 4}, std::pair{9, 0}}) {
        SCOPED_TRACE(quality);
        cell->SetCardItemData(false, 1, CardOf(100 + quality, 1, quality, 1), false);
        EXPECT_EQ(cell->NameTmp->outlineColour, cell->TmpMaterial[static_cast<std::size_t>(entry)]);
    }
    // Without a real difference between the entries, the loop above would pass whichever one was
    // picked.
    EXPECT_NE(cell->TmpMaterial[0], cell->TmpMaterial[4]);

    engine::Handle<engine::Node> transform = content.Instantiate("ui/panels/cards/CardTransformPanel");
    ASSERT_TRUE(transform);
    auto* row = transform->FindInChildren<CardTransformItem>(true);
    ASSERT_TRUE(row && row->GemCount);
    ASSERT_EQ(row->TmpMaterial.size(), 2u);
    EXPECT_NE(row->TmpMaterial[0], row->TmpMaterial[1]);
    const auto card = CardOf(101, 1, 1, 2, true);
    row->InitItem("cards/", "cards/", "cards/row_not", "cards/row_select");
    row->SetCardItemData(false, card, nullptr, 30);
    EXPECT_EQ(row->GemCount->outlineColour, row->TmpMaterial[0]);
    // The card starts selected and wears entry 0; the toggle unselects it, which moves the gem
    // count to entry 1.
    row->changeSelectState(row->Selected());
    EXPECT_EQ(row->GemCount->outlineColour, row->TmpMaterial[1]);
}

TEST_F(CodexCells, APooledGlowHangsInOneCardsFaceAndGoesBackToItsHolderWhenTheCellIsBoundAgain) {
    auto* panel = codex->FindInChildren<CodexPanel>(true);
    ASSERT_TRUE(panel && panel->EffectParent);
    ASSERT_EQ(panel->EffectObj.size(), 3u);
    // The glow starts out under the holder, so the parent check after binding proves that the cell
    // moved it.
    engine::Handle<engine::Node> glow = engine::Clone(*panel->EffectObj[1], panel->EffectParent);
    ASSERT_TRUE(glow);

    cell->SetCardItemData(false, 1, CardOf(104, 1, 4, 1), glow);
    EXPECT_EQ(glow->Parent(), &cell->CardBg->GetNode()) << "the card's face holds the glow";
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_EQ(glow->LocalPosition().y, CardItem::kQuality4GlowRise);
    cell->SetEffectActive(false);
    EXPECT_FALSE(glow->ActiveSelf()) << "a child window hides the glow in its card";
    cell->SetEffectActive(true);

    // Reclaiming does three things: it returns the glow to the holder, hides it, and makes the
    // cell forget it. The SetEffectActive(true) that follows tests the last, since a cell that
    // still remembered the glow would light it up inside the holder.
    cell->ReclaimEffect(*panel->EffectParent);
    EXPECT_EQ(glow->Parent(), panel->EffectParent.Get());
    EXPECT_FALSE(glow->ActiveSelf());
    cell->SetEffectActive(true);
    EXPECT_FALSE(glow->ActiveSelf()) << "a reclaimed glow no longer follows its old card";
    EXPECT_TRUE(cell->CardBg && cell->CardBg->GetNode().ActiveSelf()) << "only glows leave the card";
}

}  // namespace
}  // namespace Tandu::Cards
