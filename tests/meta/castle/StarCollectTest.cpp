/*
 * Checks the star collector's reward rows and its icon animation on nodes built by hand, without
 * baked content. SetUp registers stand-alone sprites with known names and sizes and wires one row
 * to its badge, marks, pictures and digit displays. Each test then drives a component directly and
 * reads the result back from the nodes, so a sprite name or a padding tells which branch ran.
 * World frames are run only where the result is laid out or animated over time.
 */
#include <gtest/gtest.h>

#include "../../ui/widgets/WidgetFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/SpriteRegistry.h"
#include "meta/castle/StarCollect.h"

namespace {

/// A reward row with its badge, marks, reward picture, amount and both level numbers.
class StarCollectTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (int d = 0; d < 10; ++d) {
            ui.Sprites().Register("d" + std::to_string(d), {.pixelSize = {20, 30}});
            ui.Sprites().Register("r" + std::to_string(d), {.pixelSize = {60, 60}});
        }
        // The signs differ in width, 24 against 40, so the digits' left padding shows which sign
        // room was made for.
        ui.Sprites().Register("plus", {.pixelSize = {24, 24}});
        ui.Sprites().Register("unlimited", {.pixelSize = {40, 24}});
        ui.Sprites().Register("minutes", {.pixelSize = {16, 24}});
        row = Element("row");
        item = &row->Add<CollectStarTipItem>();
        item->iconLSpriteS = {"reached", "locked"};
        item->iconImgL = engine::Handle<engine::Image>(&Element("badge", row)->Add<engine::Image>());
        item->checkObj = Element("check", row);
        item->lockObj = Element("lock", row);
        item->rewardIconImg = engine::Handle<engine::Image>(&Element("reward", row)->Add<engine::Image>());
        // Each picture's name carries its index, so a checked name such as r3 gives away the index
        // that was chosen.
        for (int i = 0; i < 10; ++i) item->rewardImgSpriteS.push_back("r" + std::to_string(i));
        item->iconLNumComGreen = Digits("green", row);
        item->iconLNumComPurple = Digits("purple", row);
        auto amount = Element("amount", row);
        shower = &amount->Add<CollectToolShower>();
        shower->plusTex = "plus";
        shower->unlimitTex = "unlimited";
        shower->_NumImgTipCom = Digits("digits", amount);
        // The sign's image and the layout that makes room for it sit on the same node as the
        // digits. The fixture leaves imgNumImgTipCom unset, though the tests read it after a show.
        shower->_NumImgTipCom->GetNode().Add<engine::Image>();
        shower->_NumImgTipCom->GetNode().Add<engine::RowLayout>();
        shower->minTexTransf = Element("minutes", amount);
        shower->minTexImg = engine::Handle<engine::Image>(&shower->minTexTransf->Add<engine::Image>());
        shower->minTexImg->sprite = "minutes";
        item->_CollectToolShower = engine::Handle<CollectToolShower>(shower);
    }
    // Builds a number display whose sprites are indexed by digit. The digit child is a template
    // for the shown digits and stays inactive, so it does not count as a digit itself.
    engine::Handle<NumImgTipCom> Digits(const std::string& name, engine::Handle<engine::Node> parent) {
        auto node = Element(name, parent);
        auto digit = Element("digit", node);
        digit->Add<engine::Image>();
        digit->SetActive(false);
        auto& digits = node->Add<NumImgTipCom>();
        for (int d = 0; d < 10; ++d) digits.sprites0_9.push_back("d" + std::to_string(d));
        digits.numObjTemplate = digit;
        return engine::Handle<NumImgTipCom>(&digits);
    }
    engine::Handle<engine::Node> row;
    // Both pointers refer to components held by nodes under the row, so they are good only as long
    // as those nodes live.
    CollectStarTipItem* item = nullptr;
    CollectToolShower* shower = nullptr;
};

TEST_F(StarCollectTest, ARewardIdPicksItsPictureAndHowItsAmountReads) {
    using Amount = CollectStarTipItem::RewardLook::Amount;
    // A sprite of -1 means that the id has no picture. The picture alone does not decide the
    // amount: ids 4 and 11 share picture 2, but one reads as a plus and the other as unlimited.
    struct Case {
        int id, sprite;
        Amount amount;
    } cases[] = {{1, 0, Amount::Plus},       {3, -1, Amount::None},      {4, 2, Amount::Plus},
                 {9, 7, Amount::Plus},       {10, 8, Amount::Unlimited}, {11, 2, Amount::Unlimited},
                 {13, 9, Amount::Unlimited}, {14, -1, Amount::None},     {0, -1, Amount::None}};
    for (const Case& c : cases) {
        const auto look = CollectStarTipItem::LookOf(c.id);
        EXPECT_EQ(look.sprite, c.sprite) << c.id;
        EXPECT_EQ(look.amount, c.amount) << c.id;
    }
}

