/*
 * Checks the input rules of the login dialogs and the tick marks of the payment dialog. The rules
 * are static functions run over a table of texts, with no scene behind them. The marks are read
 * from the real login canvas, which needs a World and a template library on the content folder
 * beside the test program.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "shell/sdk/LoginDialogs.h"
#include "ui/widgets/UIButton.h"

namespace {

// Accounts pass with 4 to 16 characters and at least one letter. Passwords pass with 8 to 12
// characters holding both letters and digits, so "a234" fails as a password for its length alone
// and "abcdefgh" for want of a digit.
TEST(LoginDialogsTest, RegistrationTakesNamesWithALetterAndPasswordsOfLettersAndDigits) {
    struct Case {
        const char* text;
        bool account;
        bool password;
    } cases[] = {
        {"abc", false, false},
        {"abcd", true, false},
        {"1234", false, false},
        {"a234", true, false},
        {"abcdefghijklmnop", true, false},
        {"abcdefghijklmnopq", false, false},
        {"12345678", false, false},
        {"abcdefgh", true, false},
        {"abcdefg1", true, true},
        {"abcdefghij12", true, true},
        {"abcdefghij123", true, false},
        {"1234567a", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegistAccountDialog::IsValidAccount(c.text), c.account) << c.text;
        EXPECT_EQ(RegistAccountDialog::IsValidPassword(c.text), c.password) << c.text;
    }
}

TEST(LoginDialogsTest, TheLoginCanvasHoldsThePaymentDialogAndAPickOfAMethodLeavesItsMarks) {
    engine::World world;
    engine::TemplateLibrary library(std::filesystem::canonical("/proc/self/exe").parent_path() / "content");
    const std::unique_ptr<engine::Node> canvas = library.BuildTemplate("login/LoginCanvas");
    PayDialog* pay = canvas->FindInChildren<PayDialog>(true);
    ASSERT_TRUE(pay);
    EXPECT_FALSE(pay->GetNode().ActiveSelf()) << "no road of the login opens it";
    ASSERT_TRUE(pay->alPayCheck && pay->alPayUnCheck && pay->wecPayCheck && pay->wecPayUnCheck);
    ASSERT_TRUE(pay->alPayBtn && pay->wecPayBtn);

    const auto marks = [pay] {
        return std::vector<bool>{pay->alPayCheck->ActiveSelf(), pay->alPayUnCheck->ActiveSelf(),
                                 pay->wecPayCheck->ActiveSelf(), pay->wecPayUnCheck->ActiveSelf()};
    };
    const std::vector<bool> firstChosen{true, false, false, true};
    EXPECT_EQ(marks(), firstChosen);
    pay->Start();
    pay->wecPayBtn->RunClickCallBack();
    // Going to the other method and back must restore the first marks. If a pick set its own pair
    // without turning the other pair over, the result here would be {true, false, true, false}.
    pay->alPayBtn->RunClickCallBack();
    EXPECT_EQ(marks(), firstChosen);
}

}  // namespace
