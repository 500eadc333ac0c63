/*
 * Checks that the language index follows the device until another index is switched to and saved,
 * and how indexes and device languages fall back. The controller is a singleton, so the fixture
 * releases it after each test.
 */
#include <gtest/gtest.h>

#include "shell/i18n/I18Ctrl.h"
#include "storage/StoreFixture.h"
#include "storage/Vlt.h"

namespace Tandu::Game {
namespace {

class I18CtrlTest : public Kvt::testing::StoreFixture {
protected:
    ~I18CtrlTest() override { I18Ctrl::Release(); }
};

TEST_F(I18CtrlTest, TheDeviceLanguageChoosesUntilAChoiceIsSaved) {
    I18Ctrl& ctrl = I18Ctrl::Inst();
    ctrl.deviceLanguage = [] { return SystemLanguage::Japanese; };
    ctrl.Load();
    EXPECT_EQ(ctrl.GetLanguage(), 5);
    ctrl.SwitchLanguage(5);
    EXPECT_FALSE(Kvt::Vlt::HasKey(I18Ctrl::Key)) << "the same index writes nothing";
    ctrl.SwitchLanguage(0);
    // Changes the choice in memory without saving it, so the next Load has to bring back 0 from
    // storage; 3 or the device's 5 would show that it did not.
    ctrl.Data.SelectedLanguage = 3;
    ctrl.Load();
    EXPECT_EQ(ctrl.GetLanguage(), 0) << "the saved choice wins over the device";
}

TEST_F(I18CtrlTest, CulturesAndDefaults) {
    EXPECT_EQ(I18Ctrl::GetNewLanguageCulture(-1), "en");
    EXPECT_EQ(I18Ctrl::GetNewLanguageCulture(7), "en");
    EXPECT_EQ(I18Ctrl::GetNewLanguageCulture(4), "pt-BR");
    EXPECT_EQ(I18Ctrl::DefaultIndexFor(SystemLanguage::ChineseTraditional), 2);
    EXPECT_EQ(I18Ctrl::DefaultIndexFor(SystemLanguage::French), 0);
}

}  // namespace
}  // namespace Tandu::Game
