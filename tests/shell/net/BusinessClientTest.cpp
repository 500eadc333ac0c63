/*
 * Sends signed business posts and the HTTP helper's two typed posts to a loopback TLS server, and
 * checks the request that arrives and the promise that comes back. The server's handler logs the
 * call and passes it to the answer function the test has set. The test drains until the promise
 * has settled, then reads its value or error text. The signing key is global, so it is set before
 * a test and cleared after it.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/core/Faults.h"
#include "shell/net/HTTPHelper.h"
#include "shell/net/NetSettings.h"
#include "shell/net/SignedPost.h"
#include "shell/net/records/LoginMessages.h"
#include "support/DrainUntil.h"
#include "support/TestTlsServer.h"

namespace {

using engine::testing::TestTlsServer;

// A loopback server whose business path answers as a test says, and that writes down what it was sent.
struct BusinessServerFixture : ::testing::Test {
    TestTlsServer server;
    std::mutex mutex;
    std::vector<TestTlsServer::HttpCall> calls;
    // Data is JSON held as text inside the envelope, hence the escaped quotes. A signed post
    // resolves with that inner text alone.
    std::function<TestTlsServer::HttpAnswer(const TestTlsServer::HttpCall&)> answer = [](const auto&) {
        return TestTlsServer::HttpAnswer{200, R"({"Protocol":3002,"Code":0,"Msg":"","Data":"{\"Code\":0}"})"};
    };
    // Built from the server's address and certificate file, so it must stay declared after the
    // server.
    HTTPHelper http{server.Url(""), server.CertificateFile()};

    void SetUp() override {
        NetSettings::Current().signKey = "ABCDEFGHIJKLMNOPQ";
        server.SetHttpHandler([this](const TestTlsServer::HttpCall& call) -> std::optional<TestTlsServer::HttpAnswer> {
            // These calls are neither logged nor answered by the test, so the counts below leave
            // them out.
            if (call.target.starts_with("/status/")) return std::nullopt;
            // The lock is still held while the answer function runs, so an answer must not take
            // the mutex itself.
            std::lock_guard lock(mutex);
            calls.push_back(call);
            return answer(call);
        });
    }
    void TearDown() override { NetSettings::Current().signKey.clear(); }

    template <class T>
    bool Settle(const engine::Promise<T>& promise) {
        return engine::testing::DrainUntil([&] { return !promise.IsPending(); });
    }
};

TEST_F(BusinessServerFixture, PostsTheExactSignedEnvelopeAndTheBearerToken) {
    // A server clock 1700000000 now: the pair's client time is the local clock.
    const std::optional<ServerClientTime> clock = ServerClientTime::Now(1700000000);
    http.Token = "";
    auto reply = PostSigned(http, SignedRoad{"请求"}, clock, 3002, R"({"SId":1})");
    ASSERT_TRUE(Settle(reply));
    ASSERT_TRUE(reply.IsResolved()) << engine::MessageOf(reply.Error());
    EXPECT_EQ(reply.Value(), R"({"Code":0})");
    std::lock_guard lock(mutex);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, kProcessBusinessPath);
    // Allow for the clock ticking over a second while the request is built.
    const std::string expected =
        R"({"Protocol":3002,"Data":"{\"SId\":1}","Sign":"585e50ef64edfa3f6e730a16f922d504","Timestamp":"1700000000"})";
    // If the second has turned, only the first nine digits of the timestamp are compared, which
    // admits 1700000000 to 1700000009.
    if (calls[0].body != expected) {
        EXPECT_NE(calls[0].body.find("\"Timestamp\":\"170000000"), std::string::npos) << calls[0].body;
    }
    // An empty token still sends the header; HTTP drops the trailing blank of a field value on the way.
    EXPECT_EQ(calls[0].authorization, "Bearer");
}

TEST_F(BusinessServerFixture, EveryFailureRejectsAndNothingStaysPending) {
    struct Case {
        std::string what;
        TestTlsServer::HttpAnswer answer;
        // Empty where only the rejection is checked and not its wording.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"code", {200, R"({"Code":5,"Msg":"x"})"}, "请求3001 数据错误:x"},
        {"status", {404, "gone"}, "Not Found"},
        {"garbage", {200, "<html>not json"}, ""},
        {"wrong kind", {200, R"({"Code":"five"})"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer refers to the current case by reference, so the reply has to settle before
        // the loop moves on.
        answer = [&](const auto&) { return c.answer; };
        auto reply = PostSigned(http, SignedRoad{"请求"}, ServerClientTime::Now(1), 3001, "null");
        ASSERT_TRUE(Settle(reply));
        ASSERT_TRUE(reply.IsRejected());
        if (!c.message.empty()) {
            EXPECT_EQ(engine::MessageOf(reply.Error()), c.message);
        }
        reply.Catch([](const std::string&) {});
    }

    // No clock pair, or no key: nothing is sent.
    const std::size_t sent = calls.size();
    auto early = PostSigned(http, SignedRoad{"请求"}, std::nullopt, 3001, "null");
    // The first post above still had a good key, so its only obstacle is the absent clock pair.
    // The key is shortened just for the second, which does have a pair.
    NetSettings::Current().signKey = "short";
    auto keyless = PostSigned(http, SignedRoad{"请求"}, ServerClientTime::Now(1), 3001, "null");
    // Nothing is drained before these checks, so both promises must be rejected by the time the
    // calls return.
    EXPECT_TRUE(early.IsRejected());
    EXPECT_TRUE(keyless.IsRejected());
    EXPECT_EQ(calls.size(), sent);
    early.Catch([](const std::string&) {});
    keyless.Catch([](const std::string&) {});
}

TEST_F(BusinessServerFixture, ARefusedConnectionRejectsWithTheAddress) {
    int closedPort = 0;
    {
        // The server takes a port and gives it up at the end of this scope, leaving a port number
        // on which it no longer listens.
        TestTlsServer gone;
        closedPort = gone.Port();
    }
    HTTPHelper refused("https://127.0.0.1:" + std::to_string(closedPort), server.CertificateFile());
    auto reply = refused.HTTPPost<IFrontInfoResponse>("/FrontInfo/GetInfo", std::string());
    ASSERT_TRUE(Settle(reply));
    ASSERT_TRUE(reply.IsRejected());
    // The text holds the full address, host and path joined, and nothing follows the colon for a
    // refused connection.
    EXPECT_EQ(engine::MessageOf(reply.Error()),
              "Url=https://127.0.0.1:" + std::to_string(closedPort) + "/FrontInfo/GetInfo OnError:");
    reply.Catch([](const std::string&) {});
}

TEST_F(BusinessServerFixture, TheSecondRouteResolvesReadsTheReplyAndRejectsEveryFailure) {
    http.Token = "tok";
    answer = [](const TestTlsServer::HttpCall& call) {
        if (call.target == "/missing") return TestTlsServer::HttpAnswer{404, "gone"};
        if (call.target == "/garbage") return TestTlsServer::HttpAnswer{200, "not json"};
        return TestTlsServer::HttpAnswer{200, R"({"Code":0,"Msg":"ok"})"};
    };
    auto ok = http.HTTPPost2<BaseMsgBodyResponse>("/ok", RefreshTokenRequest{"r1"});
    ASSERT_TRUE(Settle(ok));
    ASSERT_TRUE(ok.IsResolved()) << engine::MessageOf(ok.Error());
    EXPECT_EQ(ok.Value().Msg, "ok");
    {
        // The scope releases the lock before the next posts. The server's handler needs the same
        // mutex, so holding it would block their answers.
        std::lock_guard lock(mutex);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].body, engine::ToJson(RefreshTokenRequest{"r1"}));
        EXPECT_EQ(calls[0].authorization, "Bearer tok");
    }

    // Both requests are under way together, so each reply must reach its own promise.
    auto missing = http.HTTPPost2<BaseMsgBodyResponse>("/missing", RefreshTokenRequest{"r1"});
    auto garbage = http.HTTPPost2<BaseMsgBodyResponse>("/garbage", RefreshTokenRequest{"r1"});
    ASSERT_TRUE(Settle(missing));
    ASSERT_TRUE(Settle(garbage));
    ASSERT_TRUE(missing.IsRejected());
    // This route puts the status number before the reason, while the signed post rejects a 404
    // with the reason alone.
    EXPECT_EQ(engine::MessageOf(missing.Error()), "404 Not Found");
    EXPECT_TRUE(garbage.IsRejected());

    int closedPort = 0;
    {
        TestTlsServer gone;
        closedPort = gone.Port();
    }
    HTTPHelper refused("https://127.0.0.1:" + std::to_string(closedPort), server.CertificateFile());
    auto lost = refused.HTTPPost2<BaseMsgBodyResponse>("/ok", RefreshTokenRequest{"r1"});
    ASSERT_TRUE(Settle(lost));
    ASSERT_TRUE(lost.IsRejected());
    // The wording of a transport error is left open here; it just has to be present.
    EXPECT_FALSE(engine::MessageOf(lost.Error()).empty());
    for (auto* failed : {&missing, &garbage, &lost}) failed->Catch([](const std::string&) {});
}

}  // namespace
