#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/fields/Json.h"
#include "engine/scene/World.h"
#include "standin/sdk/StandInSdk.h"
#include "standin/server/StandInServer.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;
using standin::StandInSdk;

constexpr const char* kSignKey = "ABCDEFGHIJKLMNOPQ";
// Characters 7 to 14 are the birth date, 19900307, and the last one is the check character.
constexpr const char* kAdultId = "110105199003071239";

class Toasts : public standin::ISdkScreen {
public:
    // Sheets are dropped without a decision, so a request that waits for the player's choice would
    // get no answer on this screen.
    void ShowSheet(standin::SheetRequest) override {}
    void ShowToast(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

struct Reply {
    std::int64_t code = -99;
    std::string msg;
    std::string result;
};

/// The stand-in SDK alone: requests go in as the bridge writes them, answers are read as they come back.
class SdkAccountsTest : public ::testing::Test {
protected:
    SdkAccountsTest() { Start(); }
    // Puts a new SDK on the same folder. The new instance is built before the assignment destroys
    // the old one, so a test must not count on the old destructor having run first.
    void Start() {
        sdk = std::make_unique<StandInSdk>(StandInSdk::Options{
            .folder = folder.Path(),
            .makeToken = [](const std::string& userId) { return standin::MakeSdkToken(userId, kSignKey); },
            .deliver = [this](const std::string&, const std::string&, const std::string& text) { last = text; },
            .screen = &toasts,
            .recordRealName = [this](const std::string& token,
                                     const std::string& birthDate) -> std::optional<std::int32_t> {
                // Plays the service that keeps real names: it notes what it was told and gives
                // back a fixed age. The 34 expected in the answer later on is this one, not an age
                // worked out from the birth date.
                recorded.emplace_back(token, birthDate);
                return 34;
            },
        });
    }
    // The parameters travel as JSON text inside the JSON request, hence the extra Dump. The result
    // comes back as text in the same way, and callers parse it once more.
    Reply Call(std::int64_t reqId, const char* fun, Json param) {
        sdk->CallSDKMethod(
            Json::Object(
                {{"scenitName", Json("LiveInAllScene")},
                 {"methodName", Json("OnReceiveAndroidMsg")},
                 {"request", Json::Object({{"reqId", Json(reqId)}, {"fun", Json(fun)}, {"param", Json(param.Dump())}})},
                 {"response", Json()}})
                .Dump());
        const Json response = Json::Parse(last)["response"];
        return {response["code"].AsInteger(), response["msg"].AsText(), response["result"].AsText()};
    }
    Reply Register(const std::string& account, const std::string& password) {
        return Call(259, "kKzrAccountRegister", Json::Object({{"account", Json(account)}, {"pwd", Json(password)}}));
    }
    Reply LoginAccount(const std::string& account, const std::string& password) {
        return Call(260, "kKzrAccountLogin", Json::Object({{"account", Json(account)}, {"pwd", Json(password)}}));
    }
    // Asks for a new code and cuts it from the end of the newest toast, whose last six characters
    // are the code. Without a toast it returns an empty string, so the caller's own checks fail
    // instead of back() being called on an empty list.
    std::string SentCode(const std::string& phone) {
        EXPECT_EQ(Call(257, "kKzrGetVerifyCode", Json::Object({{"mobile", Json(phone)}})).code, 0);
        if (toasts.shown.empty()) return {};
        const std::string& toast = toasts.shown.back();
        return toast.substr(toast.size() - 6);
    }

    engine::World world;
    engine::testing::TempFolder folder;
    Toasts toasts;
    // Declared after the folder and the screen, so it is destroyed before them and its pointer to
    // the screen stays valid for its whole life.
    std::unique_ptr<StandInSdk> sdk;
    std::string last;
    std::vector<std::pair<std::string, std::string>> recorded;
};

TEST_F(SdkAccountsTest, AnAccountRegistersOnceAndLogsInWithItsPasswordAcrossStarts) {
    const Reply made = Register("bunny7", "carrot123");
    ASSERT_EQ(made.code, 0) << made.msg;
    const std::string userId = Json::Parse(made.result)["userId"].AsText();

    // The second password keeps the rules, so the refusal can come from the taken name alone. The
    // two calls after it likewise break one rule each: a name of three characters, then a password
    // without a letter.
    EXPECT_EQ(Register("bunny7", "other4567").msg, "account exists:1030");
    EXPECT_EQ(Register("abc", "carrot123").msg, "account breaks the rule:1048");
    EXPECT_EQ(Register("bunny8", "12345678").msg, "password breaks the rule:1046");
    // A wrong password and an unknown name answer alike, so that names cannot be tried out.
    EXPECT_EQ(LoginAccount("bunny7", "carrot124").msg, "account or password wrong:1044");
    EXPECT_EQ(LoginAccount("nobody1", "carrot123").msg, "account or password wrong:1044");

    // From here on the account is known from the folder alone, and it must come back with the same
    // user id and so the same token.
    Start();
    const Reply login = LoginAccount("bunny7", "carrot123");
    ASSERT_EQ(login.code, 0) << login.msg;
    const Json info = Json::Parse(login.result);
    EXPECT_EQ(info["userId"].AsText(), userId);
    EXPECT_EQ(info["unifiedToken"].AsText(), standin::MakeSdkToken(userId, kSignKey));

    std::ifstream kept(folder / "sdk-accounts.json");
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str().find("carrot123"), std::string::npos) << "passwords are kept as digests only";
}

TEST_F(SdkAccountsTest, AVerifyCodeIsShownAsAToastAndServesOneLoginOrReset) {
    const std::string code = SentCode("13800000000");
    ASSERT_EQ(code.size(), 6u);
    EXPECT_NE(toasts.shown.back().find(code), std::string::npos);

    const auto phoneLogin = [&](const std::string& typed) {
        return Call(258, "kKzrMobileLogin",
                    Json::Object({{"mobile", Json("13800000000")}, {"verifyCode", Json(typed)}}));
    };
    // The real code could happen to be 000000, so the wrong one is picked to differ from it.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    EXPECT_EQ(phoneLogin(wrong).msg, "phone or verify code wrong:1045");
    // The wrong try just before has not used the code up.
    const Reply first = phoneLogin(code);
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(phoneLogin(code).code, 1) << "a code serves once";
    EXPECT_EQ(Json::Parse(phoneLogin(SentCode("13800000000")).result)["userId"].AsText(),
              Json::Parse(first.result)["userId"].AsText())
        << "the same phone is the same player";

    // A reset takes a code and changes the account's password.
    const std::string userId = Json::Parse(Register("bunny7", "carrot123").result)["userId"].AsText();
    const auto reset = [&](const std::string& typed) {
        return Call(263, "kKzrResetPwd",
                    Json::Object({{"userId", Json(userId)}, {"pwd", Json("radish456")}, {"verifyCode", Json(typed)}}));
    };
    // The last code sent was spent by the login above, so no code is open at this point.
    EXPECT_EQ(reset(wrong).msg, "verify code not valid:1032");
    EXPECT_EQ(reset(SentCode("13800000000")).code, 0);
    // The reset replaces the password: the old one stops working as soon as the new one is set.
    EXPECT_EQ(LoginAccount("bunny7", "carrot123").code, 1);
    EXPECT_EQ(LoginAccount("bunny7", "radish456").code, 0);
}

TEST_F(SdkAccountsTest, RealNameChecksTheNumberAndTellsTheServiceTheBirthDate) {
    const std::string userId = Json::Parse(Register("bunny7", "carrot123").result)["userId"].AsText();
    const auto verify = [&](const std::string& user, const std::string& name, const std::string& id) {
        return Call(266, "kKzrRealNameAuth",
                    Json::Object({{"userId", Json(user)}, {"idName", Json(name)}, {"idCard", Json(id)}}));
    };
    // Same digits as kAdultId but for the last, 0 instead of 9, so the check digit is the one
    // thing wrong.
    EXPECT_EQ(verify(userId, "Li Lei", "110105199003071230").code, 1) << "wrong check digit";
    EXPECT_EQ(verify(userId, "", kAdultId).code, 1) << "no name";
    EXPECT_EQ(verify("account-unknown", "Li Lei", kAdultId).code, 1) << "an identity the platform never made";
    // Refused checks must not reach the service; otherwise it would hold a birth date for a player
    // who was not verified.
    EXPECT_TRUE(recorded.empty());

    const Reply done = verify(userId, "Li Lei", kAdultId);
    ASSERT_EQ(done.code, 0) << done.msg;
    EXPECT_EQ(Json::Parse(done.result)["age"].AsInteger(), 34);
    ASSERT_EQ(recorded.size(), 1u);
    // The service is told the player's token, not the bare user id.
    EXPECT_EQ(recorded[0].first, standin::MakeSdkToken(userId, kSignKey));
    EXPECT_EQ(recorded[0].second, "19900307");
}

TEST(IdCardTest, TheBirthDateComesOnlyFromANumberWithARightCheckCharacter) {
    // The first 17 digits, each times its weight, add up to 190; the remainder by 11 is 3, which
    // stands for the check character 9. For the next number the sum is 167 and the remainder 2,
    // which stands for X, accepted in either case.
    EXPECT_EQ(standin::IdCardBirthDate(kAdultId), "19900307");
    EXPECT_EQ(standin::IdCardBirthDate("11010519491231002X"), "19491231");
    EXPECT_EQ(standin::IdCardBirthDate("11010519491231002x"), "19491231");
    // In turn: nothing, one character short, one too many, a letter other than X as check
    // character, and a letter among the digits.
    for (const char* bad : {"", "11010519900307123", "1101051990030712399", "11010519900307123A", "A10105199003071239"})
        EXPECT_FALSE(standin::IdCardBirthDate(bad)) << bad;
}

}  // namespace
