/*
 * Checks what the linked hooks answer when no game or level is running. One test follows language,
 * pictures, account and quitting through LinkLocalRecords; the other reads the neutral values that
 * LinkLevelReads leaves. The hooks are static and outlast a test, so each one set here has to be
 * cleared before the next test runs.
 */
#include <gtest/gtest.h>

#include "app/RecordLinks.h"
#include "content/strings/MutiLanguageManager.h"
#include "engine/scene/World.h"
#include "shell/ShellServices.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/LevelModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/sdk/Analytics.h"
#include "storage/StoreFixture.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/LocalisedImages.h"
#include "ui/widgets/WordTips.h"

namespace {

using Tandu::Game::I18Ctrl;
using Tandu::Game::ShellServices;

class RecordLinks : public Kvt::testing::StoreFixture {
protected:
    ~RecordLinks() override {
        // The test's quit handler refers to a local counter, so it must not outlive the test.
        ShellServices::Get().quitApplication = nullptr;
        MutiLanguageManager::languageIndexSource = nullptr;
        LocalisedPictures::loaded = nullptr;
        LocalisedPictures::find = nullptr;
        LocalisedPictures::arabic = nullptr;
        I18Ctrl::Release();
        MemberApiCnt::Release();
    }

    // Members are destroyed after the destructor's body, so the world still exists while the
    // singletons are released.
    engine::World world;
};

TEST_F(RecordLinks, RecordsAndPicturesReachTheLanguageTheAccountAndTheEnd) {
    // Set before the first read of the language, because that value sticks.
    I18Ctrl::Inst().Data.SelectedLanguage = 3;
    app::LinkLocalRecords();
    UserDataManager& records = UserDataManager::Instance();

    EXPECT_EQ(records.links.languageIndex(), 3) << "the older language store's choice, through the pictures' manager";
    EXPECT_TRUE(LocalisedPictures::arabic());
    I18Ctrl::Inst().Data.SelectedLanguage = 0;
    EXPECT_EQ(records.links.languageIndex(), 3) << "taken once, when the manager was made";
    EXPECT_FALSE(LocalisedPictures::loaded()) << "no picture set has been loaded";
    EXPECT_EQ(LocalisedPictures::find("title"), "");

    records.Login260({.userId = "player-77"});
    EXPECT_EQ(MemberApiCnt::Inst().GetAccountName(), "player-77");
    records.Login260({.userId = "p7"});
    EXPECT_EQ(MemberApiCnt::Inst().GetAccountName(), "player-77") << "a user id that short is refused";

    EXPECT_TRUE(records.links.gooseThemeLevelIds().empty()) << "no goose theme table is loaded";
    records.links.setGooseLevelIndex(4);  // without a game there is no castle record to set, and nothing breaks

    int quits = 0;
    ShellServices::Get().quitApplication = [&quits] { ++quits; };
    records.ClearAccountData();
    EXPECT_EQ(quits, 1) << "clearing the account ends the game";
}

TEST_F(RecordLinks, WithoutALevelTheLevelReadsAreNeutral) {
    app::LinkLevelReads();
    EXPECT_EQ(Tandu::Game::LevelModule::levelCountdown(), 0) << "the menu's power purchase has no level clock";
    // Null is a usable answer: WordTipManager then clones its word and hides it by itself.
    EXPECT_EQ(WordTipManager::levelPool(), nullptr);
    EXPECT_EQ(Analytics::currentLevel(), -1);
    EXPECT_EQ(Analytics::starLevel(), -1);
    // The fixture's destructor does not clear these four. The checks above are all EXPECTs, so a
    // failed one still lets the test get here.
    Tandu::Game::LevelModule::levelCountdown = nullptr;
    WordTipManager::levelPool = nullptr;
    Analytics::currentLevel = nullptr;
    Analytics::starLevel = nullptr;
}

}  // namespace
