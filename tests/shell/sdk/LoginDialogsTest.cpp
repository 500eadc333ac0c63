#include <gtest/gtest.h>

#include "shell/sdk/LoginDialogs.h"

namespace {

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

}  // namespace