TEST_F(StarCollectTest, ARowShowsItsStateAndACollectedRowHidesItsRewardWhateverItIs) {
    item->Init(12, 5, CollectStarTipItem::kLocked, 3);
    EXPECT_TRUE(item->lockObj->ActiveSelf());
    EXPECT_FALSE(item->checkObj->ActiveSelf());
    EXPECT_EQ(item->iconImgL->sprite, "locked");
    EXPECT_TRUE(item->iconLNumComPurple->GetNode().ActiveSelf());
    EXPECT_FALSE(item->iconLNumComGreen->GetNode().ActiveSelf());
    EXPECT_EQ(item->iconLNumComPurple->curNum, 12);
    // Ids 4 to 9 take the picture two below their own number, so id 5 gives index 3.
    EXPECT_EQ(item->rewardIconImg->sprite, "r3");

    // One id for each way an amount can read (plus, none, unlimited) and one, 99, beyond the table
    // above.
    for (int id : {1, 3, 10, 99}) {
        // The pass before left the picture hidden. Without turning it on again, the check below
        // would hold even if Init did nothing.
        item->rewardIconImg->GetNode().SetActive(true);
        item->Init(7, id, CollectStarTipItem::kCollected, 3);
        EXPECT_FALSE(item->rewardIconImg->GetNode().ActiveSelf()) << id;
        EXPECT_TRUE(item->checkObj->ActiveSelf());
        EXPECT_FALSE(item->lockObj->ActiveSelf());
        EXPECT_EQ(item->iconImgL->sprite, "reached");
        EXPECT_TRUE(item->iconLNumComGreen->GetNode().ActiveSelf());
    }
}

TEST_F(StarCollectTest, AnUnlimitedUseReadsAsMinutesAfterItsDigitsAndACountHasNoMinutesSign) {
    shower->ShowUnlimit(30);
    world.RunFrames(4);
    auto& digits = *shower->_NumImgTipCom;
    EXPECT_EQ(shower->imgNumImgTipCom->sprite, "unlimited");
    EXPECT_EQ(digits.curNum, 30);
    EXPECT_TRUE(shower->minTexTransf->ActiveSelf());
    const engine::Node* amount = shower->minTexTransf->Parent();
    EXPECT_EQ(&amount->Child(amount->ChildCount() - 1), shower->minTexTransf.Get()) << "the sign follows the digits";
    // 40 is the width given to the unlimited sprite in SetUp.
    EXPECT_FLOAT_EQ(digits.GetNode().Find<engine::RowLayout>()->padding.left, 40);

    // The same shower is used again, so this show has to undo the last one: the minutes sign goes
    // and the padding falls from 40 to 24.
    shower->ShowPlus(5);
    world.RunFrames(4);
    EXPECT_EQ(shower->imgNumImgTipCom->sprite, "plus");
    EXPECT_EQ(digits.curNum, 5);
    EXPECT_FALSE(shower->minTexTransf->ActiveSelf());
    EXPECT_FLOAT_EQ(digits.GetNode().Find<engine::RowLayout>()->padding.left, 24);
}

TEST_F(StarCollectTest, TheCollectorsRewardIconSwellsFromAHundredthAndItsRewardStepAnswersAtOnce) {
    auto collectorNode = Element("collector");
    auto& collector = collectorNode->Add<CollectorStarBit>();
    collector.curRewardIconObj = Element("icon", collectorNode);
    // A base scale other than 1 shows that the swell works from the icon's own size: it starts at
    // 2 * 0.01 = 0.02 and must end at 2, not at 1.
    collector.curRewardIconObj->SetLocalScale(glm::vec3(2, 2, 1));
    bool swelled = false;
    collector.StartRoutine(collector.ShowRewardIcon());
    // No frame has run yet, so the routine's first step must already have shrunk the icon when
    // StartRoutine returns.
    EXPECT_NEAR(collector.curRewardIconObj->LocalScale().x, 0.02f, 1e-6f);
    world.RunSeconds(0.3);
    EXPECT_NEAR(collector.curRewardIconObj->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(collector.curRewardIconObj->LocalScale().z, 1.0f, 1e-4f);
    collector.RewardCor({}, [&swelled] { swelled = true; });
    EXPECT_TRUE(swelled) << "nothing to play: the step answers at once";
}

}  // namespace
