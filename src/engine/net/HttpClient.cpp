/*
 * Runs HTTP and file requests with a libcurl multi handle on one worker thread and hands the
 * answers back to the main thread. Send puts a Transfer in a locked queue and wakes the worker,
 * whose loop takes the queue over, starts the transfers, drives them and posts each result. The
 * mutex guards just the hand-over fields; the running transfers belong to the worker, and the set
 * of owed callbacks to the main thread. An answer reaches its callback if its id is still in that
 * set, so cancelling works even when the answer is already queued.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/NetActivity.h"

namespace engine {
namespace {

// The worker also wakes by itself this often, so a lost wake-up costs at most this much.
constexpr int kPollMilliseconds = 200;
// Anything bigger than this is not a game asset or a server answer but a fault on the other side.
constexpr std::size_t kMaxBodyBytes = 256u << 20;
constexpr long kMaxRedirects = 5;
constexpr int kFileReadStatus = 200;
// Files can be asked for directly, but a redirect may not lead from a server to a local file.
constexpr const char* kProtocols = "http,https,file";
constexpr const char* kRedirectProtocols = "http,https";

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal answers false for texts of different length instead of
    // reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Queries may carry tokens, which have no place in a log.
std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request while it runs on the worker.
struct Transfer {
    HttpClient::RequestId id = 0;
    // libcurl does not copy the POST body, so the request has to live as long as the easy handle
    // uses it.
    HttpRequest request;
    HttpClient::Callback done;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool tooBig = false;
    // libcurl writes here through a plain pointer, as it does to the response through the
    // callbacks. A Transfer must therefore keep its address while it runs, which the unique_ptr
    // around it ensures.
    char errorText[CURL_ERROR_SIZE] = {};
    // Held until the answer is on the main thread's queue, or the request is dropped.
    NetActivity::Ticket inFlight;

    ~Transfer() {
        curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // The limit is 256 * 1,048,576 = 268,435,456 bytes; a body of exactly that size still passes.
    // Returning less than was offered makes libcurl abort the transfer, and the flag tells Finish
    // why.
    if (transfer->response.body.size() + bytes > kMaxBodyBytes) {
        transfer->tooBig = true;
        return 0;
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // A redirect or an interim answer starts a new set of headers.
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // The first colon splits the line, so a value may contain more of them. Trim also takes
        // off the line end: `Content-Type: text/html` plus CR LF gives `Content-Type` and
        // `text/html`. The blank line that closes the headers has no colon and is skipped.
        transfer->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

// Answers what is wrong with the set-up, or empty text.
std::string Configure(Transfer& transfer, const HttpOptions& options) {
    CURL* easy = transfer.easy;
    CURLcode result = CURLE_OK;
    // Keeps the first failure and skips the options after it. The value goes on to a variadic C
    // function with exactly the type it has here, so numbers must already be long or curl_off_t at
    // the call.
    auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, transfer.request.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        set(CURLOPT_CAINFO, options.caFile.c_str());
        // Only the given authorities count, not also the system's folder of them.
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_WRITEFUNCTION, OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    if (transfer.request.method == HttpMethod::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.request.body.size()));
        set(CURLOPT_POSTFIELDS, transfer.request.body.c_str());
        // Small bodies go at once rather than after a round trip for permission.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    }
    for (const auto& [name, value] : transfer.request.headers) {
        // A line break, or a colon in the name, would change how the header line is split, so the
        // request is refused before it starts.
        if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            return "bad header " + name;
        transfer.headerList = curl_slist_append(transfer.headerList, (name + ": " + value).c_str());
    }
    set(CURLOPT_HTTPHEADER, transfer.headerList);
    return result == CURLE_OK ? std::string() : curl_easy_strerror(result);
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualNoCase(key, name)) return value;
    return {};
}

// What the main thread knows: which callbacks are still owed. Answers check it when they arrive.
struct Delivery {
    // Both fields are used on the main thread alone and need no lock. Queued answers share
    // ownership, so they can still look here after the client is gone.
    bool alive = true;
    std::unordered_set<HttpClient::RequestId> pending;
};

struct HttpClient::Impl {
    HttpOptions options;
    std::shared_ptr<Delivery> delivery = std::make_shared<Delivery>();
    RequestId nextId = 1;
    CURLM* multi = nullptr;
    std::thread worker;

    // Guards the four fields below, through which the main thread and the worker talk.
    std::mutex mutex;
    bool stopping = false;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancelled;
    bool cancelAll = false;

    // The worker's own.
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> running;

    void Run();
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(RequestId id, CURLcode result);
    void Deliver(Transfer& transfer);
    void Remove(RequestId id);
    void RemoveAll();
    // curl_multi_wakeup may be called from another thread while the worker polls. A wake-up that
    // comes before the poll makes that poll return at once.
    void Wake() { curl_multi_wakeup(multi); }
};

void HttpClient::Impl::Run() {
    while (true) {
        std::deque<std::unique_ptr<Transfer>> started;
        std::vector<RequestId> stopped;
        bool stopEverything = false;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            // The lists are swapped out so that the lock is not held during the libcurl calls
            // below.
            started.swap(incoming);
            stopped.swap(cancelled);
            stopEverything = std::exchange(cancelAll, false);
        }
        // Removal comes before starting: CancelAll has emptied the incoming queue itself, so what
        // is in `started` was sent after it and must survive.
        if (stopEverything) RemoveAll();
        for (RequestId id : stopped) Remove(id);
        for (auto& transfer : started) Start(std::move(transfer));

        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Finish destroys the Transfer and its easy handle, so neither `transfer` nor
            // `message` may be used after this call.
            Finish(transfer->id, message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    RemoveAll();
}

void HttpClient::Impl::RemoveAll() {
    for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
    running.clear();
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> transfer) {
    transfer->easy = curl_easy_init();
    std::string problem = transfer->easy ? Configure(*transfer, options) : "cannot make a request";
    if (problem.empty() && curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) problem = "cannot start";
    if (!problem.empty()) {
        // A request that cannot start is answered by the same route as the others, so its callback
        // also comes later, on the main thread, and not from inside Send.
        transfer->response.error = problem;
        return Deliver(*transfer);
    }
    RequestId id = transfer->id;
    running.emplace(id, std::move(transfer));
}

void HttpClient::Impl::Finish(RequestId id, CURLcode result) {
    auto found = running.find(id);
    if (found == running.end()) return;
    Transfer& transfer = *found->second;
    HttpResponse& response = transfer.response;
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        const char* scheme = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_SCHEME, &scheme);
        const bool isFile = scheme != nullptr && EqualNoCase(scheme, "file");
        // A status such as 404 is still a response: it leaves `error` empty. A file has no HTTP
        // status and gets 200, so that Succeeded() holds for it.
        response.status = isFile ? kFileReadStatus : static_cast<int>(status);
    } else {
        response.status = 0;
        // What arrived before the failure is thrown away, so a caller cannot take half a body for
        // an answer.
        response.body.clear();
        response.headers.clear();
        response.error = transfer.tooBig                 ? "the answer is too big"
                         : transfer.errorText[0] != '\0' ? std::string(transfer.errorText)
                                                         : std::string(curl_easy_strerror(result));
        LogWarning("{} failed: {}", WithoutQuery(transfer.request.url), response.error);
    }
    // Deliver first, as Remove destroys the ticket: were it released earlier, a driver waiting for
    // quiet could go on before the answer is queued.
    Deliver(transfer);
    Remove(id);
}

void HttpClient::Impl::Deliver(Transfer& transfer) {
    PostToMainThread([delivery = delivery, id = transfer.id, done = std::move(transfer.done),
                      response = std::move(transfer.response)] {
        // The id is taken out before the callback runs, so Pending() no longer counts this request
        // inside it. An id that is already missing was cancelled.
        if (!delivery->alive || delivery->pending.erase(id) == 0) return;
        done(response);
    });
}

void HttpClient::Impl::Remove(RequestId id) {
    auto found = running.find(id);
    if (found == running.end()) return;
    // The handle must leave the multi handle before the Transfer's destructor cleans it up.
    curl_multi_remove_handle(multi, found->second->easy);
    running.erase(found);
}

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
    // Started last, because Run reads the options and the multi handle from its first round on.
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    // The order matters: answers already queued are disowned first, then the worker is stopped and
    // joined, and the multi handle goes once Run has taken its transfers out.
    impl_->delivery->alive = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->Wake();
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback done) {
    // The ticket inside counts from here, on the caller's thread, so the request is in flight
    // before Send returns.
    auto transfer = std::make_unique<Transfer>();
    transfer->id = impl_->nextId++;
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    RequestId id = transfer->id;
    impl_->delivery->pending.insert(id);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(transfer));
    }
    impl_->Wake();
    return id;
}

HttpClient::RequestId HttpClient::Get(std::string url, Callback done) {
    return Send({.method = HttpMethod::Get, .url = std::move(url)}, std::move(done));
}

HttpClient::RequestId HttpClient::Post(std::string url, std::string body, HttpHeaders headers, Callback done) {
    return Send(
        {.method = HttpMethod::Post, .url = std::move(url), .headers = std::move(headers), .body = std::move(body)},
        std::move(done));
}

void HttpClient::Cancel(RequestId id) {
    // Forgetting the id is what silences the callback; the message to the worker below just ends
    // the transfer early.
    if (impl_->delivery->pending.erase(id) == 0) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->cancelled.push_back(id);
    }
    impl_->Wake();
}

void HttpClient::CancelAll() {
    impl_->delivery->pending.clear();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.clear();
        impl_->cancelAll = true;
    }
    impl_->Wake();
}

std::size_t HttpClient::Pending() const {
    return impl_->delivery->pending.size();
}

}  // namespace engine
