#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

/// The ports of the server's three faces; 0 asks for a free one.
struct ServerPorts {
    std::uint16_t business = 8021;
    std::uint16_t pay = 8031;
    std::uint16_t lobby = 8041;
};

/// Where the server keeps its state and listens, and which content its rules read.
struct ServerOptions {
    std::filesystem::path dataFolder;
    std::string listenAddress = "127.0.0.1";
    ServerPorts ports;
    std::filesystem::path contentFolder;
};

/// The stand-in for the game's outside servers: business and pay over HTTPS, the lobby over WSS, in one process.
/// It serves on threads of its own from Start until it is destroyed.
class StandInServer {
public:
    /// Throws std::runtime_error when the data folder, the content or a port cannot be had.
    static std::unique_ptr<StandInServer> Start(const ServerOptions& options);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    /// The ports it listens on, with free ones filled in.
    ServerPorts Ports() const;
    /// The certificate the game must trust, and nothing else.
    const std::filesystem::path& CertificateFile() const;
    /// The request-signing key the game must sign with.
    const std::string& SignKey() const;
    /// The affixes of the password derived from a platform user id.
    const std::string& SdkAffixes() const;
    /// The key the platform signs its payment notices with, for the platform stand-in alone.
    const std::string& PlatformKey() const;
    /// Stops the lobby: its connections close and new ones are turned away until it opens again. Pushes for
    /// players meanwhile wait in the store.
    void SetLobbyOpen(bool open);
    /// Stops business and pay: their connections close and new ones are turned away until they open again. What
    /// was stored before stays; a request that arrives meanwhile changes nothing.
    void SetHttpOpen(bool open);
    /// Moves the server's clock, as the developer's clock command moves the game's.
    void MoveClock(std::int64_t seconds);
    /// Holds the server's clock at a moment, as a driver's virtual clock gives it; from then on only this moves it.
    void SetTime(std::int64_t unixSeconds);
    /// The main-line level that players made from now on start at (1 unless set), with what opens by then open.
    void SetNewPlayerLevel(std::int32_t level);
    /// The platform's word on an order, as the payment stand-in gives it: paid grants the order's goods once and
    /// pushes them to the player; true when this call granted them.
    bool ConfirmPayment(std::string_view orderId);
    /// The platform's word that an order will not be paid.
    void CancelPayment(std::string_view orderId);
    /// The platform's word that the account behind a login token passed real-name verification; the age in years,
    /// or nothing for an impossible date of birth ("YYYYMMDD").
    std::optional<std::int32_t> RecordRealName(std::string_view unifiedToken, std::string_view birthDate);

    struct Impl;

private:
    explicit StandInServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Starts the server inside the game's own process, on free loopback ports.
std::unique_ptr<StandInServer> StartInProcessServer(const std::filesystem::path& dataFolder,
                                                    const std::filesystem::path& contentFolder);

/// The platform login token that the server accepts for a user id: what the platform stand-in hands out.
std::string MakeSdkToken(std::string_view userId, std::string_view signKey);
/// The password the game derives from a platform user id, the lower-case MD5 of the id between the affixes.
std::string SdkPassword(std::string_view userId, std::string_view affixes);

}  // namespace standin
