/*
 * Runs a small HTTPS and WebSocket server on the loopback address, whose paths act out both good
 * answers and network failures. A listener thread accepts connections and gives each its own
 * thread, which does the TLS handshake, reads one request and passes it to the HTTP or the
 * WebSocket side. The calls on sockets are synchronous. One mutex guards the handlers, the stop
 * flag and the lists of threads and sockets, and the destructor uses these lists to wake and join
 * every thread.
 */
#include "support/TestTlsServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestCertificate.h"

namespace engine::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<tcp::socket>;

constexpr auto kAcceptPause = std::chrono::milliseconds(5);
// WebSocket codes from 4000 to 4999 are left to applications, so a client can tell this close from
// one made by the protocol.
constexpr std::uint16_t kServerCloseCode = 4000;
constexpr const char* kServerCloseReason = "bye";
constexpr std::string_view kCloseRequest = "close me";
constexpr std::string_view kGarbage = "this is not HTTP at all\r\n\r\n";
// The header promises 1000 bytes but only 10 follow before the connection drops, so a client must
// notice the cut body.
constexpr std::string_view kCutAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789";

// Drops the TCP connection without a TLS goodbye, as a lost network does.
void Drop(TlsStream& stream) {
    beast::error_code ignored;
    stream.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
}

}  // namespace

// State shared by the listener, the connection threads and the test's thread. The two atomics are
// used without the lock; the fields from `stopping` on, and both handlers, are used under `mutex`
// while threads run.
struct TestTlsServer::Impl {
    TempFolder folder;
    std::filesystem::path certificateFile = folder / "cert.pem";
    // Its run() is not called: it only backs the sockets. It stands before the acceptor, which is
    // built from it.
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    std::thread listener;
    std::atomic<bool> stalling{false};
    HttpHandler handler;
    WebSocketHandler socketHandler;
    std::atomic<int> ownConnections{0};

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // Finished threads stay in the list until the destructor joins them.
    std::vector<std::thread> connections;
    // Raw descriptors, kept only so that another thread can shut a socket down. The connection's
    // own stream owns and closes it.
    std::vector<int> openSockets;

    explicit Impl(const char* certificateNames);
    ~Impl();
    void Listen();
    void Serve(tcp::socket socket);
    void ServeHttp(TlsStream& stream, const http::request<http::string_body>& request);
    void ServeWebSocket(TlsStream& stream, const http::request<http::string_body>& request);
    void ServeOwnWebSocket(websocket::stream<TlsStream&>& socket, TlsStream& stream);
    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
    // Waits up to `duration`; false when the server stops first.
    bool Sleep(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        // The predicate form of wait_for answers true once `stopping` is set, so the result is
        // turned round: a full wait gives true, a stop gives false.
        return !wake.wait_for(lock, duration, [&] { return stopping; });
    }
};

TestTlsServer::Impl::Impl(const char* certificateNames) {
    TestCertificate certificate = TestCertificate::Make(certificateNames);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone can ask for its path.
    std::ofstream(certificateFile) << certificate.certificatePem;
    tls.use_certificate_chain(asio::buffer(certificate.certificatePem));
    tls.use_private_key(asio::buffer(certificate.privateKeyPem), asio::ssl::context::pem);
    // Port 0 lets the system pick a free port, so several servers can run at once; Port() reads
    // the number back.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    acceptor.non_blocking(true);
    // The thread starts last because Listen uses the acceptor and the TLS context set up above.
    listener = std::thread([this] { Listen(); });
}

TestTlsServer::Impl::~Impl() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Wakes every connection blocked in a read; each closes its own socket.
        for (int socket : openSockets) ::shutdown(socket, SHUT_RDWR);
    }
    wake.notify_all();
    // The listener is joined first: after that no thread can be added to `connections`, so the
    // loop below can walk the list.
    listener.join();
    {
        std::lock_guard lock(mutex);
        for (int socket : openSockets) ::shutdown(socket, SHUT_RDWR);
    }
    // The lock must not be held here, since each connection takes it to remove its socket before
    // it ends; holding it would deadlock.
    for (std::thread& connection : connections) connection.join();
}

void TestTlsServer::Impl::Listen() {
    while (!Stopping()) {
        tcp::socket socket(io);
        beast::error_code error;
        acceptor.accept(socket, error);
        if (error) {
            // Nobody knocking: the acceptor does not block, so that stopping is seen.
            std::this_thread::sleep_for(kAcceptPause);
            continue;
        }
        std::lock_guard lock(mutex);
        // Checked again under the lock that guards the lists. A socket accepted while the server
        // stops is closed by its destructor instead of getting a thread that nobody wakes.
        if (stopping) return;
        // The descriptor is listed before the thread can remove it, because Serve needs the same
        // lock for that.
        openSockets.push_back(socket.native_handle());
        connections.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
    }
}

