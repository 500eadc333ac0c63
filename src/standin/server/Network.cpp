// The server's only file that speaks the network: TLS, HTTP and WebSocket over the core's rules.
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "standin/server/Certificate.h"
#include "standin/server/ServerCore.h"
#include "standin/server/StandInServer.h"

namespace standin {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<tcp::socket>;

// Request bodies are a few kilobytes; anything much larger is refused unread.
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr std::size_t kMaxFrameBytes = 64 * 1024;
constexpr std::size_t kMaxDrainBytes = 1024 * 1024;
constexpr int kDrainSeconds = 2;
// An HTTP connection that says nothing for this long is closed. The lobby has no such limit: a game in the
// background is silent for as long as it likes.
constexpr std::int64_t kHttpIdleMilliseconds = 30 * 1000;
constexpr int kAcceptPollMilliseconds = 100;
// How often a quiet lobby connection looks for pushes to send.
constexpr int kPushPollMilliseconds = 200;

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Only for bytes not yet taken by TLS, such as a body being dropped.
bool WaitReadable(int socket, int seconds) {
    pollfd waiting{.fd = socket, .events = POLLIN, .revents = 0};
    return ::poll(&waiting, 1, seconds * 1000) > 0;
}

std::optional<std::string> Bearer(const http::request<http::string_body>& request) {
    const auto found = request.find(http::field::authorization);
    if (found == request.end()) return std::nullopt;
    constexpr std::string_view kPrefix = "Bearer ";
    const std::string_view value = found->value();
    if (!value.starts_with(kPrefix)) return std::nullopt;
    return std::string(value.substr(kPrefix.size()));
}

}  // namespace

struct StandInServer::Impl {
    ServerOptions options;
    CertificateFiles certificate;
    ServerCore core;
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor business{io}, pay{io}, lobby{io};
    std::atomic<bool> stopping{false};
    /// A lobby that is down turns connections away and closes those it had.
    std::atomic<bool> lobbyOpen{true};
    /// Business and pay that are down turn connections away and close those they had, as a stopped server would.
    std::atomic<bool> httpOpen{true};
    std::vector<std::thread> listeners;

    struct Connection {
        std::thread thread;
        int socket = -1;
        std::atomic<bool> done{false};
        /// Since when the connection has waited for its peer; 0 while it serves, or is a lobby connection, which
        /// may be silent for as long as it likes. Blocking reads wait for ever, so the listener ends long waits.
        std::atomic<std::int64_t> waitingSince{0};
        bool isLobby = false;
    };
    std::mutex mutex;
    std::list<Connection> connections;

    explicit Impl(const ServerOptions& serverOptions);
    ~Impl();
    void Open(tcp::acceptor& acceptor, std::uint16_t port);
    void Listen(tcp::acceptor& acceptor, bool isLobby, Face face);
    void Serve(tcp::socket socket, Connection& connection, bool isLobby, Face face);
    void ServeHttp(TlsStream& stream, Connection& connection, Face face);
    void ServeLobby(TlsStream& stream, Connection& connection);
    void Reap();
};

StandInServer::Impl::Impl(const ServerOptions& serverOptions)
    : options(serverOptions),
      certificate((std::filesystem::create_directories(options.dataFolder),
                   EnsureCertificate(options.dataFolder, options.listenAddress))),
      core(options.dataFolder, options.contentFolder) {
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                    asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    tls.use_certificate_chain_file(certificate.certificate.string());
    tls.use_private_key_file(certificate.privateKey.string(), asio::ssl::context::pem);
    Open(business, options.ports.business);
    Open(pay, options.ports.pay);
    Open(lobby, options.ports.lobby);
    listeners.emplace_back([this] { Listen(business, false, Face::Business); });
    listeners.emplace_back([this] { Listen(pay, false, Face::Pay); });
    listeners.emplace_back([this] { Listen(lobby, true, Face::Business); });
}

StandInServer::Impl::~Impl() {
    stopping = true;
    for (std::thread& listener : listeners) listener.join();
    std::lock_guard lock(mutex);
    // Wakes every connection blocked in a read; each then ends on its own.
    for (Connection& connection : connections) ::shutdown(connection.socket, SHUT_RDWR);
    for (Connection& connection : connections) connection.thread.join();
}

void StandInServer::Impl::Open(tcp::acceptor& acceptor, std::uint16_t port) {
    const tcp::endpoint endpoint(asio::ip::make_address(options.listenAddress), port);
    beast::error_code error;
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        throw std::runtime_error("cannot listen on " + options.listenAddress + ":" + std::to_string(port) + ": " +
                                 error.message());
    }
}

