#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Where a WebSocket connection stands, as the main thread has been told.
enum class WebSocketState { Closed, Connecting, Open, Closing };

/// How a WebSocket client connects. The server certificate is always verified, peer and host name both.
struct WebSocketOptions {
    /// The authorities to trust, in PEM; when empty, those of the system.
    std::filesystem::path caFile;
    /// For resolving, connecting and both handshakes together.
    std::chrono::milliseconds connectTimeout{10'000};
    /// How long a closing handshake may take before the connection is simply dropped.
    std::chrono::milliseconds closeTimeout{2'000};
    /// The least time between the starts of two connects of one client, so that a caller that reconnects whenever a
    /// connection ends does not spin against a server that is down or drops it at once. The first connect never
    /// waits.
    std::chrono::milliseconds connectSpacing{1'000};
};

/// What a WebSocket connection reports. Each runs on the main thread at the frame's drain.
struct WebSocketEvents {
    std::function<void()> onOpen;
    std::function<void(const std::string& text)> onMessage;
    /// A connect that failed, or a connection that broke; a close event always follows.
    std::function<void(const std::string& error)> onError;
    /// The end of a connection, also of one that never opened. 1006 means it ended without a closing handshake.
    std::function<void(int code, const std::string& reason)> onClose;
};

/// One WebSocket connection over TLS (wss://host:port/path) with text frames, run on its own io thread.
/// It is used from the main thread; after a close event it may connect again.
class WebSocketClient {
public:
    static constexpr int kNormalClose = 1000;
    static constexpr int kAbnormalClose = 1006;

    WebSocketClient(WebSocketOptions options, WebSocketEvents events);
    /// Drops the connection at once; no event is delivered afterwards.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    /// How many events the network's thread has posted to the main thread so far, over all clients: a driver that
    /// closes a server waits for the count to move before it runs the frame that should hear the close.
    static std::uint64_t EventsPosted();

    /// Starts connecting. False, with nothing started, unless the client is closed.
    bool Connect(const std::string& url);
    /// Queues a text frame. False, with a warning, unless the connection is open. A frame that `awaitsAnswer`
    /// counts as an exchange in flight (NetActivity) until the next frame arrives or the connection ends.
    bool Send(std::string text, bool awaitsAnswer = false);
    /// Starts the closing handshake, or abandons a connect; the close event follows.
    void Close(int code = kNormalClose, std::string reason = {});
    WebSocketState State() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
