#include "engine/net/WebSocketClient.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/NetActivity.h"

namespace engine {
namespace {

namespace asio = boost::asio;

/// Events the io thread has posted to the main thread, for `WebSocketClient::EventsPosted`.
std::atomic<std::uint64_t> eventsPosted{0};
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

constexpr std::string_view kScheme = "wss://";
constexpr const char* kDefaultPort = "443";
// An open connection that hears nothing for this long is pinged, and dropped if the ping goes unanswered as long.
constexpr auto kIdleTimeout = std::chrono::seconds(30);

struct WebSocketUrl {
    std::string host;
    std::string port;
    std::string path;
};

// wss://host[:port][/path], the host possibly an IPv6 address in brackets. Answers why not, or the parts.
std::variant<std::string, WebSocketUrl> ParseUrl(std::string_view url) {
    if (!url.starts_with(kScheme)) return fmt::format("not a wss:// URL: \"{}\"", url);
    std::string_view rest = url.substr(kScheme.size());
    std::string_view authority = rest.substr(0, rest.find('/'));
    WebSocketUrl parts{.path = authority.size() < rest.size() ? std::string(rest.substr(authority.size())) : "/"};
    std::size_t portColon = authority.rfind(':');
    if (authority.starts_with('[')) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return fmt::format("bad host in \"{}\"", url);
        parts.host = authority.substr(1, close - 1);
        // Colons inside the brackets belong to the host; one counts as the port's just when it
        // follows the closing bracket directly.
        portColon = close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : std::string_view::npos;
    } else {
        parts.host = authority.substr(0, portColon);
    }
    parts.port = portColon == std::string_view::npos ? kDefaultPort : std::string(authority.substr(portColon + 1));
    // A colon with nothing after it gives an empty port and is refused, unlike a missing colon,
    // which gives the default. A space would break the request line of the handshake.
    if (parts.host.empty() || parts.port.empty() || parts.port.find_first_not_of("0123456789") != std::string::npos ||
        parts.path.find(' ') != std::string::npos)
        return fmt::format("bad host, port or path in \"{}\"", url);
    return parts;
}

bool IsAddress(const std::string& host) {
    beast::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

}  // namespace

std::uint64_t WebSocketClient::EventsPosted() {
    // One total for the clients of the whole process. It also counts events that are later dropped
    // on the main thread.
    return eventsPosted.load();
}

// What the main thread knows. Events of an older connection, or arriving after the client is gone, are dropped.
struct WebSocketMainSide {
    bool alive = true;
    // Connect raises this before it does anything else with a connection, so the first one is
    // number 1 and events with a lower number than the current one are stale.
    std::uint64_t connection = 0;
    // Changed at once by the client's methods and later by posted events, both on the main thread.
    WebSocketState state = WebSocketState::Closed;
    WebSocketEvents events;
};

// One connection, from resolving to the close event. It lives on the io thread only.
class WebSocketConnection : public std::enable_shared_from_this<WebSocketConnection> {
public:
    WebSocketConnection(asio::io_context& io, ssl::context& tls, WebSocketUrl url, const WebSocketOptions& options,
                        std::uint64_t number, std::shared_ptr<WebSocketMainSide> main)
        : resolver_(io),
          stream_(io, tls),
          deadline_(io),
          url_(std::move(url)),
          options_(options),
          number_(number),
          main_(std::move(main)) {}

    std::uint64_t Number() const { return number_; }
    /// Starts connecting after `pause`; a close in the meantime abandons the connect. `connecting` counts the
    /// connect as in flight unless it has to wait out the spacing first.
    void Start(std::chrono::steady_clock::duration pause, NetActivity::Ticket connecting);
    /// `answer`, when given, is held until the next frame arrives.
    void Send(std::string text, std::optional<NetActivity::Ticket> answer);
    void Close(int code, std::string reason);
    /// Stops everything at once, reporting nothing.
    void Teardown();

private:
    void Begin();
    void OnResolved(beast::error_code error, tcp::resolver::results_type endpoints);
    void OnConnected(beast::error_code error);
    void OnTlsReady(beast::error_code error);
    void OnOpen(beast::error_code error);
    void Read();
    void Write();
    void StartClose();
    void OnDeadline(beast::error_code error);
    void End(beast::error_code error, std::string_view stage);
    void Drop();
    void Deliver(std::function<void(WebSocketMainSide&)> event);