void StandInServer::Impl::Listen(tcp::acceptor& acceptor, bool isLobby, Face face) {
    while (!stopping) {
        Reap();
        pollfd waiting{.fd = acceptor.native_handle(), .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, kAcceptPollMilliseconds) <= 0) continue;
        tcp::socket socket(io);
        beast::error_code error;
        acceptor.accept(socket, error);
        if (error) continue;
        if (isLobby && !lobbyOpen) continue;
        if (!isLobby && !httpOpen) continue;
        std::lock_guard lock(mutex);
        if (stopping) return;
        Connection& connection = connections.emplace_back();
        connection.socket = socket.native_handle();
        connection.isLobby = isLobby;
        connection.waitingSince = SteadyMilliseconds();
        connection.thread = std::thread([this, &connection, isLobby, face, s = std::move(socket)]() mutable {
            Serve(std::move(s), connection, isLobby, face);
            connection.done = true;
        });
    }
}

void StandInServer::Impl::Reap() {
    std::lock_guard lock(mutex);
    const std::int64_t now = SteadyMilliseconds();
    for (auto it = connections.begin(); it != connections.end();) {
        const std::int64_t since = it->waitingSince;
        if (!it->done && since != 0 && now - since > kHttpIdleMilliseconds) {
            ::shutdown(it->socket, SHUT_RDWR);
            it->waitingSince = 0;
        }
        if (it->done) {
            it->thread.join();
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

void StandInServer::Impl::Serve(tcp::socket socket, Connection& connection, bool isLobby, Face face) {
    TlsStream stream(std::move(socket), tls);
    beast::error_code error;
    stream.handshake(asio::ssl::stream_base::server, error);
    if (error) return;
    if (isLobby) return ServeLobby(stream, connection);
    ServeHttp(stream, connection, face);
}

// Answers a body over the limit. The sender is still sending: a body of a bounded length is read and dropped first,
// so that the sender hears the answer.
void RefuseLargeBody(TlsStream& stream, beast::flat_buffer& buffer, std::uint64_t length) {
    if (length > kMaxDrainBytes) return;
    beast::error_code error;
    std::size_t drained = buffer.size();
    std::array<char, 16 * 1024> sink;
    while (drained < length && WaitReadable(stream.next_layer().native_handle(), kDrainSeconds)) {
        const std::size_t got = stream.read_some(asio::buffer(sink), error);
        if (error || got == 0) return;
        drained += got;
    }
    http::response<http::string_body> refusal(http::status::payload_too_large, 11);
    refusal.set(http::field::content_type, "text/plain; charset=utf-8");
    refusal.body() = "the request body is too large";
    refusal.keep_alive(false);
    refusal.prepare_payload();
    http::write(stream, refusal, error);
}

void StandInServer::Impl::ServeHttp(TlsStream& stream, Connection& connection, Face face) {
    beast::flat_buffer buffer;
    while (!stopping && httpOpen) {
        http::request_parser<http::string_body> parser;
        // The declared length is judged here, once the header is in; the limit guards bodies sent in chunks.
        parser.body_limit(boost::none);
        beast::error_code error;
        connection.waitingSince = SteadyMilliseconds();
        http::read_header(stream, buffer, parser, error);
        if (error) return;
        const boost::optional<std::uint64_t> length = parser.content_length();
        if (length && *length > kMaxBodyBytes) return RefuseLargeBody(stream, buffer, *length);
        parser.body_limit(kMaxBodyBytes);
        http::read(stream, buffer, parser, error);
        if (error) return;
        connection.waitingSince = 0;
        if (!httpOpen) return;
        const http::request<http::string_body>& request = parser.get();
        HttpAnswer answer;
        if (request.method() != http::verb::post) {
            answer = {405, "only POST is served"};
        } else {
            try {
                answer = core.Serve(face, request.target(), Bearer(request), request.body());
            } catch (const std::exception& fault) {
                answer = {500, std::string("server fault: ") + fault.what()};
            }
        }
        http::response<http::string_body> response(static_cast<http::status>(answer.status), request.version());
        response.set(http::field::content_type,
                     answer.status == 200 ? "application/json; charset=utf-8" : "text/plain; charset=utf-8");
        response.body() = std::move(answer.body);
        response.keep_alive(request.keep_alive());
        response.prepare_payload();
        http::write(stream, response, error);
        if (error || !request.keep_alive()) break;
    }
    beast::error_code ignored;
    stream.shutdown(ignored);
}

namespace {
/// Tells the core that the pushes handed out were written; false when the store could not take it.
bool Confirm(ServerCore& core, ServerCore::LobbySession& session) {
    try {
        core.PushesSent(session);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

void StandInServer::Impl::ServeLobby(TlsStream& stream, Connection& connection) {
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.body_limit(kMaxBodyBytes);
    beast::error_code error;
    http::read(stream, buffer, parser, error);
    if (error || !websocket::is_upgrade(parser.get())) return;
    websocket::stream<TlsStream&> socket(stream);
    socket.read_message_max(kMaxFrameBytes);
    socket.accept(parser.get(), error);
    if (error) return;
    connection.waitingSince = 0;
    ServerCore::LobbySession session;
    const int fd = stream.next_layer().native_handle();
    socket.text(true);
    while (!stopping) {
        // While the player is quiet, pushes go out as they come. The game sends one frame at a time and waits for
        // nothing in between, so bytes already taken by TLS are the only ones that the socket does not show.
        while (!stopping && lobbyOpen && session.uid && SSL_pending(stream.native_handle()) == 0) {
            pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
            if (::poll(&waiting, 1, kPushPollMilliseconds) != 0) break;
            std::vector<std::string> pushes;
            try {
                pushes = core.LobbyPushes(session);
            } catch (const std::exception&) {
                return;
            }
            for (const std::string& push : pushes) {
                socket.write(asio::buffer(push), error);
                // What was not written waits in the store for the next connection.
                if (error) return;
            }
            if (!pushes.empty() && !Confirm(core, session)) return;
        }
        if (stopping || !lobbyOpen) return;
        beast::flat_buffer frame;
        socket.read(frame, error);
        if (error) return;
        if (!socket.got_text()) continue;
        std::vector<std::string> replies;
        try {
            replies = core.Lobby(session, beast::buffers_to_string(frame.data()));
        } catch (const std::exception&) {
            return;
        }
        socket.text(true);
        for (const std::string& reply : replies) {
            socket.write(asio::buffer(reply), error);
            if (error) return;
        }
        if (!Confirm(core, session)) return;
    }
}

StandInServer::StandInServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
StandInServer::~StandInServer() = default;

std::unique_ptr<StandInServer> StandInServer::Start(const ServerOptions& options) {
    return std::unique_ptr<StandInServer>(new StandInServer(std::make_unique<Impl>(options)));
}

ServerPorts StandInServer::Ports() const {
    return {impl_->business.local_endpoint().port(), impl_->pay.local_endpoint().port(),
            impl_->lobby.local_endpoint().port()};
}
const std::filesystem::path& StandInServer::CertificateFile() const {
    return impl_->certificate.certificate;
}
const std::string& StandInServer::SignKey() const {
    return impl_->core.Secrets().signKey;
}
const std::string& StandInServer::SdkAffixes() const {
    return impl_->core.Secrets().sdkAffixes;
}
const std::string& StandInServer::PlatformKey() const {
    return impl_->core.Secrets().platformKey;
}
void StandInServer::SetLobbyOpen(bool open) {
    impl_->lobbyOpen = open;
    if (open) return;
    std::lock_guard lock(impl_->mutex);
    // Wakes the lobby's connections from their reads; each sees the lobby down and ends.
    for (Impl::Connection& connection : impl_->connections)
        if (connection.isLobby && !connection.done) ::shutdown(connection.socket, SHUT_RDWR);
}
void StandInServer::SetHttpOpen(bool open) {
    impl_->httpOpen = open;
    if (open) return;
    std::lock_guard lock(impl_->mutex);
    // Kept-alive connections end too: a request on them finds no one, as on a server that stopped.
    for (Impl::Connection& connection : impl_->connections)
        if (!connection.isLobby && !connection.done) ::shutdown(connection.socket, SHUT_RDWR);
}
void StandInServer::MoveClock(std::int64_t seconds) {
    impl_->core.MoveClock(seconds);
}
void StandInServer::SetTime(std::int64_t unixSeconds) {
    impl_->core.SetTime(unixSeconds);
}
void StandInServer::SetNewPlayerLevel(std::int32_t level) {
    impl_->core.SetNewPlayerLevel(level);
}
bool StandInServer::ConfirmPayment(std::string_view orderId) {
    return impl_->core.ConfirmPayment(orderId) == ServerCore::Payment::Granted;
}
void StandInServer::CancelPayment(std::string_view orderId) {
    impl_->core.CancelPayment(orderId);
}
std::optional<std::int32_t> StandInServer::RecordRealName(std::string_view unifiedToken, std::string_view birthDate) {
    return impl_->core.RecordRealName(unifiedToken, birthDate);
}

std::unique_ptr<StandInServer> StartInProcessServer(const std::filesystem::path& dataFolder,
                                                    const std::filesystem::path& contentFolder) {
    return StandInServer::Start(
        {.dataFolder = dataFolder, .listenAddress = "127.0.0.1", .ports = {0, 0, 0}, .contentFolder = contentFolder});
}

}  // namespace standin
