/*
 * Runs the shop panel from its template over rows the tests make up, and checks its list, the look
 * of its packs, its purchase reports and its buy buttons. Rows go into ConfigManager before the
 * panel opens, and the panel is then asked for cells by index or sent the purchase broadcasts. A
 * purchase takes two steps: a row is put on record, then a result arrives that reports the row and
 * forgets it. TrackPlatform stands where the SDK would be and keeps the reports as text for the
 * tests to search. The platform and the rows are process-wide, so the fixture clears them when it
 * ends.
 */
#include <gtest/gtest.h>

#include "content/config/ConfigManager.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Broadcast.h"
#include "meta/menu/MallPanel.h"
#include "shell/sdk/Analytics.h"
#include "shell/sdk/AndMgr.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/BakedRoot.h"

namespace Qv::RDCenter::Vista {
namespace {

using Tandu::Game::Conf::Shop_cash;

/// A platform that keeps what reaches the SDK's analytics.
class TrackPlatform : public ISdkPlatform {
public:
    void CallSDKMethod(const std::string&) override {}
    // One call becomes one string, with a space after each argument, so a test can search a whole
    // report for a fragment.
    void CallStatic(const std::string&, const std::vector<std::string>& arguments) override {
        std::string joined;
        for (const std::string& argument : arguments) joined += argument + " ";
        tracked.push_back(joined);
    }
    // Counts calls, not occurrences: a call that holds the part twice still counts once.
    int Count(const std::string& part) const {
        return static_cast<int>(std::count_if(tracked.begin(), tracked.end(),
                                              [&](const std::string& t) { return t.find(part) != t.npos; }));
    }
    std::vector<std::string> tracked;
};

// The shop from its template over rows of the channel's list.
class Shop : public BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        engine::StringTable::Get().Load(engine::ContentFolder() / "strings");
        engine::StringTable::Get().SetLanguage("en");
        AndMgr::SetPlatform(platform);
    }
    // The platform pointer and the channel's rows outlive the fixture, so they are cleared here;
    // otherwise the next test would report to this one's platform and read its rows.
    ~Shop() override {
        AndMgr::SetPlatform(nullptr);
        ConfigManager::Instance().Channel_Shop_Cashes.reset();
    }
    // The first content entry is the gold, 100 times the mall id, so row 7 holds 700. The other
    // entries are rewards: 8 entries mean one gold amount and 7 reward cells. A label of "-1"
    // means no tag.
    static std::shared_ptr<Shop_cash> Row(int mallId, int buyType, int colour, std::size_t entries = 2,
                                          std::string label = "-1") {
        auto row = std::make_shared<Shop_cash>();
        row->MallId = mallId;
        row->BuyType = buyType;
        row->BGColor = colour;
        row->Label = std::move(label);
        std::vector<std::vector<int>> content{{1, 100 * mallId}};
        for (std::size_t i = 1; i < entries; ++i) content.push_back({6, static_cast<int>(i)});
        row->Content = content;
        return row;
    }
    /// The configuration loads the baked tables when first asked for; the test's rows go in after that.
    void SetRows(std::vector<std::shared_ptr<Shop_cash>> rows) {
        ConfigManager& config = ConfigManager::Instance();
        // Waits for the load to finish, for at most 600 frames, so that a load that never ends
        // fails the assertion below instead of hanging the test.
        for (int frame = 0; frame < kLoadFrames && !config.loadDone; ++frame) world.RunFrames(1);
        ASSERT_TRUE(config.loadDone);
        config.Channel_Shop_Cashes = std::move(rows);
    }
    static constexpr int kLoadFrames = 600;
    MallPanel* Open() {
        QvVista::GetOrOpenPanelUIWindow(key);
        world.RunFrames(4);
        return ViewOf<MallPanel>(key.c_str());
    }
    void Close() {
        QvVista::ClosePanelUIWindow(key);
        world.RunFrames(4);
    }
    /// What each index of the list is made of: "top", "bottom", "pack <id>", "gold <id>" or "none".
    static std::vector<std::string> Kinds(MallPanel& shop, int from, int to) {
        std::vector<std::string> kinds;
        for (int index = from; index < to; ++index) {
            // The panel is asked directly rather than through what the list shows, so indices off
            // screen and outside the list can be checked too.
            engine::Node* row = shop.OnGetItemByIndex(*shop.listView, index);
            if (!row) {
                kinds.push_back("none");
            } else if (auto* pack = row->Find<::MallGiftPackItem>()) {
                kinds.push_back("pack " + std::to_string(pack->Row()->MallId));
            } else if (auto* gold = row->Find<::MallGoldItem>()) {
                kinds.push_back("gold " + std::to_string(gold->Row()->MallId));
            } else {
                // A row that is neither pack nor gold is told by the start of its node's name. An
                // unexpected one is listed under its full name, which makes it readable in a
                // failed comparison.
                kinds.push_back(row->Name().starts_with("ScrollViewTop")      ? "top"
                                : row->Name().starts_with("ScrollViewBottom") ? "bottom"
                                                                              : row->Name());
            }
        }
        return kinds;
    }
    const std::string key{UIPanelName::MallPanel};
    std::shared_ptr<TrackPlatform> platform = std::make_shared<TrackPlatform>();
};

