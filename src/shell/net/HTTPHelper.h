#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "engine/fields/Json.h"
#include "engine/net/HttpClient.h"
#include "shell/net/records/Envelope.h"

/// The JSON-over-HTTPS transport under the business and pay clients: posts one record to the base address plus a
/// path, with the bearer token when there is one, and hands back a promise of the reply read as a record. It adds no
/// queue, retry or time-out of its own, and it logs no bodies, which carry passwords and tokens.
class HTTPHelper {
public:
    /// `trustFile`: the authorities to trust; empty for those of the system.
    explicit HTTPHelper(std::string url, std::filesystem::path trustFile = {});

    /// Scheme, host and port, with no trailing slash.
    std::string Url;
    /// Null sends no Authorization header; an empty token still sends "Bearer ".
    std::optional<std::string> Token;
    /// Switches on the developer lines about requests and failures; nothing sets it.
    static inline bool canLog = false;

    /// Posts the JSON of `data`. Settles once, on the main thread: a 2xx reply that reads as T resolves; any other
    /// status rejects with its reason text, a request that got no reply with "Url=<address> OnError:", and a reply
    /// that does not read as T with the reader's error.
    template <class T, class Data>
    engine::Promise<T> HTTPPost(const std::string& path, const Data& data) {
        return PostJson(path, engine::ToJson(data)).Then([](const std::string& body) { return ReadReply<T>(body); });
    }

    /// The same post over the second client, with a plain "application/json" content type. An HTTP error rejects
    /// with "<status> <reason text>", a request that got no reply with the client's error, and a reply that does
    /// not read as T with the reader's error. Nothing in the game calls it; it is kept as a second route.
    template <class T, class Data>
    engine::Promise<T> HTTPPost2(const std::string& path, const Data& data) {
        return PostJson2(path, engine::ToJson(data)).Then([](const std::string& body) { return ReadReply<T>(body); });
    }

    /// Posts a JSON text as it is and resolves with the reply's body.
    engine::Promise<std::string> PostJson(const std::string& path, std::string json);
    /// The same over the second client, with the second route's headers and error texts.
    engine::Promise<std::string> PostJson2(const std::string& path, std::string json);

    /// The reason text of an HTTP status, as a status line carries it.
    static std::string ReasonText(int status);

private:
    engine::HttpHeaders Headers(std::string contentType) const;

    std::filesystem::path trustFile_;
    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<engine::HttpClient> client2_;
};
