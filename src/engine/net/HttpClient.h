#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What an HTTP client asks for.
enum class HttpMethod { Get, Post };

/// One request: a URL (https, http or file), its headers and, for a POST, its body.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
};

/// The answer to a request: the status, body and headers of a response, or the reason there is none.
struct HttpResponse {
    /// The HTTP status; 200 for a file that was read; 0 when `error` is set.
    int status = 0;
    std::string body;
    HttpHeaders headers;
    /// Empty when a response arrived, whatever its status.
    std::string error;

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    /// The first header of that name, compared without case; empty when there is none.
    std::string Header(std::string_view name) const;
};

/// How an HTTP client connects. Certificates are always verified, peer and host name both.
struct HttpOptions {
    /// The authorities to trust, in PEM; when empty, those of the system.
    std::filesystem::path caFile;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
};

/// Runs HTTP requests on one worker thread. Each answer arrives on the main thread at the frame's drain, and it is
/// from the main thread that requests are sent and cancelled.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpOptions options = {});
    /// Cancels whatever is running without waiting for it; no callback is called afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback done);
    /// Also reads file:// URLs, for files and textures: the body holds the bytes.
    RequestId Get(std::string url, Callback done);
    RequestId Post(std::string url, std::string body, HttpHeaders headers, Callback done);

    /// Stops a request; its callback is never called. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    void CancelAll();
    /// Requests whose callback is still to come.
    std::size_t Pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