// Each opening must take its count from the table as it is then: packs plus gold rows plus 2 for
// the top and bottom rows. Three packs and two gold rows give 7, with valid indices 0 to 6, so -1
// and 7 have no row. Pack 3 has colour 9 and is still listed.
TEST_F(Shop, TheListIsTheTopRowThePacksForSaleTheGoldAndTheBottomRowAndFollowsTheTablesAtEveryOpening) {
    SetRows({Row(1, 1, 1), Row(2, 1, 2), Row(3, 1, 9), Row(7, 2, 0), Row(8, 2, 0)});
    MallPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->listView);
    EXPECT_FALSE(shop->isInit);
    EXPECT_EQ(shop->showTotalCount, 3 + 2 + 2);
    EXPECT_EQ(Kinds(*shop, -1, 8), (std::vector<std::string>{"none", "top", "pack 1", "pack 2", "pack 3", "gold 7",
                                                             "gold 8", "bottom", "none"}));
    EXPECT_EQ(shop->listView->itemCount, 7);
    Close();

    // Two packs sold out meanwhile: the list shrinks with them, and no row shows a pack that is gone.
    SetRows({Row(2, 1, 2), Row(7, 2, 0), Row(8, 2, 0)});
    // The pointer from the first opening is used again below, so the test relies on the panel
    // object outliving its close.
    Open();
    EXPECT_EQ(shop->showTotalCount, 5);
    EXPECT_EQ(shop->listView->itemCount, 5);
    EXPECT_EQ(Kinds(*shop, 0, 5), (std::vector<std::string>{"top", "pack 2", "gold 7", "gold 8", "bottom"}));
    for (const ::MallGiftPackItem* pack : shop->GetNode().FindAllInChildren<::MallGiftPackItem>()) {
        // Cells that are hidden or hold no row are passed over, since the player does not see
        // them.
        if (!pack->GetNode().ActiveInTree() || !pack->Row()) continue;
        EXPECT_EQ(pack->Row()->MallId, 2);
    }
    for (int index : shop->listView->ShownIndices()) EXPECT_LT(index, 5);
    Close();
}

TEST_F(Shop, APacksRewardsStandAtTheLayoutOfItsContentCountOnTheLookOfItsColour) {
    const struct {
        std::size_t entries;
        const std::vector<glm::vec3>* layout;
    } cases[] = {{2, &MallPanel::rewardPosition2}, {4, &MallPanel::rewardPosition2}, {5, &MallPanel::rewardPosition},
                 {6, &MallPanel::rewardPosition2}, {7, &MallPanel::rewardPosition2}, {8, &MallPanel::rewardPosition3}};
    // Addresses are compared, not contents: the count must pick that very table, even if two
    // tables held equal positions.
    for (const auto& c : cases) EXPECT_EQ(&MallPanel::RewardPositionFor(c.entries), c.layout) << c.entries;

    // The first pack has 8 entries, colour 2 and tag "2"; the second has 5 entries, colour 1 and
    // no tag. They differ in everything the cell has to change when it goes from one to the other.
    SetRows({Row(1, 1, 2, 8, "2"), Row(2, 1, 1, 5, "-1")});
    MallPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Index 0 is the top row, so the first pack stands at 1.
    auto* big = shop->OnGetItemByIndex(*shop->listView, 1)->Find<::MallGiftPackItem>();
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->RewardCells().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const auto* rect = big->RewardCells()[i]->GetNode().Find<engine::UiRect>();
        EXPECT_EQ(rect->anchoredPosition, glm::vec2(MallPanel::rewardPosition3[i])) << i;
    }
    ASSERT_GE(shop->goldColorGradients.size(), 2u);
    EXPECT_EQ(big->GoldCountTmp->text, "100");
    // Colours count from 1 and the look lists from 0, so colour 2 takes element 1 of the
    // gradients, materials and backgrounds.
    EXPECT_EQ(big->GoldCountTmp->fillTop, shop->goldColorGradients[1].top) << "the gold is lettered in its colour";
    EXPECT_EQ(big->GoldCountTmp->outlineColour, shop->goldMaterials[1]);
    EXPECT_EQ(big->ItemCountTmp->outlineColour, shop->itemMaterials[1]);
    EXPECT_EQ(big->BgImage->sprite, shop->bgSprites[1]);
    EXPECT_TRUE(big->TagObj->ActiveSelf());
    EXPECT_EQ(big->TagTmp->key, "Mall_GiftPack_2");

    // The same cell shows a smaller pack next: its rewards take the other layout, the cells it no longer needs hide,
    // and a tag of "-1" shows none.
    auto* small = shop->OnGetItemByIndex(*shop->listView, 2)->Find<::MallGiftPackItem>();
    ASSERT_NE(small, nullptr);
    int shown = 0;
    for (std::size_t i = 0; i < small->RewardCells().size(); ++i) {
        const engine::Node& cell = small->RewardCells()[i]->GetNode();
        if (!cell.ActiveSelf()) continue;
        ++shown;
        EXPECT_EQ(cell.Find<engine::UiRect>()->anchoredPosition, glm::vec2(MallPanel::rewardPosition[i])) << i;
    }
    // Five content entries less the gold leave 4 rewards.
    EXPECT_EQ(shown, 4);
    EXPECT_FALSE(small->TagObj->ActiveSelf());
    EXPECT_EQ(small->TagTmp->key, "");
    Close();
}

