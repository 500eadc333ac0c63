#include "app/RecordLinks.h"

#include "content/config/ConfigManager.h"
#include "content/strings/MutiLanguageManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/CastleModule.h"
#include "shell/net/MemberApiCnt.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/LocalisedImages.h"

namespace app {

void LinkLocalRecords() {
    // The pictures' language is the older language store's, taken once when their manager is made.
    MutiLanguageManager::languageIndexSource = [] { return Tandu::Game::I18Ctrl::Inst().GetLanguage(); };
    LocalisedPictures::loaded = [] { return MutiLanguageManager::Instance().bLoadDone; };
    LocalisedPictures::find = [](const std::string& name) {
        const MutiLanguageTex* picture = MutiLanguageManager::Instance().GetTheTex(name);
        return picture ? picture->spriteName : std::string();
    };
    LocalisedPictures::arabic = [] { return MutiLanguageManager::Instance().IsArlabic(); };

    Kvt::UserDataLinks& links = UserDataManager::Instance().links;
    links.languageIndex = [] { return MutiLanguageManager::Instance().curLanguegeIndex; };
    links.gooseThemeLevelIds = [] {
        std::vector<int> ids;
        if (const auto& rows = ConfigManager::Instance().castleDaEThemeLoder.GetAllItems()) {
            for (const auto& row : *rows) {
                if (row) ids.push_back(row->LevelID);
            }
        }
        return ids;
    };
    links.setGooseLevelIndex = [](int level) {
        if (auto* castle = Tandu::Game::Game::Instance().GetModule<Tandu::Game::CastleModule>()) {
            castle->curCastleDaeIndex(level);
        }
    };
    links.setAccountName = [](const std::string& name) { MemberApiCnt::Inst().SetAccountName(name, std::nullopt); };
    links.quit = [](int exitCode) {
        engine::LogInfo("the application ends with code {}", exitCode);
        if (const auto& quit = Tandu::Game::ShellServices::Get().quitApplication) {
            quit();
        } else if (engine::World::Exists()) {
            engine::World::Current().Quit();
        }
    };
}

}  // namespace app
