/*
 * Plays whole level, goose-level and offer exchanges between the shell's modules and a server
 * running in the same process. The fixture writes the server's tables, starts it, points the
 * network settings at its ports, starts the shell, signs a player in and then seeds the modules'
 * records. A test calls a service, pumps the loop with Settle until the promise has an answer, and
 * reads the outcome from the modules. Settings, hooks and the shell's modules are process-wide, so
 * whatever a test changes there has to be put back at its end.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/NoServerRoads.h"
#include "shell/ShellServices.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/NetSettings.h"
#include "shell/net/ServerClients.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/SystemUnlockData.h"
#include "standin/server/StandInServer.h"
#include "storage/StoreFixture.h"
#include "support/DrainUntil.h"
#include "support/Rejection.h"
#include "support/TempFolder.h"

namespace Tandu::Game {
namespace {

// An output stream does not create folders, so the parents are made first. The stream is a
// temporary: it is flushed and closed at the end of the statement, so the whole text is on disk
// when the function returns.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

using engine::testing::Rejection;

/// The level services of a started shell, signed in to the stand-in server over loopback TLS. The server's tables
/// hold one card, a coin shop with revives, and one normal goose level allowing two tool uses and one revive.
class LevelServicesOverLoopback : public Kvt::testing::StoreFixture {
protected:
    LevelServicesOverLoopback() {
        const auto tables = content.Path() / "tables";
        Write(tables / "Collection_card.json", R"([{"ID": 701, "Quality": 1}])");
        Write(tables / "Shop_coin.json", R"([{"ID": 1, "Type": 1, "Item": [47, 1], "NeedCoins": 40},
            {"ID": 2, "Type": 1, "Item": [48, 1], "NeedCoins": 60}, {"ID": 3, "Type": 1, "Item": [22, 1],
            "NeedCoins": 25}])");
        // Functions in their order; the gift-pack offers (the fourteenth) open at level 2, with a free first package.
        std::string unlocks = "[";
        // Function 14 gets the value 2 and the others 9, so a player who wins level 1 and reaches
        // level 2 opens the offers and nothing else.
        for (int id = 1; id <= 14; ++id)
            unlocks += std::string(id == 1 ? "" : ",") + R"({"ID": )" + std::to_string(id) +
                       R"(, "UnlockType": 1, "UnlockValue": )" + (id == 14 ? "2" : "9") + "}";
        Write(tables / "Function_unlock.json", unlocks + "]");
        Write(tables / "Shop_endless.json", R"([{"ID": 1, "PackId": 1, "Content": [[1, 50]], "NeedCoins": 0,
            "Channel": 1, "GoogleMallid": 0}, {"ID": 2, "PackId": 2, "Content": [[1, 300]], "NeedCoins": 1.99,
            "Channel": 1, "GoogleMallid": 100302}])");
        Write(tables / "Shop_time_limited.json", R"([{"ID": 1, "PackId": 1, "Content": [[1, 1500]],
            "NeedCoins": 2.99, "Times": 1, "Channel": 1, "GoogleMallid": 100401}])");
        Write(tables / "CastleDaETheme.json",
              R"([{"LevelID": 1, "Time": 300, "PropTimes": 2, "ReviveTimes": 1, "ChallengeType": 1}])");
        // The tables are written before this call and the settings filled after it: the server is
        // handed the folder here, and its ports, certificate and key can be asked for only once it
        // exists.
        server = standin::StartInProcessServer(data.Path(), content.Path());
        const standin::ServerPorts ports = server->Ports();
        // A reference to the settings in force, so the assignment below first wipes what an
        // earlier test left.
        NetSettings& settings = NetSettings::Current();
        settings = NetSettings{};
        settings.serverHost = "https://127.0.0.1:" + std::to_string(ports.business);
        settings.serverHostPay = "https://127.0.0.1:" + std::to_string(ports.pay);
        settings.serverHostLobby = "wss://127.0.0.1:" + std::to_string(ports.lobby);
        // The client is told to trust the server's own certificate, which the TLS connections to
        // the loopback address depend on.
        settings.trustFile = server->CertificateFile();
        settings.signKey = server->SignKey();
        settings.passwordPrefix = server->SdkAffixes().substr(0, 2);
        settings.passwordSuffix = server->SdkAffixes().substr(2, 2);
        tandu::testing::ReleaseServerClients();
        NetHooks::Current() = NetHooks{};
        NetHooks::Current().showToast = [](const std::string&, float) {};
        // Texts come back as their own keys, so no language table is needed.
        NetHooks::Current().localise = [](const std::string& key) { return key; };
        tandu::testing::NoServerRoads("no connection");
        GameInfoDef::Override(std::make_shared<GameInfoDef>());
        Game::Instance().Startup();
        LoginMgr::Inst().sdkLoginInfo =
            SdkLoginInfo{.userId = "loop-player",
                         .unifiedToken = standin::MakeSdkToken("loop-player", server->SignKey()),
                         .extension = ""};
        // The server's clock is asked for before the login, and each request is pumped to its end
        // before the next step. The checks are EXPECT and not ASSERT because an ASSERT returns
        // from the function, which a constructor does not allow.
        auto front = MemberApiCnt::Inst().DoFrontInfo();
        engine::testing::DrainUntil([&] { return !front.IsPending(); });
        EXPECT_TRUE(front.IsResolved()) << "the server's clock";
        auto login = MemberApiCnt::Inst().DoLogin("test");
        engine::testing::DrainUntil([&] { return !login.IsPending(); });
        EXPECT_TRUE(login.IsResolved());
        // The present time as the clock sync of the start-up would set it.
        Game::Instance().GetModule<TimeModule>()->PresentTime = std::time(nullptr);
        level = Game::Instance().GetModule<LevelModule>();
        goose = Game::Instance().GetModule<GooseLevelModule>();
        items = Game::Instance().GetModule<ItemModule>();
        // The records a new player starts with, as the start-up's player data would hand them over.
        level->SetLevelData("0|0|1|False|0|0|0|0");
        GooseLevelData first;
        first.NormalModelData.CurLevel = first.DifficultyModelData.CurLevel = 1;
        goose->SetGooseLevelData(WriteRecordText(first));
        items->GoldId = 1;
        // Count first, then id: 100 coins and 5 power.
        items->SetItemData("100,1|5,2");
        level->goldId = goose->goldId = 1;
        // A cost is written as a negative count, so a start takes one piece of item 2.
        level->LevelPowerConsume = goose->LevelPowerConsume = ItemData{.ItemCount = -1, .ItemId = 2};
        level->levelStartItemList = {4, 5};
        // These are the client's own rows, apart from the server's table: each asks 25 coins here,
        // while the server's row for item 47 asks 40. The 100 coins seeded above cover either
        // price.
        for (int item : {47, 48, 22}) {
            auto row = std::make_shared<Conf::Shop_coin>();
            row->Item = std::vector<int>{item, 1};
            row->NeedCoins = 25;
            level->shopCoinsItemIdDic.insert({item, row});
            goose->shopCoinsItemIdDic.insert({item, row});
        }
        // Keyed by level and matching the server's row for level 1, where the record above places
        // the player.
        goose->normalCastleDaEThemeDic = {
            {1, std::make_shared<Conf::CastleDaETheme>(
                    Conf::CastleDaETheme{.LevelID = 1, .PropTimes = 2, .ReviveTimes = 1, .ChallengeType = 1})}};
    }
    // The body runs before the members are destroyed, so the clients are let go while the server
    // still exists. The singletons outlive the fixture and go back to their defaults, or the next
    // test would inherit this one's ports and hooks.
    ~LevelServicesOverLoopback() override {
        tandu::testing::LetGoOfServerClients();
        NetHooks::Current() = NetHooks{};
        NetSettings::Current() = NetSettings{};
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
    }

    // Replies arrive through the loop, so a promise stays pending unless something pumps it. The
    // wait ends after ten seconds, and the result lets a caller fail with ASSERT_TRUE instead of
    // hanging.
    template <class T>
    bool Settle(const engine::Promise<T>& promise) {
        return engine::testing::DrainUntil([&] { return !promise.IsPending(); }, std::chrono::seconds(10));
    }

    engine::World world;
    // Members go in reverse order, so the server declared below the two folders is destroyed
    // before the folders it was given.
    engine::testing::TempFolder data;
    engine::testing::TempFolder content;
    std::unique_ptr<standin::StandInServer> server;
    LevelModule* level = nullptr;
    GooseLevelModule* goose = nullptr;
    ItemModule* items = nullptr;
};

TEST_F(LevelServicesOverLoopback, AMainLineLevelIsStartedWonAndCountedOnceByTheServer) {
    auto started = level->StartLevel({});
    ASSERT_TRUE(Settle(started));
    ASSERT_TRUE(started.IsResolved()) << Rejection(started);
    EXPECT_EQ(level->levelData.CurDropCard, 701) << "the start names the level's card";
    // Read after the start has been paid, so the comparison further down shows that winning
    // neither costs nor returns power.
    const int power = items->GetItemData(2).ItemCount;

    // Refused at once without pumping the loop, since the record still shows no revive.
    auto revive = level->LevelBuy(LevelItemIdEnum::LevelRevive2);
    EXPECT_EQ(Rejection(revive), ServerError::LevelBuy_Error_4) << "the later form before any revive";
    auto bought = level->LevelBuy(LevelItemIdEnum::LevelRevive);
    ASSERT_TRUE(Settle(bought));
    ASSERT_TRUE(bought.IsResolved()) << Rejection(bought);
    EXPECT_EQ(level->levelData.ReviveCount, 1);
    EXPECT_EQ(level->levelData.ClearCount, 1);

    // Emptied here so that the card list checked below holds this result's card alone.
    items->ClearReturnMainShowData();
    auto won = level->LevelResult(true, 30, 2, true);
    ASSERT_TRUE(Settle(won));
    ASSERT_TRUE(won.IsResolved()) << Rejection(won);
    EXPECT_EQ(level->levelData.CurLevel, 2);
    EXPECT_EQ(level->GetWinningStreakCount(), 1);
    EXPECT_EQ(items->GetReturnMainShowData().ModelFlyCardList, std::vector<int>{701});
    EXPECT_EQ(items->GetItemData(2).ItemCount, power);

    // No start lies between the two results, so the server turns the second down and the level
    // stays at 2.
    auto again = level->LevelResult(true, 30, 2, true);
    ASSERT_TRUE(Settle(again));
    EXPECT_EQ(Rejection(again), ServerError::LevelResult_Error_3) << "one result for each start";
    EXPECT_EQ(level->levelData.CurLevel, 2);
}

TEST_F(LevelServicesOverLoopback, AGooseLevelIsStartedWithFreshUsesAndItsToolsAreCapped) {
    auto started = goose->StartGooseLevel(GooseLevelModelType::Normal);
    ASSERT_TRUE(Settle(started));
    ASSERT_TRUE(started.IsResolved()) << Rejection(started);
    const auto& uses = goose->gooseLevelData.ItemUseCountDic;
    for (int item : {22, 23, 24, 51, 52}) EXPECT_TRUE(uses.contains(item)) << item;
    EXPECT_FALSE(goose->GetGooseLevelData(GooseLevelModelType::Normal).LevelDropCardDic.empty());

    // Each round buys tool 22 and then uses it, so its count goes from 0 to 1 to 2. That reaches
    // the row's limit of two, and the purchase after the loop is refused.
    for (int i = 0; i < 2; ++i) {
        auto paid = goose->GooseLevelBuy(GooseLevelModelType::Normal, LevelItemIdEnum::GooseLevelMove,
                                         GooseLevelModule::kBuyWithCoins);
        ASSERT_TRUE(Settle(paid));
        ASSERT_TRUE(paid.IsResolved()) << Rejection(paid);
        auto used = goose->GooseLevelUseItem(GooseLevelModelType::Normal, LevelItemIdEnum::GooseLevelMove);
        ASSERT_TRUE(Settle(used));
        ASSERT_TRUE(used.IsResolved()) << Rejection(used);
    }
    EXPECT_EQ(goose->GetGooseLevelItemUseCount(22), 2) << "the server's record carries the uses";
    auto third = goose->GooseLevelBuy(GooseLevelModelType::Normal, LevelItemIdEnum::GooseLevelMove,
                                      GooseLevelModule::kBuyWithCoins);
    ASSERT_TRUE(Settle(third));
    EXPECT_EQ(Rejection(third), ServerError::GooseLevelBuy_Error_5) << "the server caps purchases by the row";

    auto won = goose->GooseLevelResult(GooseLevelModelType::Normal, true);
    ASSERT_TRUE(Settle(won));
    ASSERT_TRUE(won.IsResolved()) << Rejection(won);
    EXPECT_EQ(goose->GetGooseLevelData(GooseLevelModelType::Normal).TodayWinCount, 1);
}

TEST_F(LevelServicesOverLoopback, TheLevelThatOpensTheOffersStartsThemAndTheFreePackageIsBought) {
    ConfigManager& config = ConfigManager::Instance();
    auto first = std::make_shared<Conf::Shop_endless>();
    first->ID = 1;
    first->Content = std::vector<std::vector<int>>{{1, 50}};
    auto second = std::make_shared<Conf::Shop_endless>();
    second->ID = 2;
    second->GoogleMallid = 100302;
    config.Channel_Shop_Endless = std::vector<std::shared_ptr<Conf::Shop_endless>>{first, second};
    auto* offers = Game::Instance().GetModule<OperationPackageModule>();
    // Called once the rows above are in the config, so that the module works from them.
    offers->ChangeJsonData();
    // The new player's unlocks, as the player data gives them: nothing open yet.
    SystemUnlockData locked;
    for (int id = 1; id <= 14; ++id) locked.SystemUnlockList.push_back({.IsUnlock = false, .SystemId = id});
    Game::Instance().GetModule<SystemUnlockModule>()->SetSystemUnlockData(WriteRecordText(locked));

    // A result needs a start of its own. Winning level 1 brings the player to level 2, the value
    // at which function 14 opens.
    ASSERT_TRUE(Settle(level->StartLevel({})));
    auto won = level->LevelResult(true, 30, 0, false);
    ASSERT_TRUE(Settle(won));
    ASSERT_TRUE(won.IsResolved()) << Rejection(won);
    ASSERT_TRUE(offers->GetOperationPackageData());
    EXPECT_EQ(offers->GetOperationPackageData()->EndlessOperationPackageItem.OperationPackageId, 1);
    // The server starts the chain in the second the level is won, and the chain counts as open from the second after:
    // the clock moves on a second, as the game's per-second tick would, whichever second the reply fell in.
    auto* time = Game::Instance().GetModule<TimeModule>();
    time->PresentTime = offers->GetOperationPackageData()->EndlessOperationPackageItem.StartTime + 1;
    // No tick runs in this test, so the state is brought up to date by hand after the clock has
    // moved.
    offers->setOperationPackageState();
    EXPECT_EQ(offers->GetOperationPackageState(ActivityTimeType::EndlessOperation), OperationPackageModule::kOpen);

    // The package's content is id first and count second, so [1, 50] means 50 coins on top of
    // whatever is held now.
    const int coins = items->GetItemData(1).ItemCount;
    auto bought = offers->BuyOperationPackage(1, ActivityTimeType::EndlessOperation, 0);
    ASSERT_TRUE(Settle(bought));
    ASSERT_TRUE(bought.IsResolved()) << Rejection(bought);
    EXPECT_EQ(items->GetItemData(1).ItemCount, coins + 50);
    EXPECT_EQ(offers->GetOperationPackageData()->EndlessOperationPackageItem.OperationPackageId, 2)
        << "the chain moves on to its next package";
    auto again = offers->BuyOperationPackage(2, ActivityTimeType::EndlessOperation, 0);
    ASSERT_TRUE(Settle(again));
    ASSERT_TRUE(again.IsRejected());
    EXPECT_EQ(Rejection(again), ServerError::BuyOperationPackageError_3) << "a paid package is not given away";
    // The config is a singleton, so the rows are taken out again for the tests that follow.
    config.Channel_Shop_Endless.reset();
}

}  // namespace
}  // namespace Tandu::Game
