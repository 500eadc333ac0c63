#include <gtest/gtest.h>

#include "level/play/GameTimer.h"
#include "level/play/PlayedGame.h"
#include "level/play/SceneManger.h"
#include "shell/modules/LevelModule.h"
#include "shell/sdk/Analytics.h"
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
    ASSERT_TRUE(LevelModule::levelCountdown);
    EXPECT_EQ(LevelModule::levelCountdown(), GameTimer::instance->GetLast());
    EXPECT_GT(LevelModule::levelCountdown(), 0);
    EXPECT_EQ(WordTipManager::levelPool(), SceneManger::instance->_PoolGameObj.Get());
    EXPECT_NE(WordTipManager::levelPool(), nullptr);
    EXPECT_GE(Analytics::currentLevel(), 1) << "the signed-in player's main-line level";
}

}  // namespace
}  // namespace Tandu::Game
