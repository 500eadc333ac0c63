#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::testing {

/// A loopback HTTPS and WSS server for tests, on a free port of 127.0.0.1 with a certificate made at start.
///
/// HTTP paths: "/echo" answers the request body with its content type, the method in "X-Method" and every
/// "X-Test-…" header; "/delay/MS" answers "late" after MS milliseconds; "/status/N" answers status N; "/garbage"
/// answers bytes that are not HTTP; "/cut" promises 1000 bytes, sends 10 and drops the connection.
/// WebSocket paths: "/ws/echo" echoes text ("close me" makes it close with 4000 "bye"); "/ws/close" closes with
/// 4000 "bye" at once; "/ws/drop" echoes one message and then drops the connection without a close frame. Other paths
/// refuse the upgrade.
class TestTlsServer {
public:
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
