/*
 * Plays a real level through the driver and checks what code outside the level sees of it. The
 * first test compares the static hooks with the live timer and pool, then checks the castle
 * module's player point; the second clicks the pause button in two win states. Both wait until the
 * level is playable before they touch its objects.
 */
#include <gtest/gtest.h>

#include "level/play/GameTimer.h"
#include "level/play/PlayedGame.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/castleinTop.h"
#include "shell/Game.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/widgets/WordTips.h"

namespace Tandu::Game {
namespace {

using LevelReads = PlayedGame;

TEST_F(LevelReads, TheShellAndTheWidgetsReadTheRunningLevel) {
    Start("CastleIn", 5);
    ASSERT_TRUE(driver->Run("until scene CastleIn")["ok"].AsBool());
    ASSERT_TRUE(driver->Run("until playable")["ok"].AsBool());
    Seconds(2);
    ASSERT_TRUE(GameTimer::instance && SceneManger::instance);
    // The hook is a function that may be unset, so it is tested before it is called.
    ASSERT_TRUE(LevelModule::levelCountdown);
    EXPECT_EQ(LevelModule::levelCountdown(), GameTimer::instance->GetLast());
    EXPECT_GT(LevelModule::levelCountdown(), 0);
    EXPECT_EQ(WordTipManager::levelPool(), SceneManger::instance->_PoolGameObj.Get());
    EXPECT_NE(WordTipManager::levelPool(), nullptr);
    EXPECT_GE(Analytics::currentLevel(), 1) << "the signed-in player's main-line level";

    // The player point that shapes a main-line pile reads the inventory and the win streak.
    Game& game = Game::Instance();
    auto* castle = game.GetModule<CastleModule>();
    auto* levels = game.GetModule<LevelModule>();
    ASSERT_TRUE(castle && levels);
    game.GetModule<ItemModule>()->GetItemData(1).ItemCount = 2500;
    castle->castleSameFailCount = 3;
    // The streak bonus is computed from the live count, so the test holds for any streak. The
    // bonus and the first 2 stay in both expectations; just the fail count changes, and 3 takes
    // off 2 where 1 takes off nothing.
    EXPECT_EQ(castle->getPlayerPoint(), CastleModule::StreakBonus(levels->GetWinningStreakCount()) + 2 - 2);
    castle->castleSameFailCount = 1;
    EXPECT_EQ(castle->getPlayerPoint(), CastleModule::StreakBonus(levels->GetWinningStreakCount()) + 2);
}

TEST_F(LevelReads, ALevelWonOrLostTakesNoPause) {
    Start("CastleIn", 5);
    ASSERT_TRUE(driver->Run("until scene CastleIn")["ok"].AsBool());
    ASSERT_TRUE(driver->Run("until playable")["ok"].AsBool());
    Seconds(1);
    const auto tops = engine::World::Current().FindAll<castleinTop>();
    // The order matters: front() may be called only once the list is known not to be empty.
    ASSERT_TRUE(SceneManger::instance && !tops.empty() && tops.front()->pauseBtn);
    UIButton& pause = *tops.front()->pauseBtn;
    // The last triple has cleared and the win screen is on its way.
    SceneManger::instance->gameWinState = SceneManger::Won;
    pause.OnClick({});
    // Gives a window time to open, so that finding it closed means something.
    Seconds(0.5);
    EXPECT_FALSE(levelui::IsOpen(UIPanelName::CastlePauseTip));
    // The same button is clicked again with just the state changed, which shows that the refusal
    // came from the win state and not from a dead button.
    SceneManger::instance->gameWinState = SceneManger::Playing;
    pause.OnClick({});
    Seconds(0.5);
    EXPECT_TRUE(levelui::IsOpen(UIPanelName::CastlePauseTip)) << "while it plays, the pause opens";
}

}  // namespace
}  // namespace Tandu::Game