    tcp::resolver resolver_;
    Stream stream_;
    // One timer with three uses in turn: the wait for the spacing, the limit on connecting and the
    // limit on closing. Setting a new expiry cancels the wait before it.
    asio::steady_timer deadline_;
    beast::flat_buffer buffer_;
    // The front is the frame being written and has to stay in place until that write ends; new
    // frames go to the back.
    std::deque<std::string> outbox_;
    WebSocketUrl url_;
    WebSocketOptions options_;
    std::uint64_t number_;
    std::shared_ptr<WebSocketMainSide> main_;
    bool open_ = false;
    bool writing_ = false;
    // A close was asked for: no more frames are accepted, though those in the outbox are still
    // sent. `closeStarted_` follows when the closing handshake itself begins.
    bool closing_ = false;
    bool closeStarted_ = false;
    bool timedOut_ = false;
    // The end is settled and its events, if there are to be any, are posted. Handlers that arrive
    // afterwards must do nothing.
    bool ended_ = false;
    // A connect under way, and sent frames that expect an answer, are exchanges in flight until they are answered.
    std::optional<NetActivity::Ticket> connecting_;
    std::deque<NetActivity::Ticket> awaited_;
    websocket::close_reason closeReason_;
};

void WebSocketConnection::Deliver(std::function<void(WebSocketMainSide&)> event) {
    PostToMainThread([main = main_, number = number_, event = std::move(event)] {
        if (main->alive && main->connection == number) event(*main);
    });
    // Raised after posting, so whoever sees the new count can rely on the event being in the
    // queue.
    ++eventsPosted;
}

void WebSocketConnection::Start(std::chrono::steady_clock::duration pause, NetActivity::Ticket connecting) {
    // A connect that waits out the spacing is not in flight while it waits; one that starts at once is, from the
    // moment it was asked for.
    if (pause <= std::chrono::steady_clock::duration::zero()) {
        connecting_.emplace(std::move(connecting));
        return Begin();
    }
    deadline_.expires_after(pause);
    deadline_.async_wait([self = shared_from_this()](beast::error_code error) {
        // Close and Teardown cancel the timer, which arrives as an error. The second test covers a
        // timer that had already expired when it was cancelled.
        if (!error && !self->ended_) self->Begin();
    });
}

void WebSocketConnection::Begin() {
    // Empty here when the connect had to wait: the ticket given to Start was let go then, and the
    // exchange counts from now.
    if (!connecting_) connecting_.emplace();
    // One limit for resolving, connecting and both handshakes together; OnOpen cancels it.
    deadline_.expires_after(options_.connectTimeout);
    deadline_.async_wait([self = shared_from_this()](beast::error_code error) { self->OnDeadline(error); });
    // Here and in the other operations the handler holds a shared pointer to the connection, so
    // the buffers and the stream outlive the operation even if the client has let go of it.
    resolver_.async_resolve(url_.host, url_.port,
                            [self = shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
                                self->OnResolved(error, std::move(found));
                            });
}

void WebSocketConnection::OnResolved(beast::error_code error, tcp::resolver::results_type endpoints) {
    if (error || ended_) return End(error, "resolve");
    beast::get_lowest_layer(stream_).async_connect(
        endpoints,
        [self = shared_from_this()](beast::error_code error, const tcp::endpoint&) { self->OnConnected(error); });
}

void WebSocketConnection::OnConnected(beast::error_code error) {
    if (error || ended_) return End(error, "connect");
    auto& tls = stream_.next_layer();
    // Name indication is for names only; an address is matched against the certificate as it is.
    if (!IsAddress(url_.host) && !SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str()))
        return End(beast::error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category()), "TLS");
    // Both settings must be in place before the handshake, for that is when the certificate is
    // checked: its chain against the loaded authorities and its name against the host.
    tls.set_verify_mode(ssl::verify_peer);
    tls.set_verify_callback(ssl::host_name_verification(url_.host));
    tls.async_handshake(ssl::stream_base::client,
                        [self = shared_from_this()](beast::error_code error) { self->OnTlsReady(error); });
}

