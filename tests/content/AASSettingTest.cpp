/*
 * Runs the settings start-up of AAS against a loopback server and checks which content root is
 * chosen, what is logged and which settings file stays on disk. SetUp points the static AAS state
 * at a temporary folder and at the server's certificate; a test then writes local settings that
 * list some roots, and Run starts the initialisation and waits for it to settle. The server's
 * handler counts requests per root in hits while a log listener gathers lines, so a test can match
 * failures logged against requests served. Because AAS keeps its state in statics, it is cleared
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "content/assets/AAS.h"
#include "engine/core/Log.h"
#include "support/DrainUntil.h"
#include "support/TempFolder.h"
#include "support/TestTlsServer.h"

using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::AASSetting;

namespace content::testing {
namespace {

// The first root gets only an opening quote and later ones a comma before it, so an empty list
// gives [] with no stray comma. Nothing is escaped: roots and version must not contain quotes or
// backslashes.
std::string SettingsJson(const std::vector<std::string>& roots, const std::string& version = "1.0.2") {
    std::string list;
    for (const auto& root : roots) list += (list.empty() ? "\"" : ",\"") + root + "\"";
    return R"({"DevelopCode":"tandu","Platform":"Linux","BundleVersion":")" + version +
           R"(","BundleVersionCode":12,"ResVersion":"7","CDNRoots":[)" + list + "]}";
}

/// Content roots on a loopback server: "/good", "/other" and "/moved" answer settings, "/bad" an HTTP error,
/// "/junk" a text that is no settings, "/slow" answers after a second.
class AASSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the keys before the handler exists. The handler only looks keys up, so answering
        // a request changes an atomic counter and never the map itself.
        for (const char* root : {"/bad", "/junk", "/slow", "/good", "/moved"}) hits[root] = 0;
        AAS::ForgetSettings();
        AAS::SetSettingFolders(folder / "streaming", folder / "data");
        AAS::SetSettingTrust(server.CertificateFile());
        listener = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            // Info lines are left out, so LinesWith counts only what was logged at other levels.
            if (level != engine::LogLevel::Info) lines.emplace_back(text);
        });
        server.SetHttpHandler([this](const engine::testing::TestTlsServer::HttpCall& call)
                                  -> std::optional<engine::testing::TestTlsServer::HttpAnswer> {
            // Cuts the target at its second slash: "/good/a/b.json" gives "/good". Without a
            // second slash find returns npos and the whole target is kept.
            const std::string root = call.target.substr(0, call.target.find('/', 1));
            if (auto hit = hits.find(root); hit != hits.end()) ++hit->second;
            if (root == "/bad") return engine::testing::TestTlsServer::HttpAnswer{500, "down"};
            if (root == "/junk") return engine::testing::TestTlsServer::HttpAnswer{200, "{not settings"};
            if (root == "/slow") {
                // The hit is counted before this sleep, so a request that the client gives up on
                // after 0.3 seconds still shows in hits.
                std::this_thread::sleep_for(std::chrono::seconds(1));
                return engine::testing::TestTlsServer::HttpAnswer{200, SettingsJson({Root("/slow")})};
            }
            // Read at the time of the request, so a test sets remoteFromGood before the run that
            // should see it and may change it between runs.
            if (root == "/good") return engine::testing::TestTlsServer::HttpAnswer{200, remoteFromGood};
            if (root == "/moved")
                return engine::testing::TestTlsServer::HttpAnswer{200, SettingsJson({Root("/moved")}, "2.0")};
            return engine::testing::TestTlsServer::HttpAnswer{404, ""};
        });
    }
    void TearDown() override {
        // The listener captures the fixture, so it must be gone before the fixture is.
        engine::RemoveLogListener(listener);
        for (const char* root : {"/bad", "/junk", "/slow", "/good", "/moved"}) hits[root] = 0;
        AAS::ForgetSettings();
        AAS::SetSettingFolders({}, {});
        AAS::SetSettingTrust({});
    }

    std::string Root(const std::string& path) const { return server.Url(path); }
    void WriteLocal(const std::vector<std::string>& roots) {
        ASSERT_TRUE(AASSetting::WriteSettingToFile(AAS::pathLocalSetting(), *AASSetting::Parse(SettingsJson(roots))));
    }
    // True only if the initialisation resolved within ten seconds; a rejection and a wait that
    // runs out both give false.
    bool Run(float timeOut) {
        auto done = AAS::InitSettingAsync(timeOut);
        return engine::testing::DrainUntil([&done] { return !done.IsPending(); }, std::chrono::seconds(10)) &&
               done.IsResolved();
    }
    // Counts lines, not occurrences: a line that holds the part twice counts once.
    int LinesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    engine::testing::TempFolder folder;
    engine::testing::TestTlsServer server;
    std::string remoteFromGood;
    std::map<std::string, std::atomic<int>> hits;
    std::vector<std::string> lines;
    int listener = 0;
};

TEST_F(AASSettingTest, NamesPathsAndText) {
    auto setting = AASSetting::Parse(SettingsJson({"https://a"}));
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->ToString(), "1.0.2-7(12)");
    EXPECT_EQ(setting->CombineURLRelativeFolder(), "tandu/Linux/1.0.2");
    EXPECT_EQ(AASSetting::GetSettingFileName(true), "AASSetting-debug.json");
    EXPECT_EQ(AASSetting::GetSaveFileRelativePath("Android", false), "AAS/Android/AASSetting.json");
    auto copy = setting->Clone();
    copy->CDNRoots.push_back("https://b");
    EXPECT_EQ(setting->CDNRoots.size(), 1u) << "a clone has its own list of roots";
    EXPECT_FALSE(AASSetting::WriteSettingToFile("bare.json", *setting)) << "a path without a folder";

    EXPECT_EQ(AAS::remoteCDNRoot(), "") << "nothing set and no settings files";
    EXPECT_TRUE(Run(0)) << "no local settings: logged, and done";
    EXPECT_EQ(LinesWith("Read Fail Local Setting at Path: "), 1);
}

TEST_F(AASSettingTest, SkipsBrokenRootsEachWithItsOwnLineAndKeepsTheFirstThatAnswers) {
    remoteFromGood = SettingsJson({Root("/good")});
    WriteLocal({Root("/bad"), Root("/junk"), Root("/slow"), Root("/good")});
    EXPECT_TRUE(Run(0.3f));
    EXPECT_EQ(AAS::remoteCDNRoot(), Root("/good"));
    ASSERT_TRUE(AAS::remoteSetting());
    EXPECT_EQ(AAS::remoteSetting()->CDNRoots, std::vector<std::string>{Root("/good")});
    EXPECT_TRUE(AASSetting::ReadSettingFromFile(AAS::pathRemoteSetting())) << "the good download was kept";
    // The start is random, so a root before the first answer may not have been tried.
    EXPECT_EQ(LinesWith(", HttpError:"), hits["/bad"].load());
    // If "/good" happens to be asked first, the counts for the other roots are 0 on both sides, so
    // only equality with hits can be checked, not a fixed number.
    EXPECT_EQ(LinesWith("Read Fail Remote Setting at Path: "), hits["/junk"].load());
    EXPECT_EQ(LinesWith(", TimeOut:"), hits["/slow"].load());
    // The downloaded settings name the same root again, and that root is not asked a second time.
    EXPECT_EQ(hits["/good"], 1);
}

TEST_F(AASSettingTest, AFailedSecondProbeNeverReplacesTheGoodSettingsFile) {
    // The settings from the local root name other roots, none of which answers with settings.
    remoteFromGood = SettingsJson({Root("/junk"), Root("/bad")});
    WriteLocal({Root("/good")});
    EXPECT_TRUE(Run(2));
    // The first probe reaches "/good" and keeps its answer. The second goes over the roots named
    // in that answer, finds none that works, and the local root is used after all.
    EXPECT_EQ(LinesWith("Use Local CDNRoot: " + Root("/good")), 1);
    EXPECT_EQ(AAS::remoteCDNRoot(), Root("/good"));
    auto kept = AASSetting::ReadSettingFromFile(AAS::pathRemoteSetting());
    ASSERT_TRUE(kept) << "the settings file still parses";
    EXPECT_EQ(kept->CDNRoots, (std::vector<std::string>{Root("/junk"), Root("/bad")}));

    // A second probe that does answer gives its root and its settings.
    AAS::ForgetSettings();
    // The local settings written above still lead to "/good", which now names "/moved" as its
    // root.
    remoteFromGood = SettingsJson({Root("/moved")});
    EXPECT_TRUE(Run(2));
    EXPECT_EQ(AAS::remoteCDNRoot(), Root("/moved"));
    // Version "2.0" is sent only by "/moved", while "/good" sends 1.0.2, so the version shows
    // whose settings were saved last.
    EXPECT_EQ(AASSetting::ReadSettingFromFile(AAS::pathRemoteSetting())->BundleVersion, "2.0");
}

TEST_F(AASSettingTest, ReadingByAddressHasATimeLimit) {
    remoteFromGood = SettingsJson({"x"});
    EXPECT_EQ(AASSetting::ReadSettingFromFile(Root("/good/file"))->CDNRoots, std::vector<std::string>{"x"});
    EXPECT_EQ(AASSetting::ReadSettingFromFile(Root("/bad/file")), nullptr);
    // A static limit shared with other tests. The checks that follow are EXPECTs, which do not
    // leave the test on failure, so the last line still puts it back to 10.
    AASSetting::blockingReadSeconds = 0.3f;
    server.StallConnections(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AASSetting::ReadSettingFromFile(Root("/good/file")), nullptr);
    // The bound of 3 seconds leaves a slow machine some room above the 0.3 second limit, yet lies
    // well below the usual 10.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    AASSetting::blockingReadSeconds = 10;
}

}  // namespace
}  // namespace content::testing
