/*
 * Tests that the server loses no won level, first under many players at once and then across a
 * sudden kill. Both tests use PlayOnce as their load: it returns a level only after the server has
 * confirmed it, so its result is what the client may rely on. The first test runs the server
 * inside the test process; the second runs it as a child through ServerProcess, kills it under
 * load, starts it again on the same data folder and compares the stored levels with the confirmed
 * ones.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "ServerFixture.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/WebApiProtocol.h"

// POSIX leaves it to the program to declare this; it hands the test's own environment on to the
// child process.
extern char** environ;

namespace standin::testing {
namespace {

using P = WebApiProtocol;
constexpr const char* kWin = R"({"SId":1,"IsWin":true,"LevelTime":9,"ModleCount":0,"IsGetCard":false})";

/// One player's round of a level: a start and a won result; the level reached, or none when refused.
std::optional<std::int32_t> PlayOnce(HttpsClient& client, const std::string& key, const std::string& token,
                                     std::int64_t now) {
    // The start must come before the result, and a refused start ends the round without sending a
    // result.
    for (auto [protocol, data] :
         {std::pair{P::DORV_StartLevel, R"({"StartUseItems":[]})"}, std::pair{P::DORV_LevelResult, kWin}}) {
        const HttpReply reply =
            client.Post("/WebApi/ProcessBusiness", engine::ToJson(MakeWebRequest(protocol, data, key, now)), token);
        if (reply.status != 200) return std::nullopt;
        const auto envelope = ReadReply<WebResponseData>(reply.body);
        // Two codes have to be 0, the envelope's and the inner reply's. The envelope's is tested
        // first, so Data is only read once the envelope reports success.
        if (envelope.Code != 0 || ReadReply<BaseMsgBodyResponse>(*envelope.Data).Code != 0) return std::nullopt;
        if (protocol == P::DORV_LevelResult) {
            return ReadRecordMember<LevelData>(ReadReply<LevelResultResponse>(*envelope.Data).LevelData)->CurLevel;
        }
    }
    return std::nullopt;
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(Durability, FiftyPlayersAtOnceLoseNoUpdate) {
    ScratchFolder data;
    ScratchFolder content;
    // No level table: levels go on without end, so every win shows.
    WriteTestContent(content.Path(), false);
    auto server = StartInProcessServer(data.Path(), content.Path());
    const std::string url = "https://127.0.0.1:" + std::to_string(server->Ports().business);
    constexpr int kPlayers = 50;
    constexpr int kRounds = 4;  // the starter power allows eight
    // Shared by all player threads, hence atomic. The vector of levels needs no lock: it has its
    // full size before the first thread starts, each thread writes only its own place, and it is
    // read after the joins.
    std::atomic<int> failures{0};
    std::vector<std::thread> players;
    std::vector<std::int32_t> reached(kPlayers, 0);
    for (int i = 0; i < kPlayers; ++i) {
        players.emplace_back([&, i] {
            HttpsClient client(server->CertificateFile(), url);
            LoginRequest login;
            login.AccountName = "crowd" + std::to_string(i);
            login.Password = "pw";
            const auto reply = ReadReply<LoginResponse>(client.Post("/Login/login", engine::ToJson(login)).body);
            for (int round = 0; round < kRounds; ++round) {
                // A login without a token sends an empty one, so it shows up as a counted failure
                // instead of ending the process from within a thread.
                const auto level = PlayOnce(client, server->SignKey(), reply.Token.value_or(""), Now());
                if (!level) {
                    ++failures;
                    return;
                }
                reached[i] = *level;
            }
        });
    }
    for (std::thread& player : players) player.join();
    EXPECT_EQ(failures, 0);
    // A new player stands at level 1, so four wins must end at 5. A lower number means that a win
    // was overwritten.
    for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(reached[i], 1 + kRounds) << "player " << i;
}

/// Free loopback ports, found by binding and letting go.
std::vector<std::uint16_t> FreePorts(int count) {
    std::vector<int> sockets;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < count; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which lets the system choose a free one; getsockname then reads which
        // it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        ports.push_back(ntohs(address.sin_port));
        sockets.push_back(s);
    }
    // Closed only after all ports are known, because a port let go earlier could be handed out a
    // second time.
    for (int s : sockets) ::close(s);
    return ports;
}

/// The server program as a child process.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& data, const std::filesystem::path& content,
                  const std::vector<std::uint16_t>& ports) {
        // Looks for the program in the folder of the running test binary, so the working directory
        // does not matter.
        const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tandu-server");
        const std::string portList =
            std::to_string(ports[0]) + "," + std::to_string(ports[1]) + "," + std::to_string(ports[2]);
        std::vector<std::string> arguments = {program,  "--data",    data.string(),   "--ports",
                                              portList, "--content", content.string()};
        // These pointers lead into the strings of arguments, which must stay unchanged until the
        // spawn returns. The null pointer marks the end of the list.
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // Returns once the child exists, not once it listens, so callers wait with Answers before
        // they send anything else.
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    }
    // Also ends the child when a failed ASSERT leaves the test early.
    ~ServerProcess() { Kill(); }
    // SIGKILL cannot be caught, so the server gets no chance to finish or write anything more.
    // Waiting for the child makes sure that it is gone, and its ports with it, before another one
    // starts. The test of pid_ makes a second call harmless and keeps kill from getting 0 or -1,
    // which would signal whole groups of processes.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

/// Waits, within bounds, for the server to answer.
bool Answers(HttpsClient& client) {
    // A hundred tries with 50 ms between them: about five seconds, plus the time of the requests.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (client.Post("/FrontInfo/GetInfo", R"("")").status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(Durability, EveryAcknowledgedChangeOutlivesAKillInMidLoad) {
    ScratchFolder data;
    ScratchFolder content;
    WriteTestContent(content.Path(), false);
    // Power for many rounds, so that the load is still running at the kill.
    std::ofstream(content.Path() / "tables" / "PublicConfig.json") << R"([{"id": 5, "value": "2,1000"}])";
    const std::vector<std::uint16_t> ports = FreePorts(3);
    const std::string url = "https://127.0.0.1:" + std::to_string(ports[0]);
    auto server = std::make_unique<ServerProcess>(data.Path(), content.Path(), ports);
    HttpsClient probe(data.Path() / "cert.pem", url);
    ASSERT_TRUE(Answers(probe)) << probe.error;
    // Read only after the server has answered: the child process writes this file itself, and the
    // requests must be signed with its key.
    const std::string key = [&] {
        std::ifstream in(data.Path() / "sign.key");
        std::string text;
        std::getline(in, text);
        return text;
    }();

    constexpr int kPlayers = 8;
    constexpr int kRounds = 1000;
    std::vector<std::string> tokens(kPlayers);
    // Atomic because the main thread adds up the levels while the players still write them. The
    // size is fixed here, as atomics cannot be moved into a larger vector.
    std::vector<std::atomic<std::int32_t>> acknowledged(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        LoginRequest login;
        login.AccountName = "steady" + std::to_string(i);
        login.Password = "pw";
        tokens[i] = *ReadReply<LoginResponse>(probe.Post("/Login/login", engine::ToJson(login)).body).Token;
        acknowledged[i] = 1;
    }
    std::atomic<bool> killed{false};
    std::vector<std::thread> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.emplace_back([&, i] {
            HttpsClient client(data.Path() / "cert.pem", url);
            // Bounded by the power; the kill ends the rounds much sooner.
            for (int round = 0; round < kRounds && !killed; ++round) {
                const auto level = PlayOnce(client, key, tokens[i], Now());
                // No answer is the expected end after the kill. The win under way stays
                // unconfirmed, whether or not it was stored.
                if (!level) return;
                acknowledged[i] = *level;
            }
        });
    }
    // The kill comes once the players have won some forty levels between them.
    const auto progress = [&] {
        int sum = 0;
        for (const auto& level : acknowledged) sum += level - 1;
        return sum;
    };
    // Gives up after about five seconds even if fewer levels were won; the check on played at the
    // end then fails.
    for (int wait = 0; wait < 1000 && progress() < 40; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The kill comes before the flag so that it hits requests under way. The other way round, the
    // players could stop cleanly between two rounds.
    server->Kill();
    killed = true;
    for (std::thread& player : players) player.join();

    // The same folder and ports keep the address, key and tokens from before in use, so the logins
    // have to outlive the kill too.
    server = std::make_unique<ServerProcess>(data.Path(), content.Path(), ports);
    ASSERT_TRUE(Answers(probe)) << probe.error;
    int played = 0;
    for (int i = 0; i < kPlayers; ++i) {
        const HttpReply reply = probe.Post(
            "/WebApi/ProcessBusiness",
            engine::ToJson(MakeWebRequest(P::DORV_GetPlayerData, R"({"SId":1,"ChannelId":0})", key, Now())), tokens[i]);
        const auto envelope = ReadReply<WebResponseData>(reply.body);
        ASSERT_EQ(envelope.Code, 0) << envelope.Msg;
        const auto state = ReadReply<GetPlayerDataResponse>(*envelope.Data);
        const std::int32_t stored = ReadRecordMember<LevelData>(state.LevelData)->CurLevel;
        // What was acknowledged is there; at most the one change in flight at the kill may be there too.
        EXPECT_GE(stored, acknowledged[i]) << "player " << i;
        // One is the limit because a player sends the next request only after the last answer.
        // With level 6 confirmed, 6 or 7 may be stored.
        EXPECT_LE(stored, acknowledged[i] + 1) << "player " << i;
        played += acknowledged[i] - 1;
    }
    EXPECT_GE(played, 40) << "the kill came before the load";
    EXPECT_LT(played, kPlayers * kRounds) << "the kill came after the load";
}

}  // namespace
}  // namespace standin::testing
