/*
 * Checks that a running endless offer opens its own panel when the main menu is told to show what
 * is due, and that it does so once. The fixture feeds the modules first (clock, gates, shop rows,
 * offer record) and only then opens the three menu panels, so the menu comes up over finished
 * data. The test drives it by broadcast, runs a few frames for windows to open or close, and reads
 * the result from QvVista's windows. The shell, the configuration and the services are
 * process-wide, so the teardown has to put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/ConfigManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "meta/menu/MainPanel.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/records/OperationPackageData.h"
#include "storage/StoreFixture.h"
#include "ui/vista/BakedContent.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::Game;
using T = ActivityTimeType;
namespace Conf = Tandu::Game::Conf;

// The offer windows below are written relative to this second, which the fixture also gives the
// time module as the present. Whether an offer runs therefore does not depend on the machine's
// clock.
constexpr std::int64_t kNow = 1'800'000'000;

/// The main menu's panels from the baked content over a started shell with no server, with the offers gate open and
/// an endless chain running and the limited-time offer ended.
class MainPanelEntries : public Kvt::testing::StoreFixture {
protected:
    void SetUp() override {
        tandu::testing::StartShellWithoutServer();
        Game::Instance().GetModule<Tandu::Game::TimeModule>()->PresentTime = kNow;
        // The content is held in an optional so that it can be built after the shell has started
        // and dropped before the shell is destroyed.
        baked_.emplace(world, ui, glm::vec2(720.0f, 1280.0f), true);
        // Of the gates only the offers' is open (function 13).
        std::string unlocks;
        // Builds one "state,function" pair for each function, joined by bars:
        // "False,0|False,1|...|True,13|...|False,17".
        for (int function = 0; function <= 17; ++function)
            unlocks += std::string(unlocks.empty() ? "" : "|") + (function == 13 ? "True," : "False,") +
                       std::to_string(function);
        Game::Instance().GetModule<Tandu::Game::SystemUnlockModule>()->SetSystemUnlockData(unlocks);
        std::vector<std::shared_ptr<Conf::Shop_endless>> rows;
        for (int i = 0; i < 3; ++i) {
            auto row = std::make_shared<Conf::Shop_endless>();
            // The rows get the IDs 11, 12 and 13; the record below names 11, the first of them.
            row->ID = 11 + i;
            row->GoogleMallid = 700 + i;
            row->NeedCoins = *Conf::Decimal::FromText("1.99");
            row->Content = std::vector<std::vector<int>>{{1, 100 + i}};
            rows.push_back(row);
        }
        ConfigManager::Instance().Channel_Shop_Endless = rows;
        auto* offers = Game::Instance().GetModule<Tandu::Game::OperationPackageModule>();
        offers->ChangeJsonData();
        OperationPackageData data;
        data.EndlessOperationPackageItem.GiftPackgeType = T::EndlessOperation;
        data.EndlessOperationPackageItem.OperationPackageId = 11;
        // The window runs from 10 seconds before the present to an hour after it, so the chain
        // stays open through the few frames the test runs.
        data.EndlessOperationPackageItem.StartTime = kNow - 10;
        data.EndlessOperationPackageItem.EndTime = kNow + 3600;
        // The limited-time offer of the record has ended.
        data.LimitTimeOperationPackageItem.GiftPackgeType = T::LimitTimeOperation;
        data.LimitTimeOperationPackageItem.OperationPackageId = 21;
        data.LimitTimeOperationPackageItem.StartTime = kNow - 3600;
        data.LimitTimeOperationPackageItem.EndTime = kNow - 5;
        offers->SetOperationPackageData(WriteRecordText(data));
        for (const char* bar : {"TopPanel", "BottomPanel", "MainPanel"}) QvVista::GetOrOpenPanelUIWindow(bar);
        world.RunFrames(3);
    }
    void TearDown() override {
        // The panels go first, while the shell they were opened over still stands. The fault count
        // is read last, so it also covers faults raised during this teardown.
        baked_.reset();
        ConfigManager::Instance().Channel_Shop_Endless.reset();
        Tandu::Game::ShellServices::Get() = Tandu::Game::ShellServices{};
        Game::Instance().DestroySelf();
        Tandu::Game::GameInfoDef::Override(nullptr);
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    static bool IsOpen(const char* key) { return QvVista::GetPanelUIWindow(key) != nullptr; }

    engine::World world;
    engine::UiSystem ui{world};
    engine::AnimationSystem animation{world};
    std::optional<Qv::RDCenter::Vista::BakedContent> baked_;
};

TEST_F(MainPanelEntries, TheEndlessChainPopsAsATapOnItsEntryWouldAndTakesTheMenusPlaceWhileItShows) {
    ASSERT_TRUE(IsOpen("MainPanel"));
    ASSERT_EQ(Game::Instance().GetModule<Tandu::Game::OperationPackageModule>()->GetOperationPackageState(
                  T::EndlessOperation),
              2);
    // The reward show has ended in the main menu: the one due entry pops, once.
    engine::Broadcast::Send("MN_MainPanel_Pop");
    world.RunFrames(3);
    auto* chain = QvVista::GetPanelUIWindow("EndlessOperationPanel");
    ASSERT_NE(chain, nullptr);
    const auto* data = chain->GetUserData("_", false);
    ASSERT_NE(data, nullptr);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload fails at the assertion below.
    const auto* kind = std::any_cast<ActivityTimeType>(&data->userObject);
    ASSERT_NE(kind, nullptr) << "the entry's tap names the offer kind";
    EXPECT_EQ(*kind, T::EndlessOperation);
    for (const char* menu : {"TopPanel", "BottomPanel", "MainPanel"}) EXPECT_FALSE(IsOpen(menu)) << menu;

    // Its close brings the menu back, and the run has popped already.
    QvVista::ClosePanelUIWindow("EndlessOperationPanel");
    for (const char* bar : {"TopPanel", "BottomPanel", "MainPanel"}) QvVista::GetOrOpenPanelUIWindow(bar);
    world.RunFrames(3);
    // The same signal as before, with the chain's window still open: what keeps the panel away now
    // is that it has popped already.
    engine::Broadcast::Send("MN_MainPanel_Pop");
    world.RunFrames(3);
    EXPECT_FALSE(IsOpen("EndlessOperationPanel"));
}

}  // namespace
