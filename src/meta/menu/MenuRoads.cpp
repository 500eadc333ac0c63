/*
 * Builds the one set of roads the menu uses to reach the level, buff and card services and the
 * device bridge. The service roads look their module up afresh at each call instead of keeping a
 * pointer, so it does not matter whether the module was registered before or after the roads were
 * made. Where a module is missing, the reading roads answer 0 or false and the purchase answers a
 * rejected promise, so callers need no test of their own for it.
 */
#include "meta/menu/MenuRoads.h"

#include <cstdlib>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/GuidePanel.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/CodexModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/AndroidManager.h"
#include "storage/Vlt.h"

namespace {

/// Where the vibration switch is kept until the device bridge keeps it.
constexpr const char* kVibrationKey = "trembleState";

// The pointer to a member names which counter of the level record to read, so three roads share
// one lookup and one answer, 0, for a missing module.
int FromLevel(std::int32_t LevelData::*field) {
    auto* levels = menu::Module<Tandu::Game::LevelModule>();
    return levels ? levels->GetLevelData().*field : 0;
}

bool HardLevel(int level) {
    try {
        return ConfigManager::Instance().castleLoader.GetInfoById(level).HardLevel == 1;
    } catch (const std::exception& error) {
        // A level the table lacks opens the ordinary start window rather than none.
        engine::LogError("no level row for level {}: {}", level, error.what());
        return false;
    }
}

// Runs once, at the first `Get`, so the privacy setting is read from the environment only then.
// `getenv` gives null for an unset name, and a null must not be assigned to a string, hence the
// test.
MenuRoads Made() {
    MenuRoads roads;
    if (const char* privacy = std::getenv("TANDU_PRIVACY_URL")) roads.privacyUrl = privacy;
    roads.openUrl = [](const std::string& url) {
        constexpr std::int32_t kPortrait = 1;
        AndMgr::Instance().lauchWeb(url, kPortrait, nullptr);
    };
    roads.currentLevel = [] { return FromLevel(&LevelData::CurLevel); };
    roads.firstTryWins = [] { return FromLevel(&LevelData::OnePassCount); };
    roads.maxWinningStreak = [] { return FromLevel(&LevelData::WinsStreaksMaxCount); };
    roads.isHardLevel = HardLevel;
    roads.takeWinState = [] {
        auto* levels = menu::Module<Tandu::Game::LevelModule>();
        return levels ? levels->GetWinState() : 0;
    };
    roads.unlimitedPowerSeconds = []() -> std::int64_t {
        auto* buffs = menu::Module<Tandu::Game::LimitTimeItemUseModule>();
        return buffs ? buffs->GetLimitItemTime(LimitTimeItemType::Power) : 0;
    };
    // Rejects rather than returning an empty promise, so a caller's `Catch` and `Finally` run just
    // as they do for a refused purchase.
    roads.levelBuy = [](int itemId) {
        auto* levels = menu::Module<Tandu::Game::LevelModule>();
        return levels ? levels->LevelBuy(static_cast<Tandu::Game::LevelItemIdEnum>(itemId))
                      : engine::Promise<>::Rejected("the level services are not there");
    };
    roads.peekWinFlag = [] { return Tandu::Game::GameWinTipV1::CurWin; };
    // `exchange` reads and clears in one step: of two calls in a row after a win, the first
    // answers true and the second false. Code that only wants to look uses `peekWinFlag`.
    roads.takeWinFlag = [] { return std::exchange(Tandu::Game::GameWinTipV1::CurWin, false); };
    roads.guideGuiding = [] { return Tandu::Game::GuidePanel::isguiding; };
    // Both the module and its record may be null, and either one gives a score of 0.
    roads.collectionScore = [] {
        auto* codex = menu::Module<Tandu::Game::CodexModule>();
        const auto record = codex ? codex->GetCodexData() : nullptr;
        return record ? record->CodexProgress.TotalPoints : 0;
    };
    roads.codexRewardWaiting = [] {
        auto* codex = menu::Module<Tandu::Game::CodexModule>();
        const auto record = codex ? codex->GetCodexData() : nullptr;
        return record && record->CodexProgress.RewardLevel != 0;
    };
    // The device bridge keeps the switch; where the game runs without it, the preference store keeps it.
    roads.vibrationOn = [] {
        if (AndroidManager* bridge = AndroidManager::instance()) return bridge->trembleState;
        return Kvt::Vlt::GetInt(kVibrationKey, 1) != 0;
    };
    // A preference never stored reads as 1, so vibration starts on: the first flip stores 0, the
    // next one 1. The default here must match the one in `vibrationOn`, or the first flip would
    // seem to do nothing.
    roads.flipVibration = [] {
        if (AndroidManager* bridge = AndroidManager::instance()) return bridge->PingPangTrembleState();
        Kvt::Vlt::SetInt(kVibrationKey, Kvt::Vlt::GetInt(kVibrationKey, 1) != 0 ? 0 : 1);
    };
    return roads;
}

}  // namespace

MenuRoads& MenuRoads::Get() {
    static MenuRoads roads = Made();
    return roads;
}
