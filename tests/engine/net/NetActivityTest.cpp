/*
 * Follows one slow HTTP request and then one web socket through the count of network work in
 * flight. Waiting for quiet does not run callbacks: an answer leaves the count once it is queued,
 * and reaches its callback at the next drain. Each stage therefore waits, drains and only then
 * looks at the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetActivity.h"
#include "engine/net/WebSocketClient.h"
#include "support/DrainUntil.h"
#include "support/TestTlsServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A driver that waits for quiet and then drains once must find every answer that was in flight.
TEST(NetActivity, ARequestIsInFlightUntilItsAnswerIsQueuedAndAConnectUntilItOpens) {
    testing::TestTlsServer server;
    // The handler spins on this flag in another thread while the test goes on, hence the atomic.
    // It holds the answer back until the test has seen the request in flight.
    std::atomic<bool> release = false;
    server.SetHttpHandler(
        [&](const testing::TestTlsServer::HttpCall&) -> std::optional<testing::TestTlsServer::HttpAnswer> {
            while (!release) std::this_thread::sleep_for(1ms);
            return testing::TestTlsServer::HttpAnswer{200, "{}"};
        });
    HttpClient client({.caFile = server.CertificateFile()});
    std::optional<int> status;
    client.Post(server.Url("/slow"), "{}", {}, [&](const HttpResponse& response) { status = response.status; });
    EXPECT_EQ(NetActivity::InFlight(), 1);
    EXPECT_FALSE(NetActivity::WaitQuiet(100ms)) << "the server has not answered";
    release = true;
    ASSERT_TRUE(NetActivity::WaitQuiet(5s));
    EXPECT_FALSE(status) << "the answer waits for the frame's drain";
    DrainMainThreadQueue();
    EXPECT_EQ(status, 200);

    // A connect counts until it opens; a frame that expects an answer, until the next frame arrives.
    std::vector<std::string> events;
    WebSocketClient socket({.caFile = server.CertificateFile()},
                           {.onOpen = [&] { events.push_back("open"); },
                            .onMessage = [&](const std::string& text) { events.push_back(text); },
                            .onError = {},
                            .onClose = {}});
    ASSERT_TRUE(socket.Connect(server.WebSocketUrl("/ws/echo")));
    ASSERT_TRUE(NetActivity::WaitQuiet(5s));
    DrainMainThreadQueue();
    ASSERT_EQ(events, std::vector<std::string>{"open"});
    // The second argument marks the frame as expecting an answer. The wait for quiet then lasts
    // until the echo is queued, so a single drain is enough to find it.
    ASSERT_TRUE(socket.Send("ping", true));
    ASSERT_TRUE(NetActivity::WaitQuiet(5s));
    DrainMainThreadQueue();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "ping"}));
    socket.Close();
    // Closing takes a round trip, so the count is compared with zero only after the socket has
    // reported that it is closed.
    EXPECT_TRUE(testing::DrainUntil([&] { return socket.State() == WebSocketState::Closed; }));
    EXPECT_EQ(NetActivity::InFlight(), 0);
}

}  // namespace
}  // namespace engine
