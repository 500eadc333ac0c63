#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace standin {
class StandInServer;
}

namespace app {

/// Where the game finds its servers: a separate one at `host`, trusted by the certificate `trust`, or, when no host
/// is given, the stand-in server started inside this process.
struct ServerChoice {
    std::string host;
    std::string trust;
};

/// Points the clients' settings at the servers. Without a host it starts the in-process server, keeping its state
/// in `data`/server and reading the rules from `content`, and hands its certificate, signing key and password
/// affixes to the clients; the server lives as long as the pointer. With a host, the secrets come from the
/// environment. `clockOffset` moves the in-process server's clock, so that it agrees with a game clock that is not
/// the system's. Throws std::runtime_error of one line when the choice cannot be used.
std::unique_ptr<standin::StandInServer> ConnectServers(const ServerChoice& choice, const std::filesystem::path& data,
                                                       const std::filesystem::path& content,
                                                       std::optional<std::int64_t> clockOffset = std::nullopt);

}  // namespace app
