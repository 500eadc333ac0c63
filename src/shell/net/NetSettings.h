#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// What the server clients need to know of the outside world: where the three servers are, whom to trust, the
/// build's ids, and the secrets shared with the servers. The signing key and the password affixes are never built
/// in: they come from the settings `TANDU_SIGN_KEY`, `TANDU_PASSWORD_PREFIX` and `TANDU_PASSWORD_SUFFIX`, or, when
/// the game runs its own server, from that server.
struct NetSettings {
    /// Scheme, host and port of the business server, with no trailing slash.
    std::string serverHost;
    std::string serverHostPay;
    /// A wss address of the lobby.
    std::string serverHostLobby;
    /// Scheme, host and port of the account-verification and minors' play-time services; empty for the business
    /// server's, which stands in for both.
    std::string realNameHost;
    std::string playTimeHost;
    /// The authorities the clients trust, in PEM; empty for those of the system.
    std::filesystem::path trustFile;

    std::int32_t gameId = 0;
    std::int32_t serverId = 0;
    std::int32_t channelId = 0;
    std::string timeZone;

    /// 17 printable ASCII characters; it enters signatures and is never sent or logged.
    std::string signKey;
    /// The affixes around an SDK user id whose digest is the account's password.
    std::string passwordPrefix;
    std::string passwordSuffix;

    static constexpr std::size_t kSignKeyLength = 17;

    /// The settings the clients use. The game sets them before it starts a client.
    static NetSettings& Current();
    /// Fills the secrets from the process settings; those that are unset stay as they are.
    void ReadSecretsFromEnvironment();
    /// Why the signing key cannot be used, or nothing when it can.
    std::optional<std::string> SignKeyProblem() const;
    /// Why an SDK password cannot be derived, or nothing when it can.
    std::optional<std::string> PasswordAffixProblem() const;
};