TEST_F(Shop, ASucceededPurchaseReportsTheGoldOfAGoldRowOrOneForAPackAndOnlyWhileTheShopIsOpen) {
    const auto gold = Row(7, 2, 0);
    const auto pack = Row(1, 1, 1, 5);
    SetRows({pack, gold});
    MallPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    const struct {
        std::shared_ptr<Shop_cash> row;
        std::string count;
    } cases[] = {{gold, R"("item_num":700)"}, {pack, R"("item_num":1)"}};
    for (const auto& c : cases) {
        platform->tracked.clear();
        // The payload type is written out because the row here is a pointer to a non-const
        // Shop_cash, while the record is sent as a pointer to a const one.
        engine::Broadcast::Send<std::shared_ptr<const Shop_cash>>("MN_MalllBuy_Record", c.row);
        EXPECT_EQ(shop->mallBuyJsonData, c.row);
        engine::Broadcast::Send<bool>("MN_MalllBuy_Return", true);
        EXPECT_EQ(platform->Count("buy_scuccess"), 1) << c.row->MallId;
        EXPECT_EQ(platform->Count(c.count), 1) << c.row->MallId;
        EXPECT_EQ(shop->mallBuyJsonData, nullptr) << "the row is forgotten";
        EXPECT_TRUE(QvVista::GetPanelUIWindow(std::string(UIPanelName::VictoryShowPanel))) << "the reward show opens";
        // Closed before the next case, whose check for the reward show would otherwise be met by
        // this window.
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
        world.RunFrames(4);
    }

    // A failure and a success without a row on record report nothing.
    platform->tracked.clear();
    engine::Broadcast::Send<std::shared_ptr<const Shop_cash>>("MN_MalllBuy_Record", gold);
    engine::Broadcast::Send<bool>("MN_MalllBuy_Return", false);
    EXPECT_EQ(shop->mallBuyJsonData, nullptr);
    // The failure above has already cleared the record, so this success finds no row to report.
    engine::Broadcast::Send<bool>("MN_MalllBuy_Return", true);
    EXPECT_EQ(platform->Count("buy_scuccess"), 0);

    // The result comes after the player left the shop: the shop does not open the reward show.
    engine::Broadcast::Send<std::shared_ptr<const Shop_cash>>("MN_MalllBuy_Record", gold);
    Close();
    engine::Broadcast::Send<bool>("MN_MalllBuy_Return", true);
    EXPECT_FALSE(QvVista::GetPanelUIWindow(std::string(UIPanelName::VictoryShowPanel)));
    EXPECT_EQ(platform->Count("buy_scuccess"), 0);
}

// The shop is opened three times before the first click. If every opening bound the button again,
// one click would report three purchases.
TEST_F(Shop, ABuyButtonBoundAtItsCellsFirstShowingBuysTheRowShownOnceHoweverOftenTheShopOpened) {
    SetRows({Row(1, 1, 1, 5), Row(7, 2, 0)});
    MallPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    Close();
    Open();
    Close();
    Open();
    const struct {
        int index;
        int mallId;
    } cases[] = {{1, 1}, {2, 7}};
    for (const auto& c : cases) {
        engine::Node* row = shop->listView->CellFor(c.index);
        ASSERT_NE(row, nullptr) << c.index;
        UIButton* buy = nullptr;
        // The cell at an index holds either a pack or a gold item, so one of these two lines sets
        // the button; it stays null if the cell is neither.
        if (auto* pack = row->Find<::MallGiftPackItem>()) buy = pack->BuyBtn.Get();
        if (auto* gold = row->Find<::MallGoldItem>()) buy = gold->BuyBtn.Get();
        ASSERT_NE(buy, nullptr) << c.index;
        platform->tracked.clear();
        buy->RunClickCallBack();
        world.RunFrames(2);
        // The click itself puts the row on record, and its mall id shows that the button buys the
        // row now in the cell.
        ASSERT_NE(shop->mallBuyJsonData, nullptr) << c.index;
        EXPECT_EQ(shop->mallBuyJsonData->MallId, c.mallId);
        EXPECT_EQ(platform->Count("shop_buy_active"), 1) << "one click, one purchase: " << c.index;
    }
    Close();
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
