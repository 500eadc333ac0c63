/*
 * Sends JSON posts over one of two HTTP clients and turns each reply into a settled promise. Both
 * routes sort replies the same way: success resolves with the body, a transport error comes next,
 * and what remains is an HTTP status turned into text. They differ in content type, in their
 * rejection texts and in when their client is made. The typed posts in the header build on these
 * text posts and read the body afterwards.
 */
#include "shell/net/HTTPHelper.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

// Members are initialised in the order the class declares them, so trustFile_ copies the path
// before client_ moves it away. Declaring client_ first would break the copy that the second
// client needs later.
HTTPHelper::HTTPHelper(std::string url, std::filesystem::path trustFile)
    : Url(std::move(url)),
      trustFile_(trustFile),
      client_(std::make_unique<engine::HttpClient>(engine::HttpOptions{.caFile = std::move(trustFile)})) {}

engine::HttpHeaders HTTPHelper::Headers(std::string contentType) const {
    engine::HttpHeaders headers{{"Content-Type", std::move(contentType)}};
    if (Token) headers.emplace_back("Authorization", "Bearer " + *Token);
    return headers;
}

engine::Promise<std::string> HTTPHelper::PostJson(const std::string& path, std::string json) {
    engine::Promise<std::string> promise;
    // The address and the token are taken now, so that later changes leave this request alone.
    const std::string address = Url + path;
    engine::HttpHeaders headers = Headers("application/json; charset=utf-8");
    if (canLog) engine::LogInfo("HTTPHelper{}\nurl:{}", std::string(59, '-'), address);
    // Captures the promise and the address but not this, and uses only static members, so the
    // reply can be handled without the helper. The captured copy settles the promise already
    // returned.
    client_->Post(address, std::move(json), std::move(headers), [promise, address](const engine::HttpResponse& reply) {
        if (reply.Succeeded()) return promise.Resolve(reply.body);
        // A non-empty error means no usable reply came, so the status is not looked at. The detail
        // goes only to the log; the rejection carries just the address.
        if (!reply.error.empty()) {
            if (canLog) engine::LogWarning("Url={} OnError: {}", address, reply.error);
            return promise.Reject("Url=" + address + " OnError:");
        }
        const std::string reason = ReasonText(reply.status);
        if (canLog)
            engine::LogWarning(
                "Url={} OnError:Transport - Start - request finished Successfully, but the server sent an "
                "error. Status Code: {}-{} Uri: {}",
                address, reply.status, reason, address);
        promise.Reject(reason);
    });
    return promise;
}

engine::Promise<std::string> HTTPHelper::PostJson2(const std::string& path, std::string json) {
    engine::Promise<std::string> promise;
    const std::string address = Url + path;
    if (canLog) engine::LogInfo("HTTPHelper{}\nurl:{}", std::string(59, '-'), address);
    // The second route is rarely taken, so its client and the thread under it come with its first request.
    if (!client2_) client2_ = std::make_unique<engine::HttpClient>(engine::HttpOptions{.caFile = trustFile_});
    client2_->Post(address, std::move(json), Headers("application/json"),
                   [promise, address](const engine::HttpResponse& reply) {
                       if (reply.Succeeded()) return promise.Resolve(reply.body);
                       if (!reply.error.empty()) {
                           if (canLog) engine::LogWarning("OnNetworkError:{}", address);
                           return promise.Reject(reply.error);
                       }
                       if (canLog) engine::LogWarning("OnError:{}", address);
                       // Status 503 rejects with "503 Service Unavailable" here, where the first
                       // route gives only the reason.
                       promise.Reject(fmt::format("{} {}", reply.status, ReasonText(reply.status)));
                   });
    return promise;
}

// The texts come from this fixed table, not from the server's status line. A status outside it
// still gets a non-empty text: 418 gives "HTTP 418".
std::string HTTPHelper::ReasonText(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return fmt::format("HTTP {}", status);
    }
}
