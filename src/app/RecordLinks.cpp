/*
 * Fills the function hooks that the storage, picture, widget and analytics classes offer, so that
 * those classes can ask the shell and the level for values. The lambdas capture nothing and look
 * up their singleton or module at each call, so both functions can run before the first scene is
 * loaded. Where the thing asked for may be absent, a hook answers with a neutral value such as an
 * empty string, null, 0 or -1.
 */
#include "app/RecordLinks.h"

#include "content/config/ConfigManager.h"
#include "content/strings/MutiLanguageManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "level/play/GameTimer.h"
#include "level/play/SceneManger.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/LocalisedImages.h"
#include "ui/widgets/WordTips.h"

namespace app {

void LinkLocalRecords() {
    // The pictures' language is the older language store's, taken once when their manager is made.
    MutiLanguageManager::languageIndexSource = [] { return Tandu::Game::I18Ctrl::Inst().GetLanguage(); };
    LocalisedPictures::loaded = [] { return MutiLanguageManager::Instance().bLoadDone; };
    LocalisedPictures::find = [](const std::string& name) {
        const MutiLanguageTex* picture = MutiLanguageManager::Instance().GetTheTex(name);
        // An unknown picture name gives an empty string, not an error.
        return picture ? picture->spriteName : std::string();
    };
    LocalisedPictures::arabic = [] { return MutiLanguageManager::Instance().IsArlabic(); };

    Kvt::UserDataLinks& links = UserDataManager::Instance().links;
    links.languageIndex = [] { return MutiLanguageManager::Instance().curLanguegeIndex; };
    links.gooseThemeLevelIds = [] {
        std::vector<int> ids;
        // A table that is not there yields an empty list, and empty rows within it are skipped.
        if (const auto& rows = ConfigManager::Instance().castleDaEThemeLoder.GetAllItems()) {
            for (const auto& row : *rows) {
                if (row) ids.push_back(row->LevelID);
            }
        }
        return ids;
    };
    links.setGooseLevelIndex = [](int level) {
        // Without a castle module the new level is dropped silently.
        if (auto* castle = Tandu::Game::Game::Instance().GetModule<Tandu::Game::CastleModule>()) {
            castle->curCastleDaeIndex(level);
        }
    };
    links.setAccountName = [](const std::string& name) { MemberApiCnt::Inst().SetAccountName(name, std::nullopt); };
    links.quit = [](int exitCode) {
        engine::LogInfo("the application ends with code {}", exitCode);
        // The hook wins over the world's own quit; StartGame installs one that posts SDL's quit
        // event. The exit code is only logged and goes no further.
        if (const auto& quit = Tandu::Game::ShellServices::Get().quitApplication) {
            quit();
        } else if (engine::World::Exists()) {
            engine::World::Current().Quit();
        }
    };
}

void LinkLevelReads() {
    using namespace Tandu::Game;
    // Outside a level there is no timer, and the countdown reads 0.
    LevelModule::levelCountdown = [] { return GameTimer::instance ? GameTimer::instance->GetLast() : 0; };
    // Null tells the widget that no level scene, and so no pool, exists.
    WordTipManager::levelPool = []() -> Qv::RDCenter::PoolGameObj* {
        return SceneManger::instance ? SceneManger::instance->_PoolGameObj.Get() : nullptr;
    };
    // -1 marks an event sent while there is no level module, which keeps it apart from any real
    // level number.
    Analytics::currentLevel = []() -> std::int32_t {
        const auto* levels = Game::Instance().GetModule<LevelModule>();
        return levels ? levels->GetLevelData().CurLevel : -1;
    };
    Analytics::starLevel = []() -> std::int32_t {
        const auto* stars = Game::Instance().GetModule<StarProgressModule>();
        // Two things can be missing, the module and the data inside it; either one gives -1.
        const auto star = stars ? stars->GetStarProgressData() : nullptr;
        return star ? star->StarLevel : -1;
    };
}

}  // namespace app
