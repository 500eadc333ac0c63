/*
 * Follows the account token from its stored expiry to the Authorization header of a business
 * request. With time enough left the token is used as it is; at the margin or past it,
 * RefreshToken is called first; when the refresh token has expired too, a full SDKLogin takes its
 * place. The fixture's answer hook plays these two endpoints and its call log shows which were
 * reached. The last test follows the account record through the encrypted store into a new client.
 */
#include <gtest/gtest.h>

#include "shell/net/NetFixture.h"
#include "shell/net/records/LoginMessages.h"

namespace tandu::testing {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

class TokenTest : public NetFixture {
protected:
    TokenTest() {
        // The hook captures the fixture and reads loginReply when a call arrives, so a test can
        // change the login's outcome by assigning that string without a new hook.
        answer = [this](const Call& call) -> std::optional<Answer> {
            if (call.target == "/Login/RefreshToken")
                return Answer{200, R"({"Code":0,"Token":"fresh","Expiration":")" + FormatIsoUtc(kNow + kDay) + R"("})"};
            if (call.target == "/Login/SDKLogin") return Answer{200, loginReply};
            return Default(call);
        };
    }
    engine::Promise<std::string> Request() { return Member().RequestData(3052); }

    std::string loginReply = R"({"Code":0,"Uid":"42","RoleId":"7","Token":"renewed","Expiration":")" +
                             FormatIsoUtc(kNow + kDay) + R"(","RefreshToken":"r2","RefreshExpiration":")" +
                             FormatIsoUtc(kNow + 7 * kDay) + R"("})";
};

// The margin itself still counts as too short: with exactly margin seconds left a refresh goes
// out, with margin + 1 the old token is sent. The row with -1 is a token that expired a second
// ago.
TEST_F(TokenTest, ATokenAtTheMarginIsRefreshedFirstAndOneASecondLongerIsUsed) {
    struct Case {
        std::int64_t left;
        bool refreshed;
    };
    const std::int64_t margin = MemberApiCnt::kRefreshMarginSeconds;
    for (const Case& c : {Case{margin, true}, Case{margin + 1, false}, Case{-1, true}}) {
        SCOPED_TRACE(c.left);
        {
            // The call log is shared and needs the mutex; clearing it makes the counts below those
            // of this row alone.
            std::lock_guard lock(mutex);
            calls.clear();
        }
        LoggedIn(c.left, kDay);
        auto done = Request();
        ASSERT_TRUE(Settle(done));
        ASSERT_TRUE(done.IsResolved()) << engine::MessageOf(done.Error());
        const auto refreshes = CallsTo("/Login/RefreshToken");
        const auto business = CallsTo("/WebApi/ProcessBusiness");
        ASSERT_EQ(refreshes.size(), c.refreshed ? 1u : 0u);
        ASSERT_EQ(business.size(), 1u);
        if (c.refreshed) {
            EXPECT_EQ(refreshes[0].authorization, "") << "the refresh goes without the old token";
            EXPECT_EQ(refreshes[0].body, R"({"RefreshToken":"refresh"})");
            EXPECT_EQ(Member().Data.Token, "fresh");
            // The refresh reply carries no RefreshToken, so the one from the login must stay in
            // place.
            EXPECT_EQ(Member().Data.RefreshToken, "refresh");
        }
        EXPECT_EQ(business[0].authorization, c.refreshed ? "Bearer fresh" : "Bearer old");
        EXPECT_TRUE(OverlayBalanced());
    }
}

TEST_F(TokenTest, ARefusedRefreshRejectsTheRequestWithItsCode) {
    // Ten seconds lie within the margin while the refresh token is good for a day, so the client
    // takes the refresh road, not the login.
    LoggedIn(10, kDay);
    answer = [](const Call& call) -> std::optional<Answer> {
        if (call.target == "/Login/RefreshToken") return Answer{200, R"({"Code":4})"};
        return Default(call);
    };
    auto done = Request();
    ASSERT_TRUE(Settle(done));
    ASSERT_TRUE(done.IsRejected());
    EXPECT_EQ(engine::MessageOf(done.Error()), "err:Code=4");
    EXPECT_TRUE(CallsTo("/WebApi/ProcessBusiness").empty());
    // A refused refresh leaves the old token in the record, unlike the failed login of the next
    // test, which empties it.
    EXPECT_EQ(Member().Data.Token, "old");
    EXPECT_TRUE(OverlayBalanced());
    done.Catch([](const std::string&) {});
}

