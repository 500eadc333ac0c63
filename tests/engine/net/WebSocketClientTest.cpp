/*
 * Drives a web socket client against a TLS server and compares the exact sequence of events it
 * reports. The handlers append short texts to one list, and the helpers drain the main-thread
 * queue until that list is long enough or ends with a close. Because the list is shared by all
 * attempts in a test, it has to be cleared before the next connect, or an old close would end the
 * wait early. An attempt that fails is expected to report an error and then a close with code
 * 1006.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include "engine/net/WebSocketClient.h"
#include "support/DrainUntil.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"
#include "support/TestTlsServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A server, and a client whose events are written down in the order they arrive.
struct WebSocketFixture : ::testing::Test {
    testing::TestTlsServer server;
    std::vector<std::string> events;
    // The error text is kept apart from the event list, which notes just "error", so the lists can
    // be compared exactly whatever the wording is.
    std::string lastError;
    std::thread::id eventThread;

    // The handlers capture the fixture, so a client must not outlive it. The tests hold their
    // clients in local variables, which end first.
    std::unique_ptr<WebSocketClient> MakeClient(WebSocketOptions options) {
        WebSocketEvents handlers{
            .onOpen = [this] { Note("open"); },
            .onMessage = [this](const std::string& text) { Note("message " + text); },
            .onError =
                [this](const std::string& error) {
                    lastError = error;
                    Note("error");
                },
            .onClose = [this](int code, const std::string& reason) { Note(fmt::format("close {} {}", code, reason)); },
        };
        return std::make_unique<WebSocketClient>(std::move(options), std::move(handlers));
    }
    std::unique_ptr<WebSocketClient> MakeClient() { return MakeClient({.caFile = server.CertificateFile()}); }
    void Note(std::string event) {
        events.push_back(std::move(event));
        eventThread = std::this_thread::get_id();
    }
    // Counts everything in the list, not just what is new, and accepts more than was asked for
    // because one drain may deliver several events.
    bool WaitFor(std::size_t count, std::chrono::milliseconds limit = 5s) {
        return testing::DrainUntil([&] { return events.size() >= count; }, limit);
    }
    // Looks at the last event alone. An echoed text cannot be mistaken for a close, since it is
    // noted with "message " in front.
    bool Closed() const { return !events.empty() && events.back().starts_with("close"); }
    bool WaitClosed(std::chrono::milliseconds limit = 5s) {
        return testing::DrainUntil([&] { return Closed(); }, limit);
    }
};

TEST_F(WebSocketFixture, EchoesTextClosesAndConnectsAgain) {
    auto client = MakeClient();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        events.clear();
        // Sending is refused in both rounds: before the first connect, and after the first
        // connection has closed.
        EXPECT_FALSE(client->Send("too early"));
        // The second round goes by name, which the certificate also holds.
        const std::string url = round == 0 ? server.WebSocketUrl("/ws/echo")
                                           : "wss://localhost:" + std::to_string(server.Port()) + "/ws/echo";
        ASSERT_TRUE(client->Connect(url));
        EXPECT_EQ(client->State(), WebSocketState::Connecting);
        // A second connect is refused while one is under way, and must not disturb it: the list
        // still begins with a single open.
        EXPECT_FALSE(client->Connect(server.WebSocketUrl("/ws/echo")));
        ASSERT_TRUE(WaitFor(1)) << lastError;
        EXPECT_EQ(client->State(), WebSocketState::Open);
        EXPECT_EQ(eventThread, std::this_thread::get_id());
        EXPECT_TRUE(client->Send("hello"));
        EXPECT_TRUE(client->Send("{\"grüße\":\"日本\"}"));
        // Three events: the open and the two echoes.
        ASSERT_TRUE(WaitFor(3));
        client->Close(WebSocketClient::kNormalClose, "done");
        // Close only begins the closing exchange. The state stays at Closing until the server's
        // reply has been delivered by a drain.
        EXPECT_EQ(client->State(), WebSocketState::Closing);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(client->State(), WebSocketState::Closed);
        // The close event carries the server's answer, which here repeats the code without a reason.
        EXPECT_EQ(events,
                  (std::vector<std::string>{"open", "message hello", "message {\"grüße\":\"日本\"}", "close 1000 "}));
    }
}

// One client goes through three endings: the server closes at once, closes when asked by a
// message, and drops the connection. The first two pass on the server's code and reason without an
// error. The drop has no close frame to report, so it gives an error and then 1006 with an empty
// reason.
TEST_F(WebSocketFixture, ReportsTheServersCloseAndADroppedConnection) {
    auto client = MakeClient();
    client->Connect(server.WebSocketUrl("/ws/close"));
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close 4000 bye"}));

    events.clear();
    client->Connect(server.WebSocketUrl("/ws/echo"));
    ASSERT_TRUE(WaitFor(1));
    client->Send("close me");
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close 4000 bye"}));

    events.clear();
    client->Connect(server.WebSocketUrl("/ws/drop"));
    ASSERT_TRUE(WaitFor(1));
    client->Send("last words");
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "message last words", "error", "close 1006 "}));
}

// Whether the fault lies in the address, the authority file, the certificate or the server's
// reply, the outcome takes the same path: Connect returns true, and the failure arrives later as
// an error followed by a close. Callers thus need just one place to handle it.
TEST_F(WebSocketFixture, FailedConnectsReportPromptly) {
    testing::TempFolder folder;
    std::ofstream(folder / "other.pem") << testing::TestCertificate::Make().certificatePem;
    testing::TestTlsServer elsewhere("DNS:elsewhere.test");
    int closedPort = 0;
    {
        // This server is started only to learn a port number. Once it is destroyed at the end of
        // the block, a connect to that port finds nobody listening.
        testing::TestTlsServer gone;
        closedPort = gone.Port();
    }
    struct Case {
        std::string what;
        std::filesystem::path caFile;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"closed port", server.CertificateFile(), "wss://127.0.0.1:" + std::to_string(closedPort) + "/ws/echo"},
        {"wrong authority", folder / "other.pem", server.WebSocketUrl("/ws/echo")},
        {"another host's certificate", elsewhere.CertificateFile(), elsewhere.WebSocketUrl("/ws/echo")},
        {"missing authority file", folder / "missing.pem", server.WebSocketUrl("/ws/echo")},
        {"plain scheme", server.CertificateFile(), "ws://127.0.0.1:1/"},
        {"no host", server.CertificateFile(), "wss:///path"},
        {"bad port", server.CertificateFile(), "wss://127.0.0.1:port/"},
        {"unknown path", server.CertificateFile(), server.WebSocketUrl("/nothing/here")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto client = MakeClient({.caFile = c.caFile});
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(client->Connect(c.url));
        ASSERT_TRUE(WaitClosed(2s));
        // The bound is tighter than the two seconds of the wait, so a failure that arrives late is
        // told apart from one that does not arrive at all.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(events, (std::vector<std::string>{"error", "close 1006 "}));
        EXPECT_EQ(client->State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketFixture, SpacesConnectsSoThatReconnectingAtOnceDoesNotSpin) {
    int closedPort = 0;
    {
        testing::TestTlsServer gone;
        closedPort = gone.Port();
    }
    const std::string url = "wss://127.0.0.1:" + std::to_string(closedPort) + "/ws/echo";
    auto client = MakeClient({.caFile = server.CertificateFile(), .connectSpacing = 200ms});
    const auto start = std::chrono::steady_clock::now();
    int closes = 0;
    client->Connect(url);
    // Reconnects the moment each attempt ends, as the lobby does.
    ASSERT_TRUE(testing::DrainUntil(
        [&] {
            if (!Closed()) return false;
            // The old close has to go before the next attempt, or the next poll would count it a
            // second time.
            events.clear();
            if (++closes == 4) return true;
            client->Connect(url);
            return false;
        },
        3s));
    // The first attempt starts at once and the other three are held back, so with 200 ms of
    // spacing they start no earlier than 200, 400 and 600 ms. The fourth close cannot come before
    // that.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms) << "three waits of the spacing";
}

// The stalled server lets no connect finish, so the first attempt can end only by its own time
// limit and the second only by the call to Close.
TEST_F(WebSocketFixture, TimesOutAStalledConnectAndAbandonsOneOnClose) {
    server.StallConnections(true);
    auto client = MakeClient({.caFile = server.CertificateFile(), .connectTimeout = 300ms});
    const auto start = std::chrono::steady_clock::now();
    client->Connect(server.WebSocketUrl("/ws/echo"));
    ASSERT_TRUE(WaitClosed(3s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(events, (std::vector<std::string>{"error", "close 1006 "}));
    EXPECT_EQ(lastError, "connect timed out");

    events.clear();
    client->Connect(server.WebSocketUrl("/ws/echo"));
    // No drain lies between the connect and this call. Giving up on purpose is not an error, and
    // with no reply from the server the close event carries the caller's own code and reason.
    client->Close(WebSocketClient::kNormalClose, "never mind");
    ASSERT_TRUE(WaitClosed(1s));
    EXPECT_EQ(events, (std::vector<std::string>{"close 1000 never mind"}));
}

TEST_F(WebSocketFixture, ShutsDownWithoutWaitingOrLateEvents) {
    for (bool stalled : {false, true}) {
        SCOPED_TRACE(stalled);
        server.StallConnections(stalled);
        events.clear();
        auto client = MakeClient();
        client->Connect(server.WebSocketUrl("/ws/echo"));
        if (!stalled) {
            ASSERT_TRUE(WaitFor(1));
            client->Send("unanswered");
        }
        const auto start = std::chrono::steady_clock::now();
        // Destroying the client must neither wait for the server nor leave events behind in the
        // queue, both with an open connection and with a connect that hangs.
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        // Taken after the destructor, so the comparison below covers what a later drain would
        // still deliver.
        const std::size_t seen = events.size();
        testing::DrainFor(200ms);
        EXPECT_EQ(events.size(), seen);
    }
}

}  // namespace
}  // namespace engine
