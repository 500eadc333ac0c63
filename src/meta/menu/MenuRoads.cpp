#include "meta/menu/MenuRoads.h"

#include <cstdlib>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/GuidePanel.h"
#include "storage/Vlt.h"

namespace {

/// Where the vibration switch is kept until the device bridge keeps it.
constexpr const char* kVibrationKey = "trembleState";

bool HardLevel(int level) {
    try {
        return ConfigManager::Instance().castleLoader.GetInfoById(level).HardLevel == 1;
    } catch (const std::exception& error) {
        // A level the table lacks opens the ordinary start window rather than none.
        engine::LogError("no level row for level {}: {}", level, error.what());
        return false;
    }
}

MenuRoads Made() {
    MenuRoads roads;
    if (const char* privacy = std::getenv("TANDU_PRIVACY_URL")) roads.privacyUrl = privacy;
    roads.isHardLevel = HardLevel;
    roads.peekWinFlag = [] { return Tandu::Game::GameWinTipV1::CurWin; };
    roads.takeWinFlag = [] { return std::exchange(Tandu::Game::GameWinTipV1::CurWin, false); };
    roads.guideGuiding = [] { return Tandu::Game::GuidePanel::isguiding; };
    // The switch is kept here until the device bridge's own flag takes over; a phone starts with it on.
    roads.vibrationOn = [] { return Kvt::Vlt::GetInt(kVibrationKey, 1) != 0; };
    roads.flipVibration = [] { Kvt::Vlt::SetInt(kVibrationKey, Kvt::Vlt::GetInt(kVibrationKey, 1) != 0 ? 0 : 1); };
    return roads;
}

}  // namespace

MenuRoads& MenuRoads::Get() {
    static MenuRoads roads = Made();
    return roads;
}
