/*
 * Runs the lobby socket client against a loopback WebSocket server through login, heartbeat,
 * refusal and drop. The server's handler parses each frame, logs it with its connection number and
 * answers logins with the result the test has chosen. The client is one shared instance, so tests
 * wait on the logged frames and on its clock pair and socket state. Running the world moves the
 * heartbeat timer, while draining lets network traffic through.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "framework/timer/TimerMgr.h"
#include "shell/net/NetFixture.h"

namespace tandu::testing {
namespace {

using engine::testing::TestTlsServer;
using Then = TestTlsServer::WebSocketAnswer::Then;

// Seconds the lobby's clock is ahead of the local one. A beat stamped 1700000050 instead of
// 1700000000 thus shows that the client took its time from the login reply.
constexpr std::int64_t kLobbyAhead = 50;

/// A lobby on the loopback server that writes down every frame and answers logins as `loginResult` says.
class LobbyTest : public NetFixture {
protected:
    LobbyTest() {
        MemberApiCnt& member = Member();
        member.Data.Uid = "42";
        member.Data.AccountName = "sdk-user";
        member.Data.pwd = "secret";
        server.SetWebSocketHandler([this](int connection, const std::string& text) {
            const auto frame = engine::FromJson<MessageContract>(text);
            std::lock_guard lock(mutex);
            frames.push_back({connection, frame});
            TestTlsServer::WebSocketAnswer reply;
            if (frame.ContractType != BaseContractType::Login) return reply;
            // Called with the mutex held, so a test's loginResult must not call Frames().
            const int result = loginResult(connection);
            const LoginResultContract body{.Result = result, .TimeStamp = kNow + kLobbyAhead};
            reply.frames.push_back(
                engine::ToJson(MakeLobbyMessage("42", BaseContractType::LoginResult, body, kKey, 0)));
            // The login result is sent along with the drop, so this tests losing a connection
            // after a good login, not a refusal.
            if (dropAfterLogin == connection) reply.then = Then::Drop;
            return reply;
        });
        LobbyWSCnt::server_Url = server.WebSocketUrl("/ws/own");
    }

    struct Frame {
        int connection;
        MessageContract message;
    };
    // Returns a copy, so a test can look through the frames while the server goes on logging.
    std::vector<Frame> Frames() {
        std::lock_guard lock(mutex);
        return frames;
    }
    bool WaitForFrames(std::size_t count) {
        return engine::testing::DrainUntil([&] { return Frames().size() >= count; });
    }
    bool Accepted() {
        return engine::testing::DrainUntil([] { return LobbyWSCnt::Inst().lobbyserver_s_cTime.has_value(); });
    }

    std::vector<Frame> frames;
    std::function<int(int connection)> loginResult = [](int) { return 1; };
    // Number of the connection to drop after its login. The tests count connections from 1, so 0
    // drops none.
    int dropAfterLogin = 0;
};

TEST_F(LobbyTest, LogsInSignedAtTimeZeroThenBeatsEveryTwentySecondsOfGameTime) {
    LobbyWSCnt::Inst().Connect();
    ASSERT_TRUE(WaitForFrames(1));
    const MessageContract login = Frames()[0].message;
    EXPECT_EQ(login.ContractType, BaseContractType::Login);
    EXPECT_EQ(login.TimeStamp, 0);
    EXPECT_EQ(login.PlayerID, "42");
    const std::string body = R"({"LoginModel":0,"Uid":42,"AccountName":"sdk-user","Password":"secret","AgentID":0,)"
                             R"("LoginIP":""})";
    EXPECT_EQ(login.Body, body);
    // The signed text is the contract type, the MD5 of the body, the key and the time stamp,
    // joined without separators.
    EXPECT_EQ(login.Sign, Md5Hex("1" + Md5Hex(body) + kKey + "0"));

    ASSERT_TRUE(Accepted());
    world.RunSeconds(19.5);
    // Gives a beat sent too early time to arrive; without it the count could be read before the
    // frame is logged.
    engine::testing::DrainFor(std::chrono::milliseconds(100));
    EXPECT_EQ(Frames().size(), 1u) << "no beat before twenty seconds";
    // 19.5 s plus 0.6 s passes the twenty-second mark, and the next 20 s pass the fortieth.
    world.RunSeconds(0.6);
    ASSERT_TRUE(WaitForFrames(2));
    const MessageContract beat = Frames()[1].message;
    EXPECT_EQ(beat.ContractType, BaseContractType::HeartBeat);
    EXPECT_EQ(beat.Body, std::nullopt);
    EXPECT_EQ(beat.TimeStamp, kNow + kLobbyAhead);
    // A beat has no body, so nothing stands between type and key, not even the hash of an empty
    // text.
    EXPECT_EQ(beat.Sign, Md5Hex("201" + std::string() + kKey + std::to_string(kNow + kLobbyAhead)));
    world.RunSeconds(20);
    EXPECT_TRUE(WaitForFrames(3));
}

// A refused login and a connection that drops both end in a new connection that logs in again, with no beat from
// the old one in between.
TEST_F(LobbyTest, ARefusedLoginAndADropBothConnectAgain) {
    for (const char* what : {"refused", "dropped"}) {
        SCOPED_TRACE(what);
        const bool refused = std::string(what) == "refused";
        // The server goes on numbering across both rounds, so the expected number is taken from
        // its count so far.
        const int first = server.OwnConnections() + 1;
        loginResult = [first, refused](int connection) { return refused && connection == first ? 0 : 1; };
        dropAfterLogin = refused ? 0 : first;
        {
            std::lock_guard lock(mutex);
            frames.clear();
        }
        // Disposing and releasing the old instance keeps the first round's client out of the
        // second round.
        LobbyWSCnt::Inst().Dispose();
        LobbyWSCnt::Release();
        LobbyWSCnt::Inst().Connect();
        ASSERT_TRUE(WaitForFrames(2));
        const auto seen = Frames();
        EXPECT_EQ(seen[0].connection, first);
        EXPECT_EQ(seen[1].connection, first + 1);
        EXPECT_EQ(seen[1].message.ContractType, BaseContractType::Login);
        ASSERT_TRUE(engine::testing::DrainUntil(
            [] { return LobbyWSCnt::Inst().SocketState() == engine::WebSocketState::Open; }));
        LobbyWSCnt::Inst().DisConnet();
        // Waiting for the close keeps this connection from running on into the next round.
        ASSERT_TRUE(engine::testing::DrainUntil(
            [] { return LobbyWSCnt::Inst().SocketState() == engine::WebSocketState::Closed; }));
    }
}

TEST(LobbyRetryTip, RunsTheRetryOnceAndToleratesNone) {
    int runs = 0;
    LobbyWSCnt::OpenRetryTip([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_NO_THROW(LobbyWSCnt::OpenRetryTip(nullptr));
}

}  // namespace
}  // namespace tandu::testing