void WebSocketConnection::OnTlsReady(beast::error_code error) {
    if (error || ended_) return End(error, "TLS handshake");
    std::string host = url_.host + ":" + url_.port;
    stream_.async_handshake(host, url_.path,
                            [self = shared_from_this()](beast::error_code error) { self->OnOpen(error); });
}

void WebSocketConnection::OnOpen(beast::error_code error) {
    if (error || ended_) return End(error, "WebSocket handshake");
    open_ = true;
    deadline_.cancel();
    // From here Beast watches the time itself. Its handshake timeout also limits the closing
    // handshake, hence the close timeout.
    stream_.set_option(websocket::stream_base::timeout{
        .handshake_timeout = options_.closeTimeout, .idle_timeout = kIdleTimeout, .keep_alive_pings = true});
    stream_.text(true);
    Deliver([](WebSocketMainSide& main) {
        // A close asked for while connecting wins over the open.
        if (main.state != WebSocketState::Connecting) return;
        main.state = WebSocketState::Open;
        if (main.events.onOpen) main.events.onOpen();
    });
    // Let go after the open event is posted, so that a driver waiting for quiet finds the event in
    // the queue. The first read starts later still, which puts onOpen before the first onMessage.
    connecting_.reset();
    Read();
    if (closing_) StartClose();
}

void WebSocketConnection::Read() {
    stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        // Our own closing handshake takes the read over; its end ends the connection.
        if (error == asio::error::operation_aborted && self->closeStarted_ && !self->timedOut_) return;
        if (error || self->ended_) return self->End(error, "read");
        std::string text = beast::buffers_to_string(self->buffer_.data());
        // A read completes with one whole message, so the buffer is emptied for the next.
        self->buffer_.consume(self->buffer_.size());
        self->Deliver([text = std::move(text)](WebSocketMainSide& main) {
            if (main.events.onMessage) main.events.onMessage(text);
        });
        // Whichever message arrives settles the oldest frame that expects an answer; contents are
        // not matched. It happens after the message is posted, so the count cannot reach zero too
        // early.
        if (!self->awaited_.empty()) self->awaited_.pop_front();
        self->Read();
    });
}

void WebSocketConnection::Send(std::string text, std::optional<NetActivity::Ticket> answer) {
    // A frame refused here takes its ticket with it, so nobody waits for an answer that cannot
    // come.
    if (!open_ || closing_ || ended_) return;
    if (answer) awaited_.push_back(std::move(*answer));
    outbox_.push_back(std::move(text));
    // While a write is under way its handler picks up the new frame. Starting a second one here
    // would put two writes on the stream at once, which Beast does not allow.
    if (!writing_) Write();
}

void WebSocketConnection::Write() {
    writing_ = true;
    // The buffer only points at the string, so the frame is popped in the handler and not before.
    stream_.async_write(asio::buffer(outbox_.front()),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            self->writing_ = false;
                            if (error || self->ended_) return self->End(error, "write");
                            self->outbox_.pop_front();
                            if (!self->outbox_.empty()) return self->Write();
                            // Reached with an empty outbox: a close that was asked for during the
                            // write can now go out.
                            if (self->closing_) self->StartClose();
                        });
}

void WebSocketConnection::Close(int code, std::string reason) {
    if (closing_ || ended_) return;
    closing_ = true;
    // A close frame has room for this much reason and no more.
    reason.resize(std::min(reason.size(), websocket::reason_string::static_capacity));
    closeReason_ = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
    if (!open_) {
        // Nothing to say goodbye to yet: abandon the connect.
        Deliver([code, reason](WebSocketMainSide& main) {
            main.state = WebSocketState::Closed;
            if (main.events.onClose) main.events.onClose(code, reason);
        });
        // Set here rather than through End, which would report a second close when the abandoned
        // operation comes back with its error.
        ended_ = true;
        deadline_.cancel();
        connecting_.reset();
        return Drop();
    }
    // Set before the queued frames are written, so the limit covers sending them as well as the
    // closing handshake.
    deadline_.expires_after(options_.closeTimeout);
    deadline_.async_wait([self = shared_from_this()](beast::error_code error) { self->OnDeadline(error); });
    // Frames already queued go first; a close is a write, and only one write may be under way.
    if (!writing_) StartClose();
}

