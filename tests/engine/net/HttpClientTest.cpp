/*
 * Sends HTTP requests through the client to a TLS server that the test starts, and checks the
 * response handed to the callback. Callbacks run when the main-thread queue is drained, so a test
 * starts a request, then drains until an answer has been stored or a limit has passed. The
 * fixture's helpers share that one stored answer. A test with several requests has to reset it
 * before each, since otherwise the wait would return at once with the previous response.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/DrainUntil.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"
#include "support/TestTlsServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// One client against one server, and the single answer a test waits for.
struct HttpFixture : ::testing::Test {
    testing::TestTlsServer server;
    std::optional<HttpResponse> answer;
    std::thread::id answeredOn;

    // The callback writes into the fixture, so the fixture has to outlive the client that holds
    // it. Clients are locals of the test bodies and are gone before the fixture is.
    HttpClient::Callback Keep() {
        return [this](const HttpResponse& response) {
            answer = response;
            answeredOn = std::this_thread::get_id();
        };
    }
    // On a timeout this records a failure but still returns a response with an error text, so the
    // caller's checks can go on without reading an empty optional.
    HttpResponse Wait(std::chrono::milliseconds limit = 5s) {
        EXPECT_TRUE(testing::DrainUntil([&] { return answer.has_value(); }, limit));
        return answer.value_or(HttpResponse{.error = "no answer"});
    }
    HttpOptions Trusting(const std::filesystem::path& caFile) { return {.caFile = caFile}; }
};

TEST_F(HttpFixture, PostsJsonAndDeliversTheAnswerOnTheMainThread) {
    HttpClient client(Trusting(server.CertificateFile()));
    const std::string body = R"({"level":3,"name":"Grüße"})";
    client.Post(server.Url("/echo"), body, {{"Content-Type", "application/json"}, {"X-Test-Id", "7"}}, Keep());
    // Nothing has been drained yet, so the callback cannot have run and the request must still
    // count. After the wait it must have left the count.
    EXPECT_EQ(client.Pending(), 1u);
    HttpResponse response = Wait();
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, body);
    // The lookups use a different letter case from the names that were sent, so header names have
    // to match regardless of case.
    EXPECT_EQ(response.Header("content-type"), "application/json");
    EXPECT_EQ(response.Header("X-Method"), "POST");
    EXPECT_EQ(response.Header("x-test-id"), "7");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpFixture, AnswersStatusesAndErrors) {
    testing::TempFolder folder;
    // The length is given because the constructor without one would stop at the zero after PNG and
    // lose the remaining bytes.
    const std::string bytes("PNG\0\x01\xff data", 12);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // request reads it.
    std::ofstream(folder / "texture.png", std::ios::binary) << bytes;
    struct Case {
        std::string url;
        int status;
        std::string body;
        bool failed;
    };
    // An error status such as 404 is still an answer and leaves the error text empty. Status 0
    // with an error text means that no usable answer came, and a file that can be read counts as
    // 200.
    const std::vector<Case> cases = {
        {server.Url("/status/404"), 404, "status", false},
        {server.Url("/status/503"), 503, "status", false},
        {"https://localhost:" + std::to_string(server.Port()) + "/echo", 200, "", false},
        {"file://" + (folder / "texture.png").string(), 200, bytes, false},
        {"file://" + (folder / "missing.png").string(), 0, "", true},
        {server.Url("/garbage"), 0, "", true},
        {server.Url("/cut"), 0, "", true},
        {"ftp://127.0.0.1/file", 0, "", true},
        {"not a url", 0, "", true},
        {"", 0, "", true},
    };
    HttpClient client(Trusting(server.CertificateFile()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        answer.reset();
        client.Get(c.url, Keep());
        HttpResponse response = Wait();
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(!response.error.empty(), c.failed) << response.error;
    }
}

TEST_F(HttpFixture, RefusesAServerThatTheGivenAuthorityDidNotSign) {
    testing::TempFolder folder;
    std::ofstream(folder / "other.pem") << testing::TestCertificate::Make().certificatePem;
    HttpClient client(Trusting(folder / "other.pem"));
    client.Post(server.Url("/echo"), "secret", {}, Keep());
    HttpResponse response = Wait();
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
}

// The client is given the server's own certificate to trust, which leaves the host name as the
// reason for the refusal.
TEST(HttpClient, RefusesACertificateForAnotherHostName) {
    testing::TestTlsServer server("DNS:elsewhere.test");
    HttpClient client({.caFile = server.CertificateFile()});
    std::optional<HttpResponse> answer;
    client.Get(server.Url("/echo"), [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(testing::DrainUntil([&] { return answer.has_value(); }));
    EXPECT_NE(answer->error, "");
    EXPECT_EQ(answer->body, "");
}

TEST_F(HttpFixture, TimesOutASlowAnswerAndAStalledHandshake) {
    HttpClient client({.caFile = server.CertificateFile(), .connectTimeout = 300ms, .totalTimeout = 300ms});
    for (bool stall : {false, true}) {
        SCOPED_TRACE(stall);
        server.StallConnections(stall);
        answer.reset();
        const auto start = std::chrono::steady_clock::now();
        client.Get(server.Url("/delay/4000"), Keep());
        HttpResponse response = Wait(3s);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_NE(response.error, "");
        EXPECT_EQ(response.status, 0);
    }
}

TEST_F(HttpFixture, CancelledRequestsNeverAnswerAndShutdownDoesNotWait) {
    int answers = 0;
    // The counter is declared outside the client's block, so it can still be checked after the
    // client is gone.
    auto count = [&](const HttpResponse&) { ++answers; };
    {
        HttpClient client(Trusting(server.CertificateFile()));
        HttpClient::RequestId slow = client.Get(server.Url("/delay/300"), count);
        client.Get(server.Url("/echo"), count);
        client.Cancel(slow);
        ASSERT_TRUE(testing::DrainUntil([&] { return answers == 1; }));
        // Draining goes on past the delay the cancelled request asked for, so a callback that was
        // wrongly kept would show up in the count.
        testing::DrainFor(500ms);
        EXPECT_EQ(answers, 1);

        client.Get(server.Url("/delay/300"), count);
        client.Get(server.Url("/echo"), count);
        client.CancelAll();
        EXPECT_EQ(client.Pending(), 0u);
        testing::DrainFor(500ms);
        EXPECT_EQ(answers, 1);

        client.Get(server.Url("/delay/10000"), count);
        client.Get(server.Url("/echo"), count);
        std::this_thread::sleep_for(100ms);  // the echo has likely been answered and waits in the queue
    }
    testing::DrainFor(100ms);
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace engine
