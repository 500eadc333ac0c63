/*
 * Feeds lobby frames straight into ServerCore and checks the frames it answers with, without a
 * socket or TLS. The constructor writes the content, starts the core and logs one account in on
 * the business side, whose Uid the frames then carry. Each test keeps one LobbySession across its
 * calls, because whether a frame is accepted depends on whether that session has logged in.
 */
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "shell/net/records/Lobby.h"
#include "standin/server/ServerCore.h"

namespace standin::testing {
namespace {

// The lobby's rules behind its socket: login with the business account, clock, heartbeats and refusals.
class Lobby : public ::testing::Test {
protected:
    // The comma expression writes the content while the first argument is being evaluated, so the
    // tables are on disk before the ServerCore constructor starts. Both folders are declared ahead
    // of the core and therefore exist by then and outlive it.
    Lobby() : core_((WriteTestContent(content_.Path()), data_.Path()), content_.Path()) {
        LoginRequest request;
        request.AccountName = "lobbyist";
        request.Password = "pw";
        login_ =
            ReadReply<LoginResponse>(core_.Serve(Face::Business, "/Login/login", {}, engine::ToJson(request)).body);
    }

    // An empty key selects the server's own signing key, so only a non-empty one can produce a
    // wrongly signed frame.
    std::string Frame(std::int32_t type, std::optional<std::string> body, std::int64_t timestamp,
                      const std::string& key = {}) {
        return engine::ToJson(MakeLobbyMessage(login_.Uid, type, std::move(body),
                                               key.empty() ? core_.Secrets().signKey : key, timestamp));
    }
    std::string LoginFrame(const std::string& password, std::int64_t timestamp = 0) {
        BaseLoginContract login{.LoginModel = 0,
                                .Uid = std::stoll(*login_.Uid),
                                .AccountName = "lobbyist",
                                .Password = password,
                                .AgentID = 0,
                                .LoginIP = ""};
        return Frame(BaseContractType::Login, engine::ToJson(login), timestamp);
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT. With no frame at all
    // it returns a blank contract, so the caller's checks still run without touching an empty
    // vector.
    MessageContract Only(const std::vector<std::string>& frames) {
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? MessageContract{} : ReadReply<MessageContract>(frames.front());
    }

    ScratchFolder data_;
    ScratchFolder content_;
    ServerCore core_;
    LoginResponse login_;
};

TEST_F(Lobby, AcceptsTheAccountPasswordInAFirstFrameWithoutClockAndThenBeats) {
    ServerCore::LobbySession session;
    // Signature and clock are right here, so the missing login is the one reason for the refusal.
    // The same session can still log in afterwards.
    EXPECT_EQ(Only(core_.Lobby(session, Frame(BaseContractType::HeartBeat, std::nullopt, core_.Now()))).ContractType,
              BaseContractType::NotLogin);
    const MessageContract result = Only(core_.Lobby(session, LoginFrame("pw")));
    EXPECT_EQ(result.ContractType, BaseContractType::LoginResult);
    EXPECT_TRUE(IsSignedWith(result, core_.Secrets().signKey));
    const auto accepted = ReadReply<LoginResultContract>(*result.Body);
    EXPECT_EQ(accepted.Result, 1);
    // The two seconds of tolerance cover the time that passes between the reply and this reading
    // of the clock.
    EXPECT_NEAR(accepted.TimeStamp, core_.Now(), 2);

    const MessageContract beat =
        Only(core_.Lobby(session, Frame(BaseContractType::HeartBeat, std::nullopt, core_.Now())));
    EXPECT_EQ(beat.ContractType, BaseContractType::HeartBeat);
    EXPECT_EQ(beat.Body, std::nullopt);
    EXPECT_EQ(beat.PlayerID, login_.Uid);
    // A kick-out sent by the game is no lobby business.
    EXPECT_TRUE(core_.Lobby(session, Frame(BaseContractType::Kickout, std::nullopt, core_.Now())).empty());
}

TEST_F(Lobby, RefusesWrongPasswordsSignaturesAndClocks) {
    ServerCore::LobbySession session;
    // A wrong password is answered with an ordinary login result holding 0, not with an error
    // frame, and the session stays without a player.
    EXPECT_EQ(ReadReply<LoginResultContract>(*Only(core_.Lobby(session, LoginFrame("wrong"))).Body).Result, 0);
    EXPECT_FALSE(session.uid);
    struct Case {
        const char* what;
        std::string frame;
        std::int32_t answer;
    };
    // The stale login is stamped 3600 seconds back and refused, while a login stamped 0 is
    // accepted: 0 counts as no clock, not as a very old one.
    const Case cases[] = {
        {"a frame that is not JSON", "{\"PlayerID\":", BaseContractType::ServerError},
        {"a wrong key", Frame(BaseContractType::HeartBeat, std::nullopt, core_.Now(), "QQQQQQQQQQQQQQQQQ"),
         BaseContractType::SignError},
        {"a stale login", LoginFrame("pw", core_.Now() - 3600), BaseContractType::TimestampError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Only(core_.Lobby(session, c.frame)).ContractType, c.answer) << c.what;
    }
    // The refusals above did not spoil the session, which still accepts the right password.
    ASSERT_EQ(ReadReply<LoginResultContract>(*Only(core_.Lobby(session, LoginFrame("pw"))).Body).Result, 1);
    // Once logged in, a frame without the lobby's clock is refused.
    EXPECT_EQ(Only(core_.Lobby(session, Frame(BaseContractType::HeartBeat, std::nullopt, 0))).ContractType,
              BaseContractType::TimestampError);
}

}  // namespace
}  // namespace standin::testing