// After one failed renewal the token is gone; the next request must still renew instead of going out bare.
TEST_F(TokenTest, ARenewalThatFailedIsTriedAgainByTheNextRequest) {
    // Both tokens have expired, which leaves only a full login to renew the account.
    LoggedIn(-10, -5);
    loginReply = R"({"Code":1,"Msg":"busy"})";
    auto first = Request();
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(first.IsRejected());
    EXPECT_EQ(engine::MessageOf(first.Error()), "登录错误,Code =1  Msg=busy");
    EXPECT_EQ(warnings, std::vector<std::string>{"登录错误,Code =1  Msg=busy"});
    EXPECT_TRUE(Member().Data.Token.empty());
    EXPECT_TRUE(CallsTo("/WebApi/ProcessBusiness").empty());
    EXPECT_TRUE(OverlayBalanced());
    first.Catch([](const std::string&) {});

    loginReply =
        R"({"Code":0,"Uid":"42","RoleId":"7","Token":"renewed","Expiration":")" + FormatIsoUtc(kNow + kDay) + R"("})";
    auto second = Request();
    ASSERT_TRUE(Settle(second));
    ASSERT_TRUE(second.IsResolved()) << engine::MessageOf(second.Error());
    const auto logins = CallsTo("/Login/SDKLogin");
    // The log was not cleared in between: entry 0 is the login answered "busy", entry 1 the
    // renewal made by the second request.
    ASSERT_EQ(logins.size(), 2u);
    const auto request = engine::FromJson<SDKLoginRequest>(logins[1].body);
    EXPECT_EQ(request.DeviceID, "Mobile_SDK_");
    EXPECT_EQ(request.SDKUid, "sdk-user");
    const auto business = CallsTo("/WebApi/ProcessBusiness");
    ASSERT_EQ(business.size(), 1u);
    EXPECT_EQ(business[0].authorization, "Bearer renewed");
    EXPECT_TRUE(OverlayBalanced());
}

TEST_F(TokenTest, TheAccountRecordOfALoginIsKeptEncryptedAndReadAtTheNextStart) {
    Kvt::VltHelper::Instance().InitCrypto("toybox");
    LoggedIn(-1, -1);
    auto login = Member().DoLogin("");
    ASSERT_TRUE(Settle(login));
    ASSERT_TRUE(login.IsResolved());
    // Taken as a value, so it outlives the client that is released below and can be compared with
    // what the next one reads.
    const IMemberApiInfo kept = Member().Data;
    EXPECT_EQ(kept.Token, "renewed");
    Restart();
    const std::string stored = store->GetString("Vlt|MemberApiCnt");
    EXPECT_TRUE(stored.starts_with("o:c|")) << "an encrypted object";
    EXPECT_EQ(stored.find("renewed"), std::string::npos);

    // Releasing the client makes the following Member() build a new one, whose Data can then only
    // come from the store.
    Member().Dispose();
    MemberApiCnt::Release();
    const IMemberApiInfo read = Member().Data;
    EXPECT_EQ(read.Uid, "42");
    EXPECT_EQ(read.AccountName, "sdk-user");
    EXPECT_EQ(read.Token, kept.Token);
    EXPECT_EQ(read.RefreshExpiration, kept.RefreshExpiration);
    ASSERT_TRUE(read.NewFlag.has_value()) << "the new-player flag is kept too";
    EXPECT_FALSE(*read.NewFlag);
    EXPECT_EQ(read.pwd, kept.pwd);
}

}  // namespace
}  // namespace tandu::testing
