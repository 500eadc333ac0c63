#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "shell/net/records/Envelope.h"
#include "shell/net/records/LoginMessages.h"
#include "standin/server/StandInServer.h"

namespace standin::testing {

/// A fresh folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A small content folder: three levels, a coin shop, a cash shop, avatars, frames, unlocks, cards and the settings.
void WriteTestContent(const std::filesystem::path& folder, bool withLevels = true);

/// The count of an item in an inventory record's text: 0 when the item is not in it, -1 when there is no record.
std::int32_t CountOf(const std::optional<std::string>& itemText, std::int32_t id);

struct HttpReply {
    long status = 0;
    std::string body;
};

/// A plain HTTPS client over libcurl that trusts one certificate and nothing else.
class HttpsClient {
public:
    HttpsClient(std::filesystem::path certificate, std::string baseUrl);
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    /// Status 0 when no reply came; `error` then says why.
    HttpReply Post(const std::string& path, const std::string& body, const std::optional<std::string>& bearer = {});
    std::string error;

private:
    std::filesystem::path certificate_;
    std::string baseUrl_;
    void* curl_;
};

/// A logged-in player as a test sees it.
struct TestPlayer {
    LoginResponse login;
    std::string token;
};

/// A running server on free loopback ports over the test content, with a client that signs as the game does.
class ServerTest : public ::testing::Test {
protected:
    ServerTest();

    TestPlayer Login(const std::string& account, const std::string& password = "secret");
    /// Posts a signed envelope; the time stamp is the server's clock moved by `skew`.
    WebResponseData Call(const TestPlayer& player, std::int32_t protocol, const std::string& data,
                         std::int64_t skew = 0);
    template <class Reply, class Request>
    Reply Operation(const TestPlayer& player, std::int32_t protocol, const Request& request) {
        const WebResponseData envelope = Call(player, protocol, engine::ToJson(request));
        EXPECT_EQ(envelope.Code, 0) << envelope.Msg;
        return ReadReply<Reply>(envelope.Data.value_or("{}"));
    }
    /// The reply inside a call's envelope, whatever the envelope's code.
    template <class Reply>
    Reply ReplyOf(const TestPlayer& player, std::int32_t protocol, const std::string& data) {
        return ReadReply<Reply>(Call(player, protocol, data).Data.value_or("{}"));
    }
    /// The player's whole state, as the start-up reads it.
    std::string StateOf(const TestPlayer& player);
    std::int64_t ServerNow() const;
    /// Moves the server's clock, and the time stamps of this client with it.
    void MoveClock(std::int64_t seconds);

    ScratchFolder data_;
    ScratchFolder content_;
    std::unique_ptr<StandInServer> server_;
    std::unique_ptr<HttpsClient> client_;
    std::int64_t clockOffset_ = 0;
};

}  // namespace standin::testing
