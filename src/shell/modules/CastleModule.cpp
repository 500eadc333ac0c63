/*
 * Keeps the player's level progress in a key-value store and works out a score from win streak,
 * items and failures. Init loads the record, most setters change it in memory and mark it dirty,
 * and the update, pause and quit hooks write it when marked. The combine and failure counters stay
 * outside that record and are not stored.
 */
#include "shell/modules/CastleModule.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

namespace Tandu::Game {

namespace {
[[maybe_unused]] const bool kStored = (Kvt::StoredClasses::Register<ICastleData>("ICastleData"), true);
constexpr float kSaveCheckSeconds = 1.0f;
constexpr int kCombineLevelLimit = 200;
constexpr int kCombineMax = 3;
constexpr int kItemPointsDivisor = 1000;
}  // namespace

void CastleModule::Load() {
    ICastleData defaults;
    // Without a stored record the player starts at the level the settings name, or at 1 when there
    // are no settings.
    if (const auto settings = GameInfoDef::Instance()) defaults.curCastleIndex = settings->curCastleIndex;
    // The store gives the default back for a missing key and for an object of another type alike.
    Data = Kvt::Vlt::GetObject<ICastleData>(Key, defaults);
}

void CastleModule::Save() {
    Kvt::Vlt::SetObject(Key, Data, false);
}

void CastleModule::Init() {
    GameModuleBase::Init();
    Load();
    // Taken after Load, so that the last indexes start equal to the stored ones.
    lastCastleIndex = Data.curCastleIndex;
    lastCastleMoneyIndex = Data.curCastleMoneyIndex;
    lastCastleMonsterIndex = Data.curCastleMonsterIndex;
    castleCombineCountCache = 0;
    collectionCountCache = 0;
}

void CastleModule::CastleIndexUp() {
    // At the highest configured level the index stays put, though the setter still marks the
    // record dirty.
    curCastleIndex(std::min(Data.curCastleIndex + 1, ConfigManager::Instance().GetMaxCastleIndex()));
    engine::LogInfo("当前关卡变更为{}", Data.curCastleIndex);
}

void CastleModule::OnCastleBuildingDone() {
    curCastleBuildViewIndex(Data.curCastleBuildViewIndex + 1);
}

void CastleModule::CastleCombine() {
    if (Data.curCastleIndex > kCombineLevelLimit) return;
    // The cache holds the count from before this step: from -1 the first call leaves cache -1 and
    // count 0, and at 3 both stay 3.
    castleCombineCountCache = static_cast<float>(castleCombineCount);
    if (castleCombineCount < kCombineMax) ++castleCombineCount;
}

void CastleModule::ResetCastleCombine() {
    castleCombineCount = -1;
    castleCombineCountCache = 0;
}

int CastleModule::StreakBonus(int winningStreak) {
    if (winningStreak < 3) return 0;
    if (winningStreak < 6) return 1;
    if (winningStreak < 9) return 2;
    return 3;
}

int CastleModule::getPlayerPoint() const {
    // Looked for, never made: the module can stand without a shell.
    const auto shells = engine::World::Exists() ? engine::World::Current().FindAll<Game>() : std::vector<Game*>{};
    Game* game = shells.empty() ? nullptr : shells.front();
    const auto* levels = game ? game->GetModule<LevelModule>() : nullptr;
    auto* items = game ? game->GetModule<ItemModule>() : nullptr;
    const int streak = levels ? levels->GetWinningStreakCount() : 0;
    const int itemOne = items ? items->GetItemData(1).ItemCount : 0;
    // A streak of 7, 2500 of item 1 and 3 failures give 2 + 2 - 2 = 2. The first failure costs
    // nothing, and the score can fall below zero.
    return StreakBonus(streak) + itemOne / kItemPointsDivisor - std::max(castleSameFailCount - 1, 0);
}

void CastleModule::OnUpdate(float deltaTime) {
    recordTime += deltaTime;
    if (recordTime < kSaveCheckSeconds) return;
    recordTime = 0;
    SaveIfDirty();
}

void CastleModule::SaveIfDirty() {
    if (!isDirtyData) return;
    Save();
    // Cleared after the write, so that a Save that throws leaves the record marked.
    isDirtyData = false;
}

// The shell ticks no module, so progress reaches the store when the game is left or paused.
void CastleModule::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveIfDirty();
}

void CastleModule::OnApplicationQuit() {
    SaveIfDirty();
}

}  // namespace Tandu::Game