void WebSocketConnection::StartClose() {
    // Both Close and the end of a write lead here; the first call wins.
    if (closeStarted_ || ended_ || !open_) return;
    closeStarted_ = true;
    stream_.async_close(closeReason_, [self = shared_from_this()](beast::error_code error) {
        // A handshake that went well carries no error. It is turned into `closed`, so that End
        // reads the code and reason from the stream instead of reporting a failure.
        self->End(error ? error : beast::error_code(websocket::error::closed), "close");
    });
}

void WebSocketConnection::OnDeadline(beast::error_code error) {
    if (error || ended_) return;  // cancelled or moved: the connection got there in time
    // Nothing is reported here. Closing the socket makes the pending operation fail, and its
    // handler calls End, which finds this flag and names the timeout.
    timedOut_ = true;
    Drop();
}

void WebSocketConnection::End(beast::error_code error, std::string_view stage) {
    // Read, write and close can each fail for the same cause; the first to arrive does the
    // reporting.
    if (ended_) return;
    ended_ = true;
    deadline_.cancel();
    // Stands unless a close frame was received. A regular close gives the frame's own code and
    // reason and no onError.
    int code = WebSocketClient::kAbnormalClose;
    std::string reason;
    std::string failure;
    if (error == websocket::error::closed) {
        code = stream_.reason().code;
        reason.assign(stream_.reason().reason.data(), stream_.reason().reason.size());
    } else if (timedOut_) {
        failure = open_ ? "the closing handshake timed out" : "connect timed out";
    } else {
        failure = fmt::format("{} failed: {}", stage, error ? error.message() : "the connection ended");
    }
    if (!failure.empty()) {
        LogWarning("WebSocket {}:{}{}: {}", url_.host, url_.port, url_.path, failure);
        Deliver([failure](WebSocketMainSide& main) {
            if (main.events.onError) main.events.onError(failure);
        });
    }
    // Posted after the error, so onError comes before onClose. The state is already Closed when
    // onClose runs, so that callback may call Connect again.
    Deliver([code, reason](WebSocketMainSide& main) {
        main.state = WebSocketState::Closed;
        if (main.events.onClose) main.events.onClose(code, reason);
    });
    // The tickets go after the events are posted, for the same reason as in OnOpen.
    connecting_.reset();
    awaited_.clear();
    Drop();
}

void WebSocketConnection::Drop() {
    beast::error_code ignored;
    resolver_.cancel();
    // Errors are ignored because the socket may not be open yet, or no longer. Operations still
    // pending end with an error, and their handlers then let go of the connection.
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).socket().close(ignored);
}

void WebSocketConnection::Teardown() {
    // With this set, the handlers of the cancelled operations reach End and return without posting
    // an event.
    ended_ = true;
    deadline_.cancel();
    connecting_.reset();
    awaited_.clear();
    Drop();
}

struct WebSocketClient::Impl {
    WebSocketOptions options;
    // Shared with the connection and with queued events, which may outlive the client and then
    // find `alive` false.
    std::shared_ptr<WebSocketMainSide> main = std::make_shared<WebSocketMainSide>();
    // Kept from the constructor, which has no way to report it; Connect turns it into onError and
    // onClose.
    std::optional<std::string> trustProblem;
    asio::io_context io;
    ssl::context tls{ssl::context::tls_client};
    // Keeps io.run() from returning while there is no connection; the destructor lets it go.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::thread thread;
    // The io thread's own.
    std::shared_ptr<WebSocketConnection> connection;
    // When the latest connect starts, which may lie in the future while it waits out the spacing.
    std::optional<std::chrono::steady_clock::time_point> lastStart;

    // Reports a connect that fails before it starts, as it would have been reported later.
    void FailConnect(const std::string& failure) {
        LogWarning("WebSocket: {}", failure);
        PostToMainThread([main = main, number = main->connection, failure] {
            if (!main->alive || main->connection != number) return;
            if (main->events.onError) main->events.onError(failure);
            main->state = WebSocketState::Closed;
            if (main->events.onClose) main->events.onClose(kAbnormalClose, "");
        });
        ++eventsPosted;
    }
};

WebSocketClient::WebSocketClient(WebSocketOptions options, WebSocketEvents events) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->main->events = std::move(events);
    beast::error_code error;
    if (impl_->options.caFile.empty()) {
        impl_->tls.set_default_verify_paths(error);
    } else {
        impl_->tls.load_verify_file(impl_->options.caFile.string(), error);
    }
    if (error)
        impl_->trustProblem =
            fmt::format("cannot load trusted certificates {}: {}", impl_->options.caFile.string(), error.message());
    // Started last, since the io thread uses the options and the TLS context set up above.
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

