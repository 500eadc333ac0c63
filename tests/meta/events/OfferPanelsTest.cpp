/*
 * Opens the offer panels over a shell without a server and checks what they lay out, what a
 * purchase does to them and how the chain of packages moves on. A test first fills the config
 * tables and hands the module a record that names rows of those tables by id; Offer and Chain do
 * both. Open then brings up a panel for a kind of offer and runs a few frames, after which the
 * cells, labels and window states can be read. Tables, services and modules are shared by the
 * process, so each test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/ConfigManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/fields/Json.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "meta/events/BakedPanels.h"
#include "meta/events/EndlessOperationPanel.h"
#include "meta/events/OperationOfferPanels.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/records/OperationPackageData.h"
#include "shell/net/records/ShopMessages.h"
#include "storage/StoreFixture.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIRoot;
using Qv::RDCenter::Vista::UIWindow;
using Tandu::Game::Game;
using Tandu::Game::OperationPackageModule;
namespace Conf = Tandu::Game::Conf;
using T = ActivityTimeType;

// A fixed present, given to the time module in SetUp. The offers below start ten seconds before it
// and end an hour after it, so they do not depend on the real clock.
constexpr std::int64_t kNow = 1'800'000'000;

/// The offer panels from the baked content over a started shell with no server: the offer record and the offer
/// tables are the test's, and the lobby's purchase word is handed to the module as the lobby would.
class OfferPanels : public Kvt::testing::StoreFixture {
protected:
    void SetUp() override {
        // The shell has to be up before a module can be fetched from it.
        tandu::testing::StartShellWithoutServer();
        // The same role as the RoleID 42 that Push puts into its purchase word, here as text.
        MemberApiCnt::Inst().Data.RoleId = "42";
        offers = Game::Instance().GetModule<OperationPackageModule>();
        Game::Instance().GetModule<Tandu::Game::TimeModule>()->PresentTime = kNow;

        // Built here and not with the other members, so that the panels come up after the shell
        // has started.
        baked_.emplace(world, ui, glm::vec2(750.0f, 1334.0f));
        // The item pictures the rewards ask for; a picture the atlas lacks would show as a plain present.
        for (const char* sprite : {"items/item_2", "items/item_3", "items/item_6", "items/gamewin_3"})
            ui.Sprites().Register(sprite, engine::SpriteInfo{});
    }
    void TearDown() override {
        // The panels go first, while the shell and tables they read still stand. The fault count
        // is read last, so faults raised during this clean-up fail the test too.
        baked_.reset();
        ConfigManager& config = ConfigManager::Instance();
        config.Channel_ConditionList.reset();
        config.Channel_Shop_Time_Limited.reset();
        config.Channel_Shop_Endless.reset();
        MemberApiCnt::Inst().Data.RoleId.clear();
        Tandu::Game::ShellServices::Get() = Tandu::Game::ShellServices{};
        Game::Instance().DestroySelf();
        Tandu::Game::GameInfoDef::Override(nullptr);
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    /// One condition row per kind and one limited-time row, with these contents; every offer runs.
    void Offer(const std::vector<std::vector<int>>& power, const std::vector<std::vector<int>>& limited) {
        ConfigManager& config = ConfigManager::Instance();
        auto condition = std::make_shared<Conf::Shop_condition>();
        condition->ID = 31;
        condition->PackId = 5;
        condition->Type = static_cast<int>(T::ConditionPower);
        condition->GoogleMallid = 831;
        condition->NeedCoins = *Conf::Decimal::FromText("2.99");
        condition->Content = power;
        config.Channel_ConditionList = std::vector<std::shared_ptr<Conf::Shop_condition>>{condition};
        auto row = std::make_shared<Conf::Shop_time_limited>();
        row->ID = 21;
        row->GoogleMallid = 821;
        row->NeedCoins = *Conf::Decimal::FromText("14.99");
        row->Content = limited;
        config.Channel_Shop_Time_Limited = std::vector<std::shared_ptr<Conf::Shop_time_limited>>{row};
        // The module hears of the new tables before it gets the record, whose ids 31 and 21 refer
        // to the rows just set.
        offers->ChangeJsonData();
        OperationPackageData data;
        ConditionOperationPackageItem running;
        running.GiftPackgeType = T::ConditionPower;
        running.OperationPackageId = 31;
        running.StartTime = kNow - 10;
        running.EndTime = kNow + 3600;
        data.ConditionOperationPackageDic[T::ConditionPower] = running;
        data.LimitTimeOperationPackageItem.GiftPackgeType = T::LimitTimeOperation;
        data.LimitTimeOperationPackageItem.OperationPackageId = 21;
        data.LimitTimeOperationPackageItem.StartTime = kNow - 10;
        data.LimitTimeOperationPackageItem.EndTime = kNow + 3600;
        offers->SetOperationPackageData(WriteRecordText(data));
    }

    /// A chain of `length` packages with ids 11 on, each worth its index in gold and priced but the third (free);
    /// `current` is the running one, or 0 for no chain.
    void Chain(int length, int current) {
        // Chain(9, 13) makes ids 11 to 19. Id 13 is index 2, so it is the free one and carries {1,
        // 102} and {3, 1}.
        std::vector<std::shared_ptr<Conf::Shop_endless>> rows;
        for (int i = 0; i < length; ++i) {
            auto row = std::make_shared<Conf::Shop_endless>();
            row->ID = 11 + i;
            row->GoogleMallid = 700 + i;
            row->NeedCoins = *Conf::Decimal::FromText(i == 2 ? "0" : "1.99");
            row->Content = std::vector<std::vector<int>>{{1, 100 + i}, {3, 1}};
            rows.push_back(row);
        }
        ConfigManager::Instance().Channel_Shop_Endless = rows;
        offers->ChangeJsonData();
        Current(current);
    }
    // Sends a fresh record that sets up the chain and no other offer. The table stays as it is, so
    // a test can call this alone to move the chain on. With 0 the times are zero as well, which
    // stands for no running chain.
    void Current(int current) {
        OperationPackageData data;
        data.EndlessOperationPackageItem.GiftPackgeType = T::EndlessOperation;
        data.EndlessOperationPackageItem.OperationPackageId = current;
        data.EndlessOperationPackageItem.StartTime = current ? kNow - 10 : 0;
        data.EndlessOperationPackageItem.EndTime = current ? kNow + 3600 : 0;
        offers->SetOperationPackageData(WriteRecordText(data));
    }
    /// What each cell of the list shows, in slot order: its chain row (-1 hidden) and whether it is locked.
    static std::vector<std::pair<int, bool>> Slots(const EndlessOperationPanel& panel) {
        std::vector<std::pair<int, bool>> slots;
        // Locked is read for hidden cells too, so a cell past the chain's end shows up as {-1,
        // true}.
        for (const auto& cell : panel.EndlessOperationItems)
            slots.emplace_back(cell->GetNode().ActiveSelf() ? cell->itemIndex : -1, cell->Locked());
        return slots;
    }

    template <class Panel>
    Panel* Open(std::string_view key, T kind) {
        UIWindow* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
        // The kind is set before the frames run, so the panel can find it as it comes up. During
        // those frames a panel may close itself, so the result is looked up again by key instead
        // of through this pointer.
        window->GetUserData("_", true)->userObject = kind;
        world.RunFrames(3);
        return View<Panel>(key);
    }
    template <class Panel>
    static Panel* View(std::string_view key) {
        UIWindow* window = QvVista::GetPanelUIWindow(std::string(key));
        // Null both when no window is open under the key and when the open one holds another kind
        // of panel, so callers assert on it before use.
        return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
    }
    static bool IsOpen(std::string_view key) { return QvVista::GetPanelUIWindow(std::string(key)) != nullptr; }

    /// The places of the shown cells, in order.
    static std::vector<glm::vec2> Shown(const std::vector<engine::Handle<ShowRewardItem>>& cells) {
        std::vector<glm::vec2> places;
        for (const auto& cell : cells)
            if (cell && cell->GetNode().ActiveSelf())
                places.push_back(cell->GetNode().Find<engine::UiRect>()->anchoredPosition);
        return places;
    }
    /// The lobby's word of a purchase; a granted one brings the goods for the reward show.
    void Push(std::int32_t code) {
        // Code 0 is a granted purchase and carries goods; with another code the goods stay empty.
        BuyOperationPackageResponse reply;
        reply.Code = code;
        if (code == 0) {
            reply.ItemData = "800,1|5,2";
            reply.ShowItemData = "300,1|5,2";
        }
        offers->PurchaseHandler().ProcessMessage(
            BuyOperationPackagePurchasedLobbyDto{.RoleID = 42, .ResponseData = engine::ToJson(reply)});
        // Gives the panels time to react, so that a window closed or opened by the word can be
        // checked right after Push.
        world.RunFrames(3);
    }

    // The UI and animation systems are built on the world, so it has to be declared before them.
    engine::World world;
    engine::UiSystem ui{world};
    engine::AnimationSystem animation{world};
    std::optional<events::testing::BakedPanels> baked_;
    // Borrowed from the game in SetUp; it must not be used once DestroySelf has run.
    OperationPackageModule* offers = nullptr;
};

TEST_F(OfferPanels, AConditionOfferLaysItsRewardsOutByTheirCountAndShowsOnlyTheNewOnesOnReopening) {
    // Up to three rewards stand in the single row, four or five in the grid, and the part not in
    // use shows nothing. In the grid the first three are at y 59 and the rest at -40.
    struct Case {
        std::vector<std::vector<int>> content;
        std::vector<glm::vec2> row;
        std::vector<glm::vec2> grid;
    };
    // The fullest case comes first, so the later ones also prove that cells left from an earlier
    // opening are hidden: after five rewards, the second case must show a single cell at the
    // centre.
    const std::vector<Case> cases = {
        {{{6, 2}, {7, 2}, {8, 2}, {9, 2}, {1, 500}}, {}, {{-150, 59}, {0, 59}, {150, 59}, {-75, -40}, {75, -40}}},
        {{{2, 5}}, {{0, 0}}, {}},
        {{{2, 5}, {1, 300}}, {{-130, 0}, {130, 0}}, {}},
        {{{2, 5}, {6, 1}, {1, 300}}, {{-190, 0}, {0, 0}, {190, 0}}, {}},
        {{{6, 1}, {7, 1}, {8, 1}, {9, 1}}, {}, {{-150, 59}, {0, 59}, {150, 59}, {-75, -40}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Offer(cases[i].content, {{1, 100}});
        auto* panel = Open<ConditionOperationPanel>(UIPanelName::ConditionOperationPanel, T::ConditionPower);
        ASSERT_TRUE(panel) << "case " << i;
        EXPECT_EQ(Shown(panel->RowCells()), cases[i].row) << "case " << i;
        EXPECT_EQ(Shown(panel->GridCells()), cases[i].grid) << "case " << i;
        EXPECT_EQ(panel->PriceTmp->text, "$2.99");
        EXPECT_TRUE(panel->StaminaTitle->ActiveSelf());
        EXPECT_FALSE(panel->ItemTitle->ActiveSelf());
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::ConditionOperationPanel));
        // Lets the closing finish before the next turn fills the tables again and reopens the
        // panel.
        world.RunFrames(3);
    }
}

TEST_F(OfferPanels, GoldInARowShowsItsPileAndMarkerWhileOtherRewardsShowTheirItem) {
    Offer({{2, 5}, {1, 300}}, {{1, 100}});
    auto* panel = Open<ConditionOperationPanel>(UIPanelName::ConditionOperationPanel, T::ConditionPower);
    ASSERT_TRUE(panel);
    // Guards the two lookups below, which would otherwise reach past the end of the list.
    ASSERT_GE(panel->RowCells().size(), 2u);
    const ShowRewardItem& item = *panel->RowCells()[0];
    const ShowRewardItem& gold = *panel->RowCells()[1];
    EXPECT_EQ(item.icon->sprite, "items/item_2");
    // The first child of a cell is the gold marker: off for an item, on for gold.
    EXPECT_FALSE(item.GetNode().Child(0).ActiveSelf());
    EXPECT_EQ(gold.icon->sprite, "items/gamewin_3");
    EXPECT_TRUE(gold.GetNode().Child(0).ActiveSelf());
    EXPECT_EQ(gold.GetCountTmp()->text, "x300");
}

TEST_F(OfferPanels, TheLimitedTimeOfferShowsItsGoldApartAndUpToSevenRewardsInPlace) {
    // The gold goes to its own label, which leaves eight rewards for seven places. They are placed
    // in table order, so {3, 40} is in the first cell and {2005, 1} is the one without a place.
    Offer({{2, 5}}, {{1, 8000}, {3, 40}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {35, 1}, {2004, 1}, {2005, 1}});
    auto* panel = Open<LimitTimeOperationPanel>(UIPanelName::LimitTimeOperationPanel, T::LimitTimeOperation);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GoldCountTmp->text, "8000");
    EXPECT_EQ(
        Shown(panel->Cells()),
        (std::vector<glm::vec2>{{-74, -57}, {24, -57}, {122, -57}, {-75, -157}, {24, -157}, {122, -157}, {220, -105}}))
        << "the eighth reward past the gold has no place";
    EXPECT_EQ(panel->Cells()[0]->GetCountTmp()->text, "x40");
    // Each count is a label of its own under the panel's window, placed under its icon once the cells have settled.
    world.RunSeconds(0.4);
    for (const auto& cell : panel->Cells()) {
        const engine::Text* count = cell->GetCountTmp();
        ASSERT_TRUE(count);
        EXPECT_EQ(count->GetNode().Parent(), &panel->GetNode().Child(1));
        // World positions are compared because the count and the icon hang under different
        // parents, so their local positions do not share an origin.
        const glm::vec3 under = count->GetNode().Position() - cell->icon->GetNode().Position();
        EXPECT_NEAR(under.x, 0, 0.5f);
        EXPECT_LT(under.y, 0) << "the count stands below its icon's centre";
    }
    // The offers' function is locked for this player, so the offer reads as not on sale and its clock says so.
    EXPECT_EQ(panel->operationState, OperationPackageModule::kClosed);
}

TEST_F(OfferPanels, APurchaseThatSucceedsClosesTheOfferForTheRewardShowAndOneThatFailsLeavesItOpen) {
    Offer({{2, 5}, {1, 300}}, {{1, 100}});
    ASSERT_TRUE(Open<ConditionOperationPanel>(UIPanelName::ConditionOperationPanel, T::ConditionPower));
    // The refused purchase has to come first, since a granted one closes the panel that this step
    // expects to find open.
    Push(5);
    EXPECT_TRUE(IsOpen(UIPanelName::ConditionOperationPanel)) << "a refused purchase keeps the offer";
    EXPECT_FALSE(IsOpen(UIPanelName::VictoryShowPanel));
    Push(0);
    EXPECT_FALSE(IsOpen(UIPanelName::ConditionOperationPanel));
    EXPECT_TRUE(IsOpen(UIPanelName::VictoryShowPanel)) << "the reward show takes over";
}

TEST_F(OfferPanels, BuyingAnOfferThatIsNoLongerOnSaleOnlySaysSo) {
    Offer({{2, 5}}, {{1, 100}});
    auto* panel = Open<LimitTimeOperationPanel>(UIPanelName::LimitTimeOperationPanel, T::LimitTimeOperation);
    ASSERT_TRUE(panel);
    ASSERT_NE(panel->operationState, 2);
    // The record still has an hour to run, so this word comes from the offer's state and not from
    // its end time.
    EXPECT_EQ(panel->TimeTmp->text, "Ended");
    // Runs the button's callback directly, without a touch going through the UI.
    panel->BuyBtn->RunClickCallBack();
    world.RunFrames(3);
    EXPECT_TRUE(IsOpen(UIPanelName::LimitTimeOperationPanel));
}

TEST_F(OfferPanels, TheChainShowsTheCurrentPackageFirstAndTheNextOnesLockedUpToItsEnd) {
    Chain(9, 13);
    auto* panel = Open<EndlessOperationPanel>(UIPanelName::EndlessOperationPanel, T::EndlessOperation);
    ASSERT_TRUE(panel);
    using S = std::vector<std::pair<int, bool>>;
    // Id 13 is row 2 of nine, so the seven cells take rows 2 to 8 and reach the chain's end
    // exactly, with none hidden.
    EXPECT_EQ(Slots(*panel), (S{{2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}}));
    const auto& first = *panel->EndlessOperationItems[0];
    EXPECT_EQ(first.PriceTmp->text, "Free");
    EXPECT_EQ(first.BgImage->sprite, "events/offer_free_card");
    EXPECT_EQ(panel->EndlessOperationItems[1]->PriceTmp->text, "$1.99");
    EXPECT_EQ(panel->EndlessOperationItems[1]->GetNode().Find<engine::UiRect>()->anchoredPosition,
              glm::vec2(-181, -514));
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::EndlessOperationPanel));
    world.RunFrames(3);

    // Near the chain's end the cells past it stay hidden.
    Current(17);
    panel = Open<EndlessOperationPanel>(UIPanelName::EndlessOperationPanel, T::EndlessOperation);
    ASSERT_TRUE(panel);
    // Id 17 is row 6, so three cells show rows 6 to 8 and the other four are hidden.
    EXPECT_EQ(Slots(*panel), (S{{6, false}, {7, true}, {8, true}, {-1, true}, {-1, true}, {-1, true}, {-1, true}}));
}

TEST_F(OfferPanels, ABoughtPackageMovesTheChainOnByOneAndTheNextPackageUnlocks) {
    Chain(9, 12);
    auto* panel = Open<EndlessOperationPanel>(UIPanelName::EndlessOperationPanel, T::EndlessOperation);
    ASSERT_TRUE(panel);
    // Keeps the cell itself, not its slot: the list is reordered by the move, and the test later
    // looks for this same object at the end.
    const EndlessOperationItem* bought = panel->EndlessOperationItems[0].Get();
    // The server moved the chain on; the free purchase's word reaches the panel.
    Current(13);
    engine::Broadcast::Send("MN_Refresh_EndlessOperationPanel");
    // Two frames are enough for the move to begin but not to end, which is what the next two
    // checks rely on.
    world.RunFrames(2);
    EXPECT_TRUE(panel->Playing());
    EXPECT_TRUE(panel->Mask->ActiveSelf()) << "no taps while the chain moves";
    // Comes to 2.35 seconds, by which time the whole move must be over and the mask lifted.
    world.RunSeconds(0.25 * 7 + 0.6);
    EXPECT_FALSE(panel->Playing());
    EXPECT_FALSE(panel->Mask->ActiveSelf());
    using S = std::vector<std::pair<int, bool>>;
    // The same picture as a panel freshly opened at id 13: the cells that showed rows 2 to 7 moved
    // up one slot, and the bought cell went from row 1 to row 8.
    EXPECT_EQ(Slots(*panel), (S{{2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}}));
    EXPECT_EQ(panel->EndlessOperationItems.back().Get(), bought) << "the bought cell came back at the end";
    EXPECT_EQ(bought->posIndex, 6);
    // The reused cell must be back at full size, or the package it now shows would be drawn at the
    // wrong scale.
    EXPECT_EQ(bought->GetNode().LocalScale(), glm::vec3(1));
    // A cell's order in the list, its posIndex and its place on screen have to agree after the
    // move, since later moves start from them.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(panel->EndlessOperationItems[std::size_t(k)]->posIndex, k);
        EXPECT_EQ(panel->EndlessOperationItems[std::size_t(k)]->GetNode().Find<engine::UiRect>()->anchoredPosition,
                  EndlessOperationPanel::SlotPos(k))
            << "slot " << k;
    }
}

TEST_F(OfferPanels, WithNoChainRunningTheChainPanelClosesAndLaysNothingOut) {
    Chain(3, 0);
    // The result is dropped because the panel is expected to close itself during the frames that
    // Open runs.
    Open<EndlessOperationPanel>(UIPanelName::EndlessOperationPanel, T::EndlessOperation);
    EXPECT_FALSE(IsOpen(UIPanelName::EndlessOperationPanel));
    // A current package the chain does not hold lays nothing out.
    Current(99);
    auto* panel = Open<EndlessOperationPanel>(UIPanelName::EndlessOperationPanel, T::EndlessOperation);
    ASSERT_TRUE(panel);
    for (const auto& cell : panel->EndlessOperationItems) EXPECT_FALSE(cell->GetNode().ActiveSelf());
}

}  // namespace