void TestTlsServer::Impl::Serve(tcp::socket socket) {
    // Taken before the socket is moved into the stream, since a moved-from socket no longer has
    // it.
    const int handle = socket.native_handle();
    {
        TlsStream stream(std::move(socket), tls);
        beast::error_code error;
        // A stalled connection is accepted by TCP but gets no TLS handshake. The flag is read once
        // per connection, so turning stalling off does not release those already waiting; only
        // stopping does.
        if (stalling) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping; });
        } else {
            stream.handshake(asio::ssl::stream_base::server, error);
            beast::flat_buffer buffer;
            http::request<http::string_body> request;
            // `error` carries through the steps, so a failed handshake or read skips all serving
            // and goes straight to the clean-up.
            if (!error) http::read(stream, buffer, request, error);
            if (!error && websocket::is_upgrade(request)) {
                ServeWebSocket(stream, request);
            } else if (!error) {
                try {
                    ServeHttp(stream, request);
                } catch (const std::exception&) {
                    // A malformed test path such as "/delay/soon": the connection just ends.
                    Drop(stream);
                }
            }
        }
        // The descriptor leaves the list while `stream` is still open. Closing first would let the
        // system hand the same number to a new socket, which the destructor's shutdown or this
        // erase could then hit by mistake.
        std::lock_guard lock(mutex);
        openSockets.erase(std::remove(openSockets.begin(), openSockets.end(), handle), openSockets.end());
    }
}

void TestTlsServer::Impl::ServeHttp(TlsStream& stream, const http::request<http::string_body>& request) {
    beast::error_code error;
    std::string_view path = request.target();
    // This path and "/cut" are answered before the test's handler is asked, so a handler cannot
    // replace them.
    if (path == "/garbage") {
        asio::write(stream, asio::buffer(kGarbage), error);
        return Drop(stream);
    }
    if (path == "/cut") {
        asio::write(stream, asio::buffer(kCutAnswer), error);
        return Drop(stream);
    }
    http::response<http::string_body> response(http::status::ok, request.version());
    response.set(http::field::content_type, "text/plain");
    HttpHandler own;
    {
        std::lock_guard lock(mutex);
        // The handler is copied under the lock and called outside it, so a slow one does not hold
        // up other connections and may itself set a new handler. Calls can overlap on several
        // threads.
        own = handler;
    }
    std::optional<HttpAnswer> answer;
    if (own) {
        HttpCall call{std::string(path), request.body(), ""};
        if (request.count(http::field::authorization)) call.authorization = request[http::field::authorization];
        answer = own(call);
    }
    // A handler that returns no answer leaves the request to the built-in paths below.
    if (answer) {
        response.result(static_cast<unsigned>(answer->status));
        response.set(http::field::content_type, "application/json");
        response.body() = answer->body;
    } else if (path == "/echo") {
        response.body() = request.body();
        if (request.count(http::field::content_type))
            response.set(http::field::content_type, request[http::field::content_type]);
        response.set("X-Method", request.method_string());
        for (const auto& field : request) {
            // Only headers with this exact prefix are sent back. As set() replaces, a repeated
            // name keeps its last value.
            if (field.name_string().starts_with("X-Test-")) response.set(field.name_string(), field.value());
        }
    } else if (path.starts_with("/delay/")) {
        // "/delay/50" leaves "50" after the 7 characters of the prefix and waits 50 ms. If the
        // server stops during the wait, the client gets no response at all.
        if (!Sleep(std::chrono::milliseconds(std::stoi(std::string(path.substr(7)))))) return Drop(stream);
        response.body() = "late";
    } else if (path.starts_with("/status/")) {
        // "/status/503" is cut after 8 characters and answers 503. Text that is not a number makes
        // stoi throw, which Serve catches.
        response.result(static_cast<unsigned>(std::stoi(std::string(path.substr(8)))));
        response.body() = "status";
    } else {
        response.result(http::status::not_found);
    }
    response.keep_alive(false);
    // Sets the length header from the body, so it must follow every change to the body.
    response.prepare_payload();
    http::write(stream, response, error);
    Drop(stream);
}