WebSocketClient::~WebSocketClient() {
    impl_->main->alive = false;
    // The connection belongs to the io thread, so it is torn down there. The plain `impl` pointer
    // holds because the thread is joined before Impl is destroyed.
    asio::post(impl_->io, [impl = impl_.get()] {
        if (impl->connection) impl->connection->Teardown();
        impl->connection.reset();
    });
    // Without this guard run() returns once the posted teardown and the cancelled handlers are
    // done, which lets the join finish.
    impl_->work.reset();
    impl_->thread.join();
}

bool WebSocketClient::Connect(const std::string& url) {
    WebSocketMainSide& main = *impl_->main;
    if (main.state != WebSocketState::Closed) {
        LogWarning("WebSocket: connect to {} while not closed", url);
        return false;
    }
    main.state = WebSocketState::Connecting;
    std::uint64_t number = ++main.connection;
    auto parsed = ParseUrl(url);
    if (auto* failure = std::get_if<std::string>(&parsed)) {
        // A bad URL still makes Connect answer true: the failure comes later as onError and
        // onClose, like one from the network.
        impl_->FailConnect(*failure);
    } else if (impl_->trustProblem) {
        impl_->FailConnect(*impl_->trustProblem);
    } else {
        // Counted from here, on the main thread, so that a driver waiting for quiet cannot miss it.
        auto connecting = std::make_shared<NetActivity::Ticket>();
        asio::post(impl_->io, [impl = impl_.get(), parts = std::get<WebSocketUrl>(parsed), number, main = impl_->main,
                               connecting] {
            impl->connection =
                std::make_shared<WebSocketConnection>(impl->io, impl->tls, parts, impl->options, number, main);
            const auto now = std::chrono::steady_clock::now();
            auto pause = std::chrono::steady_clock::duration::zero();
            // With a spacing of 5 s and a start 2 s ago, the pause is 3 s and the planned start is
            // stored. Another connect 1 s later counts from that plan: 2 s until it plus 5 s makes
            // 7 s. After 9 s of rest the pause is -4 s, which Start takes as no wait.
            if (impl->lastStart) pause = *impl->lastStart + impl->options.connectSpacing - now;
            impl->lastStart = now + std::max(pause, std::chrono::steady_clock::duration::zero());
            impl->connection->Start(pause, std::move(*connecting));
        });
    }
    return true;
}

bool WebSocketClient::Send(std::string text, bool awaitsAnswer) {
    if (impl_->main->state != WebSocketState::Open) {
        LogWarning("WebSocket: a message sent while not open is dropped");
        return false;
    }
    // The ticket can be moved but not copied, and a lambda that is not mutable cannot move out of
    // its own captures; it can move out of what a shared pointer points to.
    auto answer = std::make_shared<std::optional<NetActivity::Ticket>>();
    // Counted on the main thread before the frame is posted, so there is no gap in which a driver
    // could see quiet.
    if (awaitsAnswer) answer->emplace();
    asio::post(impl_->io, [impl = impl_.get(), number = impl_->main->connection, text = std::move(text), answer]() {
        // By the time this runs another connection may have taken the place; the frame is then
        // dropped and its ticket released.
        if (impl->connection && impl->connection->Number() == number)
            impl->connection->Send(std::move(text), std::move(*answer));
    });
    return true;
}

void WebSocketClient::Close(int code, std::string reason) {
    WebSocketMainSide& main = *impl_->main;
    if (main.state != WebSocketState::Open && main.state != WebSocketState::Connecting) return;
    // Takes effect before the io thread hears of it: Send refuses from now on, and an open event
    // already on its way is ignored. Connect is refused until the close event sets Closed.
    main.state = WebSocketState::Closing;
    asio::post(impl_->io, [impl = impl_.get(), number = main.connection, code, reason = std::move(reason)]() mutable {
        if (impl->connection && impl->connection->Number() == number) impl->connection->Close(code, std::move(reason));
    });
}

WebSocketState WebSocketClient::State() const {
    return impl_->main->state;
}

}  // namespace engine
