/*
 * Checks that castle progress, advert countdowns and settings survive in the key-value store. Most
 * tests change a module or manager, call the fixture's `Restart()` and load again, so the later
 * values must come from what was written and not from memory. Clocks, listeners and the default
 * settings are shared by the process, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Broadcast.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/SettingModule.h"
#include "shell/modules/WatchADCountdownManager.h"
#include "shell/time/GameTimeUtil.h"
#include "storage/StoreFixture.h"
#include "storage/Vlt.h"

namespace Tandu::Game {
namespace {

using StoredModulesTest = Kvt::testing::StoreFixture;

TEST_F(StoredModulesTest, CastleProgressIsWrittenOnPauseAndQuitAndReadsBack) {
    {
        CastleModule castle;
        castle.Init();
        EXPECT_EQ(castle.curCastleIndex(), 1);
        EXPECT_EQ(castle.curCastleMoneyIndex(), -1);
        castle.curCastleIndex(7);
        // The pause has to write index 7 and clear the dirty flag. The building step after it is a
        // new change, which is left to the quit to write.
        castle.OnApplicationPause(true);
        EXPECT_FALSE(castle.isDirtyData);
        castle.OnCastleBuildingDone();
        castle.OnApplicationQuit();
    }
    Restart();
    CastleModule again;
    again.Init();
    EXPECT_EQ(again.curCastleIndex(), 7);
    EXPECT_EQ(again.curCastleBuildViewIndex(), 1);
    EXPECT_EQ(again.lastCastleIndex, 7);
}

TEST_F(StoredModulesTest, CastleProgressOfAnotherTypeGivesTheDefaultRecord) {
    // Puts a record of a different class under the castle's own key, so that `Init` finds data it
    // cannot use.
    Kvt::Vlt::SetObject("CastleModule", SettingData{}, false);
    CastleModule castle;
    castle.Init();
    EXPECT_EQ(castle.curCastleIndex(), 1);
    EXPECT_EQ(castle.curCastleMonsterIndex(), -1);
}

TEST_F(StoredModulesTest, AdvertCountdownsAreSavedWhenTheyFinishAndAfterAPauseAndLoadBackRegistered) {
    auto& manager = WatchADCountdownManager::Inst();
    // The server clock is set in milliseconds, while finish times are in seconds.
    GameTimeUtil::SetServerTime(1'700'000'000'000);
    GameTimeUtil::timer = 0;
    {
        auto countdown = manager.LoadData<WatchADCountdown>();
        EXPECT_EQ(countdown->Key(), "Tandu::Game::WatchADCountdown");
        EXPECT_EQ(countdown->origFinishTime, 0) << "nothing stored: a new countdown";
        countdown->SetFinishTime(1'700'000'100);
        manager.AdBeginTime();
        // The timer runs from 0 to 3500 ms while the advert plays, so 3.5 s are credited: a finish
        // ending in 100 becomes 103.5, which rounds to 104.
        GameTimeUtil::timer = 3500;
        manager.ADFinishTime();
        manager.OnADFinish();
        manager.ClearTimeSpan();
    }
    Restart();
    auto paused = manager.LoadData<WatchADCountdown>();
    EXPECT_EQ(paused->origFinishTime, 1'700'000'100) << "saved after the pause";
    EXPECT_EQ(paused->GetRealFinishTime(), 1'700'000'104) << "3.5 s credited, halves to even";

    int finishes = 0;
    paused->onFinish = [&] { ++finishes; };
    // This lies 1000 s before the server time set above, so the next update finds the countdown
    // over.
    paused->SetFinishTime(1'699'999'000);
    manager.OnUpdate(0);
    EXPECT_EQ(finishes, 1) << "its time is over: the manager finishes it";
    paused->OnFinish();
    EXPECT_EQ(finishes, 1) << "a finished countdown does not finish again";
    Restart();
    EXPECT_TRUE(manager.LoadData<WatchADCountdown>()->IsFinish()) << "saved when it finished";

    EXPECT_TRUE(paused->SaveData("elsewhere"));
    Kvt::Vlt::SetObject("other", SettingData{}, false);
    EXPECT_EQ(manager.LoadData<WatchADCountdown>("other")->origFinishTime, 0) << "another class gives a new one";
    EXPECT_EQ(manager.LoadData<WatchADCountdown>("elsewhere")->origFinishTime, 1'699'999'000);
    // The clock is static and would otherwise stay set for later tests.
    GameTimeUtil::SetServerTime(0);
}

TEST_F(StoredModulesTest, CastleCountersAndScore) {
    CastleModule castle;
    castle.Init();
    std::vector<int> streak;
    for (int i = 0; i < 5; ++i) {
        castle.CastleCombine();
        streak.push_back(castle.castleCombineCount);
    }
    // The first combine gives 0 and the count stops at 3, so the fifth changes nothing.
    EXPECT_EQ(streak, (std::vector<int>{0, 1, 2, 3, 3}));
    EXPECT_EQ(CastleModule::StreakBonus(2), 0);
    EXPECT_EQ(CastleModule::StreakBonus(7), 2);
    EXPECT_EQ(CastleModule::StreakBonus(9), 3);
    for (int i = 0; i < 3; ++i) castle.castleFail();
    EXPECT_EQ(castle.getPlayerPoint(), -2);
}

TEST_F(StoredModulesTest, SettingsFlipBroadcastAndSurviveARestart) {
    std::vector<std::string> heard;
    std::vector<engine::ListenerId> ids;
    for (const char* name : {"MN_OpenSound", "MN_CloseSound", "MN_OpenMusic", "MN_CloseMusic"})
        ids.push_back(engine::Broadcast::Listen<>(name, [&heard, name] { heard.emplace_back(name); }));
    {
        SettingModule settings;
        settings.Init();
        EXPECT_TRUE(settings.IsSoundOn());
        EXPECT_TRUE(settings.IsMusicOn());
        // Music is flipped once and sound twice, so music ends off and sound on. That is the state
        // expected after the restart.
        settings.RefreshMusicState();
        settings.RefreshSoundState();
        settings.RefreshSoundState();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"MN_CloseMusic", "MN_CloseSound", "MN_OpenSound"}));
    Restart();
    SettingModule again;
    again.Init();
    EXPECT_FALSE(again.IsMusicOn());
    EXPECT_TRUE(again.IsSoundOn());
    // The order must match the loop that registered the listeners, because name i is paired with
    // id i.
    const char* names[] = {"MN_OpenSound", "MN_CloseSound", "MN_OpenMusic", "MN_CloseMusic"};
    for (std::size_t i = 0; i < ids.size(); ++i) engine::Broadcast::Remove(names[i], ids[i]);
    // The shared default must not carry this test's flips into the next.
    SettingData::DefaultSettingData() = SettingData{};
}

}  // namespace
}  // namespace Tandu::Game
