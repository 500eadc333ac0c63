// tandu-server: the stand-in server on its own, until it is stopped.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "standin/server/StandInServer.h"

namespace {

constexpr std::size_t kPortCount = 3;

// Linux's /proc/self/exe link gives the real executable whatever the working directory, so
// /opt/a/tandu-server yields /opt/a/content. Only if the link can't be read does argv[0] serve,
// resolved against the current directory.
std::filesystem::path ContentBesideProgram(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) program = std::filesystem::absolute(argv0);
    return program.parent_path() / "content";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The stand-in for the game's business, pay and lobby servers."};
    standin::ServerOptions options;
    std::vector<std::uint16_t> ports;
    std::string content;
    app.add_option("--data", options.dataFolder, "folder of the server's state, certificate and secrets")->required();
    app.add_option("--listen", options.listenAddress, "address to listen on")->capture_default_str();
    app.add_option("--ports", ports, "ports of business, pay and lobby, as B,P,L (default 8021,8031,8041)")
        ->delimiter(',')
        ->expected(static_cast<int>(kPortCount));
    app.add_option("--content", content, "content folder whose tables the rules read (default: beside the program)");
    // On a bad option or --help this macro prints the message and returns from main, so nothing
    // below runs.
    CLI11_PARSE(app, argc, argv);
    // The option takes exactly three values, so a non-empty list can be indexed up to 2; without
    // it the defaults in options stay.
    if (!ports.empty()) options.ports = {ports[0], ports[1], ports[2]};
    options.contentFolder = content.empty() ? ContentBesideProgram(argv[0]) : std::filesystem::path(content);

    // Signals are taken by a waiting thread, so that the server ends through its destructor.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before Start: new threads inherit this mask, and a thread left unblocked could
    // take SIGINT or SIGTERM and end the process without running destructors.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        auto server = standin::StandInServer::Start(options);
        const standin::ServerPorts bound = server->Ports();
        std::printf("tandu-server: business %u, pay %u, lobby %u on %s; certificate %s\n", bound.business, bound.pay,
                    bound.lobby, options.listenAddress.c_str(), server->CertificateFile().c_str());
        // Piped output is buffered, and sigwait blocks indefinitely, so a reader waiting for the
        // bound ports would otherwise not see them.
        std::fflush(stdout);
        int signal = 0;
        // Either signal ends the wait; leaving the block then destroys the server before main
        // returns 0.
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tandu-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
