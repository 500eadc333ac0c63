/*
 * Feeds an item module the texts a server would send and checks the inventory, the reward lists
 * and the queue of show steps it builds from them. Item texts hold a count and then an id, with
 * the pieces joined by "|". The show data piles up from call to call until it is cleared, so a
 * test that wants a fresh queue clears it first. The inventory, by contrast, is replaced whole by
 * SetItemData and patched by RefreshItemData.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Broadcast.h"
#include "engine/scene/World.h"
#include "shell/modules/ItemModule.h"

namespace Tandu::Game {
namespace {

using Step = ModelOrderType;

/// An item module over a small item table: gold (1, type 1), a tool (20, type 2), a timed item (30, type 3), a card
/// pack (40, type 4) and a chest (60, type 6) that holds 5 gold and the card pack.
class ItemModuleTest : public testing::Test {
protected:
    ItemModuleTest() {
        for (auto [id, type] : {std::pair{1, 1}, {20, 2}, {30, 3}, {40, 4}, {60, 6}})
            items.itemJsonDic[id] = std::make_shared<Conf::Items>(Conf::Items{id, type});
        auto chest = std::make_shared<Conf::Chest_list>();
        chest->ChestID = 60;
        chest->ChestContent = std::vector<std::vector<int>>{{1, 5}, {40, 1}};
        items.chestJsonDic[60] = chest;
        items.GoldId = 1;
        items.PowerId = 2;
    }

    // Declared ahead of the module, so the world is built before it and outlives it.
    engine::World world;
    ItemModule items;
};

TEST_F(ItemModuleTest, RewardsOfOneItemMergeIntoOneSharedEntryAndPacksAndChestsLeaveTheRewardList) {
    items.SetReturnMainShowData("5,1|3,1|1,40|1,60", "", "");
    const auto& data = items.GetReturnMainShowData();
    // Of the four pieces the pack and the chest drop out; the two gold pieces, 5 and 3, share one
    // entry of 8.
    ASSERT_EQ(data.ModelRewardItemList.size(), 1u);
    EXPECT_EQ(data.ModelRewardItemList[0]->ItemCount, 8);
    ASSERT_EQ(data.RewardData.size(), 2u) << "the chest and the pack are gone";
    EXPECT_EQ(data.RewardData[0]->ItemCount, 8) << "the reward list holds the same entry";
    EXPECT_EQ(items.GetReturnMainShowOrder(), (std::vector<Step>{Step::Reward, Step::RewardItem}));

    items.ClearReturnMainShowData();
    items.SetReturnMainShowData("1,40", "", "");
    EXPECT_EQ(items.GetReturnMainShowOrder(), std::vector<Step>{Step::RewardItem}) << "packs alone show no reward list";
}

TEST_F(ItemModuleTest, AChestTakesItsCardPackFromThePackListAndTwoRepliesKeepOneRewardItemLast) {
    // Chest 60 holds pack 40, so the pack text for 40 goes into the chest and 41 alone stays in
    // the list. Within a pack the pieces are split by "-" and read as count*card: "2*7" is taken,
    // "bad" is not.
    items.SetReturnMainShowData("2,20", "60", "40,2*7-bad|41,1*8");
    items.SetReturnMainShowData("1,30", "", "");
    const auto& data = items.GetReturnMainShowData();
    ASSERT_EQ(data.BoxData.size(), 1u);
    ASSERT_TRUE(data.BoxData[0].CardPackData);
    EXPECT_EQ(data.BoxData[0].CardPackData->CardPackItemId, 40);
    ASSERT_EQ(data.BoxData[0].CardPackData->CardPackShowCardData.size(), 1u) << "a piece without '*' is skipped";
    ASSERT_EQ(data.CardPackData.size(), 1u);
    EXPECT_EQ(data.CardPackData[0]->CardPackItemId, 41);
    EXPECT_EQ(items.GetReturnMainShowOrder(),
              (std::vector<Step>{Step::BoxReward, Step::BoxCardPack, Step::CardPack, Step::RewardItem}));
}

TEST_F(ItemModuleTest, ActivityPointsCountPerEventAndOnlyATrailingMarkerDoubles) {
    // Here the event comes first and the points second, the reverse of an item text. The 999
    // doubles in the last place, not in the first.
    items.SetModelActivityString("2,10|3,5|999");
    const auto& activity = items.GetReturnMainShowData().ModelActivityDic;
    EXPECT_EQ(activity.at(ModelType::Flower), 10);
    EXPECT_EQ(activity.at(ModelType::Hundredfoldcollection), 5);
    EXPECT_TRUE(items.mainShowDouble);
    items.ClearReturnMainShowData();
    items.SetModelActivityString("999|5,4");
    EXPECT_FALSE(items.mainShowDouble);
    EXPECT_EQ(items.GetReturnMainShowData().ModelActivityDic.at(ModelType::Playercompetition), 4);
}

TEST_F(ItemModuleTest, StepsInsertedAtTheFrontAndTheStarGuide) {
    items.AddModelFlyDic(std::vector<int>{9});
    // Star is added before LevelCoin, yet LevelCoin ends up at the head of the queue. The two
    // progress entries given below yield two tween steps.
    items.AddModelFlyDic(ModelType::Star, 3);
    items.AddModelFlyDic(ModelType::LevelCoin, 4);
    items.SetReturnMainShowStarProgressData({{}, {.RewardItemId = 60}}, "", "60", "40,1*7");
    items.SetStarProgressInfo();
    EXPECT_EQ(items.GetReturnMainShowOrder(),
              (std::vector<Step>{Step::LevelCoin, Step::StarProgressGuide, Step::LevelCard, Step::Star,
                                 Step::StarProgressTweenGuide, Step::StarProgressTweenGuide, Step::BoxReward,
                                 Step::BoxCardPack, Step::StarProgressStartBtnGuide}));
}

TEST_F(ItemModuleTest, InventoryRefreshAffordabilityAndChests) {
    items.SetItemData("");
    EXPECT_EQ(items.GetItemData(1).ItemCount, 0) << "an unknown id reads as a zero entry";
    std::vector<std::string> sent;
    std::vector<std::pair<std::string, engine::ListenerId>> ids;
    for (const char* name : {"MN_RefreshGold", "MN_RefreshPower", "MN_RefreshLimitItem", "MN_Refresh_castleBottom"})
        ids.emplace_back(name, engine::Broadcast::Listen<>(name, [&sent, name] { sent.push_back(name); }));
    items.RefreshItemData("10,1|2,20");
    EXPECT_EQ(sent, (std::vector<std::string>{"MN_RefreshGold", "MN_Refresh_castleBottom"}));
    // The callbacks write to a local vector, so they must be gone before the test returns.
    for (const auto& [name, id] : ids) engine::Broadcast::Remove(name, id);

    // A negative count is a cost: 10 gold less 10 leaves 0 and passes, less 11 fails.
    EXPECT_TRUE(items.CheckItemData({{-10, 1}, {5, 99}})) << "exactly affordable, and a gain of an unowned item";
    EXPECT_FALSE(items.CheckItemData({{-11, 1}}));
    EXPECT_FALSE(items.CheckItemData({{-1, 99}}));

    const auto held = items.GetItemDatas();
    items.SetItemData("3,1");
    EXPECT_EQ(held->ItemDataDic.at(1).ItemCount, 10) << "a holder of the old inventory keeps it whole";
    EXPECT_EQ(items.GetItemData(1).ItemCount, 3);

    const ItemList content = items.ConverChestItemData({1, 60});
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(*content[0], (ItemData{5, 1}));
    EXPECT_EQ(items.ConverChestItemData({2, 20}).front()->ItemId, 20) << "no chest gives the item itself";
}

}  // namespace
}  // namespace Tandu::Game
