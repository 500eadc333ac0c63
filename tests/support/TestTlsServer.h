#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

/// A loopback HTTPS and WSS server for tests, on a free port of 127.0.0.1 with a certificate made at start.
///
/// HTTP paths: "/echo" answers the request body with its content type, the method in "X-Method" and every
/// "X-Test-…" header; "/delay/MS" answers "late" after MS milliseconds; "/status/N" answers status N; "/garbage"
/// answers bytes that are not HTTP; "/cut" promises 1000 bytes, sends 10 and drops the connection.
/// WebSocket paths: "/ws/echo" echoes text ("close me" makes it close with 4000 "bye"); "/ws/close" closes with
/// 4000 "bye" at once; "/ws/drop" echoes one message and then drops the connection without a close frame; "/ws/own"
/// hands each text frame to the test's WebSocket handler. Other paths refuse the upgrade.
class TestTlsServer {
public:
    /// What a test's own HTTP handler sees of a request, and what it answers.
    struct HttpCall {
        std::string target;
        std::string body;
        /// Empty when the request had no Authorization header.
        std::string authorization;
    };
    struct HttpAnswer {
        int status = 200;
        std::string body;
    };
    /// Answers a request, or nothing to leave it to the paths above. Runs on a connection thread.
    using HttpHandler = std::function<std::optional<HttpAnswer>(const HttpCall&)>;

    /// `certificateNames` are those the certificate is valid for, as in a subject alternative name extension.
    explicit TestTlsServer(const char* certificateNames = "DNS:localhost,IP:127.0.0.1");
    ~TestTlsServer();
    TestTlsServer(const TestTlsServer&) = delete;
    TestTlsServer& operator=(const TestTlsServer&) = delete;

    int Port() const;
    std::string Url(std::string_view path) const;
    std::string WebSocketUrl(std::string_view path) const;
    /// The server's certificate, which is its own authority: the file to trust.
    const std::filesystem::path& CertificateFile() const;
    /// While set, new connections are accepted and then left unanswered, before the TLS handshake.
    void StallConnections(bool stall);
    /// Set before the first request that it should answer.
    void SetHttpHandler(HttpHandler handler);

    /// What a test's WebSocket handler answers to a frame on "/ws/own": frames to send back, then how to go on.
    struct WebSocketAnswer {
        enum class Then { Stay, Close, Drop };
        std::vector<std::string> frames;
        Then then = Then::Stay;
    };
    /// Sees each text frame with the number of its connection (1 for the first); runs on a connection thread.
    using WebSocketHandler = std::function<WebSocketAnswer(int connection, const std::string& frame)>;
    void SetWebSocketHandler(WebSocketHandler handler);
    /// The WebSocket connections accepted on "/ws/own" so far.
    int OwnConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