void TestTlsServer::Impl::ServeWebSocket(TlsStream& stream, const http::request<http::string_body>& request) {
    beast::error_code error;
    std::string_view path = request.target();
    // An unknown path is refused with a plain 404 before the upgrade, so the client sees a failed
    // handshake and not a close frame.
    if (path != "/ws/echo" && path != "/ws/close" && path != "/ws/drop" && path != "/ws/own") {
        http::response<http::string_body> refusal(http::status::not_found, request.version());
        refusal.keep_alive(false);
        refusal.prepare_payload();
        http::write(stream, refusal, error);
        return Drop(stream);
    }
    // The WebSocket only refers to the TLS stream, which stays with Serve; this is why Drop can
    // still be used on it.
    websocket::stream<TlsStream&> socket(stream);
    // The upgrade request was already read from the stream, so it is handed over here instead of
    // being read again.
    socket.accept(request, error);
    if (error) return;
    const websocket::close_reason goodbye(static_cast<websocket::close_code>(kServerCloseCode), kServerCloseReason);
    if (path == "/ws/close") {
        socket.close(goodbye, error);
        return;
    }
    if (path == "/ws/own") return ServeOwnWebSocket(socket, stream);
    while (true) {
        beast::flat_buffer buffer;
        socket.read(buffer, error);
        // A close by the client also arrives as an error, which is the normal end of this loop.
        if (error) return;
        std::string text = beast::buffers_to_string(buffer.data());
        if (text == kCloseRequest) {
            socket.close(goodbye, error);
            return;
        }
        // Answers in the kind that came in: text for text, binary for binary.
        socket.text(socket.got_text());
        socket.write(asio::buffer(text), error);
        if (error) return;
        // The first message is echoed, then the connection is lost without a close frame.
        if (path == "/ws/drop") return Drop(stream);
    }
}

void TestTlsServer::Impl::ServeOwnWebSocket(websocket::stream<TlsStream&>& socket, TlsStream& stream) {
    // Connections to this path are numbered from 1 in the order they get here, so a handler can
    // tell a reconnect from the first visit.
    const int connection = ++ownConnections;
    beast::error_code error;
    while (true) {
        beast::flat_buffer buffer;
        socket.read(buffer, error);
        if (error) return;
        WebSocketHandler own;
        {
            std::lock_guard lock(mutex);
            // Looked up anew for each message, so a handler set in the middle of a connection
            // takes effect with the next one.
            own = socketHandler;
        }
        // With no handler set, the message is swallowed and the connection stays open.
        if (!own) continue;
        const WebSocketAnswer answer = own(connection, beast::buffers_to_string(buffer.data()));
        socket.text(true);
        // All frames go out in order before `then` is acted on; if it is neither Close nor Drop,
        // the loop waits for the next message.
        for (const std::string& frame : answer.frames) {
            socket.write(asio::buffer(frame), error);
            if (error) return;
        }
        if (answer.then == WebSocketAnswer::Then::Close) {
            socket.close(
                websocket::close_reason(static_cast<websocket::close_code>(kServerCloseCode), kServerCloseReason),
                error);
            return;
        }
        if (answer.then == WebSocketAnswer::Then::Drop) return Drop(stream);
    }
}

TestTlsServer::TestTlsServer(const char* certificateNames) : impl_(std::make_unique<Impl>(certificateNames)) {}
TestTlsServer::~TestTlsServer() = default;

int TestTlsServer::Port() const {
    return impl_->acceptor.local_endpoint().port();
}
std::string TestTlsServer::Url(std::string_view path) const {
    // The address is numeric, so a client that checks names needs a certificate that lists
    // 127.0.0.1.
    return "https://127.0.0.1:" + std::to_string(Port()) + std::string(path);
}
std::string TestTlsServer::WebSocketUrl(std::string_view path) const {
    return "wss://127.0.0.1:" + std::to_string(Port()) + std::string(path);
}
const std::filesystem::path& TestTlsServer::CertificateFile() const {
    // The file lies in the server's temporary folder and disappears with the server.
    return impl_->certificateFile;
}
void TestTlsServer::StallConnections(bool stall) {
    impl_->stalling = stall;
}
void TestTlsServer::SetHttpHandler(HttpHandler handler) {
    std::lock_guard lock(impl_->mutex);
    // Requests that have already copied the old handler finish with it.
    impl_->handler = std::move(handler);
}

void TestTlsServer::SetWebSocketHandler(WebSocketHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->socketHandler = std::move(handler);
}

int TestTlsServer::OwnConnections() const {
    return impl_->ownConnections;
}

}  // namespace engine::testing
