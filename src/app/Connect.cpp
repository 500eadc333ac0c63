/*
 * Fills the shared NetSettings with server addresses, a trusted certificate, a signing key and
 * password affixes, in one of two ways. A named host is joined to fixed ports, its secrets come
 * from the environment, and the caller gets null. With an empty host a server is started in this
 * process, the same fields are copied from what it reports, and the caller owns it. Both ways
 * write the addresses through one helper, so they differ only in host and ports.
 */
#include "app/Connect.h"

#include <cstdlib>
#include <stdexcept>

#include "shell/net/NetSettings.h"
#include "standin/server/StandInServer.h"

namespace app {
namespace {

// The ports of a separate server, as it listens by default.
constexpr int kBusinessPort = 8021;
constexpr int kPayPort = 8031;
constexpr int kLobbyPort = 8041;

void PointAt(NetSettings& settings, const std::string& host, int business, int pay, int lobby) {
    settings.serverHost = "https://" + host + ":" + std::to_string(business);
    settings.serverHostPay = "https://" + host + ":" + std::to_string(pay);
    settings.serverHostLobby = "wss://" + host + ":" + std::to_string(lobby);
}

}  // namespace

std::unique_ptr<standin::StandInServer> ConnectServers(const ServerChoice& choice, const std::filesystem::path& data,
                                                       const std::filesystem::path& content,
                                                       std::optional<std::int64_t> clockOffset) {
    NetSettings& settings = NetSettings::Current();
    if (!choice.host.empty()) {
        if (choice.trust.empty()) throw std::runtime_error("--server needs --trust, the certificate of that server");
        if (!std::filesystem::is_regular_file(choice.trust)) {
            throw std::runtime_error("the certificate " + choice.trust + " cannot be read");
        }
        PointAt(settings, choice.host, kBusinessPort, kPayPort, kLobbyPort);
        settings.trustFile = choice.trust;
        settings.ReadSecretsFromEnvironment();
        // The server's one setting of four characters serves as well as the game's two.
        if (const char* affixes = std::getenv("TANDU_SDK_AFFIXES"); affixes && std::string(affixes).size() == 4) {
            if (settings.passwordPrefix.empty()) settings.passwordPrefix = std::string(affixes, 2);
            if (settings.passwordSuffix.empty()) settings.passwordSuffix = std::string(affixes + 2, 2);
        }
        if (auto problem = settings.SignKeyProblem()) throw std::runtime_error(*problem);
        return nullptr;
    }
    // A certificate without a host is refused, since the in-process server supplies its own below.
    if (!choice.trust.empty()) throw std::runtime_error("--trust belongs to --server");
    std::unique_ptr<standin::StandInServer> server = standin::StartInProcessServer(data / "server", content);
    if (clockOffset) server->MoveClock(*clockOffset);
    // The ports are asked of the running server; the constants above apply only to a separate one.
    const standin::ServerPorts ports = server->Ports();
    // The certificate names localhost and 127.0.0.1; the address avoids a name look-up.
    PointAt(settings, "127.0.0.1", ports.business, ports.pay, ports.lobby);
    settings.trustFile = server->CertificateFile();
    settings.signKey = server->SignKey();
    settings.passwordPrefix = server->SdkAffixes().substr(0, 2);
    settings.passwordSuffix = server->SdkAffixes().substr(2, 2);
    return server;
}

}  // namespace app
