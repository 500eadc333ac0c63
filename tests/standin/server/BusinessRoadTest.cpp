/*
 * Tests the server's HTTP roads for logins and business requests. A login gives a bearer token;
 * after that, each operation goes as a signed, time-stamped envelope to one address. Replies have
 * two layers: the envelope's code says whether the request was let in, and the Code inside Data
 * says how the operation itself ended. Tests of refusals check the layer they aim at, and where it
 * matters they compare the player's state before and after.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "ServerFixture.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/RoleData.h"
#include "shell/net/records/RoleMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/ServerCore.h"

namespace standin::testing {
namespace {

using P = WebApiProtocol;
// A valid rename. Sent inside faulty envelopes, it would show in the player's state if one of them
// got through.
constexpr const char* kRename = R"({"NickName":"Renamed"})";

class BusinessRoad : public ServerTest {
protected:
    HttpReply PostEnvelope(const WebRequestData& request, const std::optional<std::string>& bearer) {
        return client_->Post("/WebApi/ProcessBusiness", engine::ToJson(request), bearer);
    }
    // Builds an envelope that is right unless told otherwise. The skew moves its time stamp away
    // from the server's clock in seconds, and an empty key means the server's own. The signature
    // is made here, so a change to Data afterwards no longer matches it.
    WebRequestData Signed(std::int32_t protocol, const std::string& data, std::int64_t skew = 0,
                          const std::string& key = {}) {
        return MakeWebRequest(protocol, data, key.empty() ? server_->SignKey() : key, ServerNow() + skew);
    }
};

TEST_F(BusinessRoad, FrontInfoAndLoginsAnswerWithoutSignatureOrBearer) {
    // A bearer that means nothing is sent on purpose: this road answers all the same.
    const HttpReply front = client_->Post("/FrontInfo/GetInfo?ver=7", R"("")", "not-a-token");
    ASSERT_EQ(front.status, 200) << client_->error;
    const auto info = ReadReply<IFrontInfoResponse>(front.body);
    // The five seconds allow for the time between the server's reading of its clock and the
    // test's.
    EXPECT_NEAR(std::stoll(*info.ServerTime), ServerNow(), 5);
    EXPECT_EQ(info.webHost, "");

    const TestPlayer player = Login("alice", "first");
    EXPECT_EQ(player.login.Code, 0);
    EXPECT_EQ(player.login.Uid, player.login.RoleId);
    EXPECT_FALSE(player.token.empty());
    EXPECT_TRUE(player.login.Expiration->ends_with("Z"));
    // The first login chose the password; later ones must give it.
    EXPECT_EQ(Login("alice", "second").login.Code, 1044);
    EXPECT_EQ(Login("alice", "first").login.Uid, player.login.Uid);
    EXPECT_EQ(Login("", "x").login.Code, 1018);

    // A refresh buys a new token that works on the business road; the refresh token itself does not.
    const HttpReply refreshed =
        client_->Post("/Login/RefreshToken", engine::ToJson(RefreshTokenRequest{player.login.RefreshToken}));
    const auto refresh = ReadReply<RefreshTokenResponse>(refreshed.body);
    ASSERT_EQ(refresh.Code, 0);
    // Pairs the old login with the new token, so the call stands on the refreshed token alone.
    EXPECT_EQ(Call(TestPlayer{player.login, *refresh.Token}, P::DORV_TimeServerSync, R"({"SId":1})").Code, 0);
    EXPECT_EQ(Call(TestPlayer{player.login, *player.login.RefreshToken}, P::DORV_TimeServerSync, "{}").Code,
              static_cast<int>(EnvelopeCode::NotLoggedIn));
    const HttpReply wrong = client_->Post("/Login/RefreshToken", R"({"RefreshToken":"00ff"})");
    EXPECT_EQ(ReadReply<RefreshTokenResponse>(wrong.body).Code, 1055);
}

TEST_F(BusinessRoad, EveryFaultyRequestIsRefusedChangesNothingAndTheServerGoesOn) {
    const TestPlayer player = Login("bob");
    const TestPlayer other = Login("carol");
    // Both states are taken before the faults and compared after them, so damage to a bystander
    // would show as well as damage to the sender.
    const std::string before = StateOf(player);
    const std::string otherBefore = StateOf(other);
    WebRequestData tampered = Signed(P::DORV_ChangeNickName, kRename);
    // Changed after signing, with key, time and bearer all still right.
    tampered.Data = R"({"NickName":"Tampered"})";

    struct Case {
        const char* what;
        std::string body;
        std::optional<std::string> bearer;
        // The HTTP status. For 400 and 413 there is no envelope to read, so the code is not looked
        // at and Accepted merely fills the field.
        long status;
        EnvelopeCode code;
    };
    // Each case is wrong in one point, so its code can be traced to that point. The time stamps
    // lie 301 seconds off, once in the past and once in the future, because the window is closed
    // on both sides.
    const Case cases[] = {
        {"a wrong key", engine::ToJson(Signed(P::DORV_ChangeNickName, kRename, 0, "QQQQQQQQQQQQQQQQQ")), player.token,
         200, EnvelopeCode::BadSignature},
        {"tampered data", engine::ToJson(tampered), player.token, 200, EnvelopeCode::BadSignature},
        {"a stale time stamp", engine::ToJson(Signed(P::DORV_ChangeNickName, kRename, -301)), player.token, 200,
         EnvelopeCode::StaleTimestamp},
        {"a future time stamp", engine::ToJson(Signed(P::DORV_ChangeNickName, kRename, 301)), player.token, 200,
         EnvelopeCode::StaleTimestamp},
        {"no bearer", engine::ToJson(Signed(P::DORV_ChangeNickName, kRename)), std::nullopt, 200,
         EnvelopeCode::NotLoggedIn},
        {"a made-up bearer", engine::ToJson(Signed(P::DORV_ChangeNickName, kRename)), std::string(64, 'a'), 200,
         EnvelopeCode::NotLoggedIn},
        {"data that is not JSON", engine::ToJson(Signed(P::DORV_ChangeNickName, "{\"NickName\":")), player.token, 200,
         EnvelopeCode::Malformed},
        {"data of the wrong kind", engine::ToJson(Signed(P::DORV_ChangeNickName, R"({"NickName":{"a":1}})")),
         player.token, 200, EnvelopeCode::Malformed},
        {"a protocol not served yet", engine::ToJson(Signed(3999, "{}")), player.token, 200,
         EnvelopeCode::NotYetServed},
        {"a mall purchase without a payment", engine::ToJson(Signed(P::DORV_MallBuy, "{}")), player.token, 200,
         EnvelopeCode::UnknownProtocol},
        {"a pay protocol on the business server", engine::ToJson(Signed(P::DORV_GetKzrPAYOrder, "{}")), player.token,
         200, EnvelopeCode::UnknownProtocol},
        {"an envelope that is not JSON", "{\"Protocol\":3503,", player.token, 400, EnvelopeCode::Accepted},
        {"an envelope that is no object", "[1,2]", player.token, 400, EnvelopeCode::Accepted},
        {"an oversized body", std::string(200 * 1024, ' '), player.token, 413, EnvelopeCode::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpReply reply = client_->Post("/WebApi/ProcessBusiness", c.body, c.bearer);
        ASSERT_EQ(reply.status, c.status) << client_->error << reply.body;
        if (c.status == 200) {
            EXPECT_EQ(ReadReply<WebResponseData>(reply.body).Code, static_cast<int>(c.code));
        }
    }
    // Deleting another player's account with one's own token touches neither.
    DeleteAccoutRequest foreign{.Gid = 1, .Uid = std::stoll(*other.login.Uid)};
    // The envelope is in order here, so it is let in; the refusal is the 3 inside Data.
    const auto refused = Call(player, P::DORV_DelAccount, engine::ToJson(foreign));
    EXPECT_EQ(ReadReply<DeleteAccoutResponse>(*refused.Data).Code, 3);

    EXPECT_EQ(StateOf(player), before);
    EXPECT_EQ(StateOf(other), otherBefore);
    // The same rename in a sound envelope works. That shows the refusals came from the faults, not
    // from the rename, and that the server still serves.
    const auto renamed =
        Operation<ChangeNickNameResponse>(player, P::DORV_ChangeNickName, ChangeNickNameRequest{"Renamed"});
    EXPECT_EQ(renamed.Code, 0);
}

TEST_F(BusinessRoad, AnAccountDeletesItselfAndItsTokensWithIt) {
    const TestPlayer player = Login("dave");
    DeleteAccoutRequest own{.Gid = 1, .Uid = std::stoll(*player.login.Uid)};
    EXPECT_EQ(ReadReply<DeleteAccoutResponse>(*Call(player, P::DORV_DelAccount, engine::ToJson(own)).Data).Code, 0);
    // The token is still within its time but its account is gone, so it counts as not logged in.
    EXPECT_EQ(Call(player, P::DORV_GetPlayerData, "{}").Code, static_cast<int>(EnvelopeCode::NotLoggedIn));
    // The name is free again: a different password is taken, and the account is a new one with a
    // new Uid instead of the old one revived.
    const TestPlayer again = Login("dave", "another");
    EXPECT_EQ(again.login.NewFlag, 1);
    EXPECT_NE(again.login.Uid, player.login.Uid);
}

TEST_F(BusinessRoad, SecretsAndTheKeyAreKeptForTheOwnerAlone) {
    for (const char* name : {"sign.key", "sdk-affixes", "key.pem"}) {
        struct stat info {};
        ASSERT_EQ(::stat((data_.Path() / name).c_str(), &info), 0) << name;
        // The mask drops the file type and keeps the permission bits; 0600 lets the owner read and
        // write and gives nobody else anything.
        EXPECT_EQ(info.st_mode & 0777, 0600) << name;
    }
    EXPECT_EQ(server_->SignKey().size(), 17u);
    std::ifstream kept(data_.Path() / "sign.key");
    std::string key;
    std::getline(kept, key);
    EXPECT_EQ(key, server_->SignKey());
    // Nothing in the store is a password or a token in the clear.
    const TestPlayer player = Login("erin", "clear-password");
    // SQLite in write-ahead mode puts fresh commits into the -wal file first, so the login just
    // made is looked for there and not in the main database file.
    std::ifstream store(data_.Path() / "server.sqlite-wal", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("clear-password"), std::string::npos);
    EXPECT_EQ(bytes.find(player.token), std::string::npos);
}

TEST_F(BusinessRoad, ThePlatformLoginDerivesThePasswordTheLobbyChecks) {
    SDKLoginRequest request;
    request.SDKUid = "platform-user-9";
    request.SDKToken = MakeSdkToken("platform-user-9", server_->SignKey());
    const auto first = ReadReply<SDKLoginResponse>(client_->Post("/Login/SDKLogin", engine::ToJson(request)).body);
    ASSERT_EQ(first.Code, 0) << first.Msg;
    EXPECT_EQ(first.NewFlag, 1);
    // The same request once more finds the account made by the first one.
    EXPECT_EQ(ReadReply<SDKLoginResponse>(client_->Post("/Login/SDKLogin", engine::ToJson(request)).body).Uid,
              first.Uid);
    request.SDKToken = "forged";
    EXPECT_EQ(ReadReply<SDKLoginResponse>(client_->Post("/Login/SDKLogin", engine::ToJson(request)).body).Code, 1055);
    // A plain account cannot take the name under which platform accounts are kept.
    EXPECT_EQ(Login("sdk:platform-user-9").login.Code, 1018);
    // The affix is split in the middle and the user id put between the halves: "abcd" around "u"
    // gives "ab" + "u" + "cd", which is then hashed.
    EXPECT_EQ(SdkPassword("u", "abcd"), Md5Hex("abucd"));
}

TEST_F(BusinessRoad, NamesThatWouldBreakTheRecordTextsAreRefused) {
    const TestPlayer player = Login("frank");
    // The first three names each hold one separator character; the last is empty.
    for (const char* name : {"a|b", "a,b", "a*b", ""}) {
        SCOPED_TRACE(name);
        const auto reply = Call(player, P::DORV_ChangeNickName, engine::ToJson(ChangeNickNameRequest{name}));
        EXPECT_NE(ReadReply<ChangeNickNameResponse>(*reply.Data).Code, 0);
    }
    const auto same =
        Call(player, P::DORV_ChangeNickName, engine::ToJson(ChangeNickNameRequest{player.login.RoleName}));
    EXPECT_EQ(ReadReply<ChangeNickNameResponse>(*same.Data).Code, 3);
    // None of the refused names above counted as a rename, since two still go through here before
    // the limit answers 4.
    Operation<ChangeNickNameResponse>(player, P::DORV_ChangeNickName, ChangeNickNameRequest{"One"});
    Operation<ChangeNickNameResponse>(player, P::DORV_ChangeNickName, ChangeNickNameRequest{"Two"});
    const auto third = Call(player, P::DORV_ChangeNickName, engine::ToJson(ChangeNickNameRequest{"Three"}));
    EXPECT_EQ(ReadReply<ChangeNickNameResponse>(*third.Data).Code, 4) << "two renames are allowed";
}

TEST_F(BusinessRoad, AvatarsAreBoughtWithGoldAndWornOnlyWhenOwned) {
    const TestPlayer player = Login("grace");
    struct Case {
        BuyAvatarInfoRequest request;
        std::int32_t code;
    };
    // The order matters, since each purchase changes what the next case meets. The first number
    // picks the kind, 1 for avatars and 2 for boxes. Box 11 is bought in the fourth case, so the
    // same request answers 3 in the last one, while avatars 3 and 99 are not for sale and answer
    // 4.
    for (const Case& c :
         {Case{{1, 1}, 3}, Case{{1, 3}, 4}, Case{{1, 99}, 4}, Case{{2, 11}, 0}, Case{{1, 2}, 0}, Case{{2, 11}, 3}}) {
        const auto reply = Call(player, P::DORV_BuyAvatarInfo, engine::ToJson(c.request));
        EXPECT_EQ(ReadReply<BuyAvatarInfoResponse>(*reply.Data).Code, c.code) << c.request.BuyAvatarId;
    }
    // 100 gold less 20 and 80: nothing left for a third.
    const auto state = ReadReply<GetPlayerDataResponse>(StateOf(player));
    // Item 1 is the gold. The zero also shows that the four refused purchases cost nothing.
    EXPECT_EQ(ReadRecordMember<ItemDatas>(state.ItemData)->ItemDataDic.at(1).ItemCount, 0);
    EXPECT_EQ(ReadReply<ChangeAvatarInfoResponse>(
                  *Call(player, P::DORV_ChangeAvatarInfo, R"({"AvatarId":1,"AvatarBoxId":10})").Data)
                  .Code,
              3);
    // An avatar that is not owned answers 4, and below a box that is not owned answers 5, so the
    // client can tell which half was refused.
    EXPECT_EQ(ReadReply<ChangeAvatarInfoResponse>(
                  *Call(player, P::DORV_ChangeAvatarInfo, R"({"AvatarId":3,"AvatarBoxId":10})").Data)
                  .Code,
              4);
    EXPECT_EQ(ReadReply<ChangeAvatarInfoResponse>(
                  *Call(player, P::DORV_ChangeAvatarInfo, R"({"AvatarId":1,"AvatarBoxId":12})").Data)
                  .Code,
              5);
    // Avatar 2 and box 11 are the two bought above.
    const auto worn = Operation<ChangeAvatarInfoResponse>(player, P::DORV_ChangeAvatarInfo,
                                                          ChangeAvatarInfoRequest{.AvatarId = 2, .AvatarBoxId = 11});
    EXPECT_EQ(ReadRecordMember<RoleData>(worn.RoleData)->CurAvatarBox, 11);
}

TEST_F(BusinessRoad, TheClockGivesTheDayAndWeekAndANewDayCountsALogin) {
    const TestPlayer player = Login("heidi");
    const auto sync = Operation<TimeServerSyncResponse>(player, P::DORV_TimeServerSync, TimeServerSyncRequest{1});
    // Days are cut at midnight UTC, so the start of a day is a whole multiple of 86400.
    EXPECT_EQ(sync.TodayZeroTime % 86400, 0);
    EXPECT_EQ(sync.TomorrowZeroTime - sync.TodayZeroTime, 86400);
    EXPECT_LE(sync.TodayZeroTime, sync.PresentTime);
    EXPECT_LT(sync.PresentTime, sync.TomorrowZeroTime);
    // 1970-01-05 was a Monday.
    EXPECT_EQ((sync.WeekZeroTime - 4 * 86400) % (7 * 86400), 0);
    EXPECT_LT(sync.TodayZeroTime - sync.WeekZeroTime, 7 * 86400);

    // Read before the clock moves, as the baseline for both counters.
    const auto today = ReadRecordMember<RoleData>(ReadReply<GetPlayerDataResponse>(StateOf(player)).RoleData);
    ASSERT_TRUE(today);
    MoveClock(86400);
    // A day outlives the login token.
    const auto tomorrow =
        ReadRecordMember<RoleData>(ReadReply<GetPlayerDataResponse>(StateOf(Login("heidi"))).RoleData);
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(tomorrow->PlayDays, today->PlayDays + 1);
    EXPECT_EQ(tomorrow->LoginCount, today->LoginCount + 1);
}

TEST_F(BusinessRoad, ThePaymentCheckFollowsTheMinorsLimits) {
    const TestPlayer player = Login("ivan");
    struct Case {
        const char* data;
        std::int32_t code;
    };
    // The limits themselves still pass: 50 at age 12 and 100 at age 17 answer 0, while 50.5 and
    // 101 answer 3 and 5. At age 7 even 6 is refused, and at 30 an amount of 648 passes. One
    // player sends them all, and the 50 accepted earlier does not count against the later 100.
    for (const Case& c : {Case{R"({"Amount":6.0,"Age":7})", 2}, Case{R"({"Amount":50.0,"Age":12})", 0},
                          Case{R"({"Amount":50.5,"Age":12})", 3}, Case{R"({"Amount":100.0,"Age":17})", 0},
                          Case{R"({"Amount":101.0,"Age":17})", 5}, Case{R"({"Amount":648.0,"Age":30})", 0}}) {
        EXPECT_EQ(ReadReply<BaseMsgBodyResponse>(*Call(player, P::DORV_ReportPay, c.data).Data).Code, c.code) << c.data;
    }
}

}  // namespace
}  // namespace standin::testing
