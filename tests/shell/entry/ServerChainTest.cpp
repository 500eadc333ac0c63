#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/scene/Node.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/entry/EntryPoint.h"
#include "shell/net/NetFixture.h"
#include "shell/net/PayApiCnt.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/SdkPlatform.h"
#include "standin/sdk/StandInSdk.h"
#include "support/TempFolder.h"

namespace tandu::testing {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

// Forwards both kinds of call to the fixture's SDK. It holds a plain reference, so it must be
// taken out of AndMgr before that SDK is destroyed.
class Bridge : public ISdkPlatform {
public:
    explicit Bridge(standin::StandInSdk& sdk) : sdk_(sdk) {}
    void CallSDKMethod(const std::string& message) override { sdk_.CallSDKMethod(message); }
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        sdk_.CallStatic(method, arguments);
    }

private:
    standin::StandInSdk& sdk_;
};

/// The start-up's server chain against a loopback server that answers as each case says, behind the stand-in SDK.
class ServerChainTest : public NetFixture {
protected:
    ServerChainTest() {
        NetSettings::Current().serverHostPay = server.Url("");
        PayApiCnt::Release();
        // No lobby listens here: the chain ends at its connect.
        auto settings = std::make_shared<Tandu::Game::GameInfoDef>();
        settings->ServerHostLobby = "wss://127.0.0.1:1";
        Tandu::Game::GameInfoDef::Override(settings);
        AndMgr::SetPlatform(std::make_shared<Bridge>(sdk));
        // Keeps the retry instead of running it, so the test can repair the server first. The
        // handler captures the fixture and must not stay installed after it.
        Tandu::Game::ShellServices::Get().showStartupError = [this](const std::string& message,
                                                                    std::function<void()> again) {
            errors.push_back(message);
            retry = std::move(again);
        };
        // Comes after the settings, the platform and the error road, so the entry point finds all
        // three in place.
        entry = &node->Add<EntryPoint>();
    }
    ~ServerChainTest() override {
        // The body of a destructor runs before the members go, so the platform and the error
        // handler are dropped while the SDK and the lists they point to still exist.
        AndMgr::SetPlatform(nullptr);
        Tandu::Game::ShellServices::Get() = Tandu::Game::ShellServices{};
        Tandu::Game::GameInfoDef::Override(nullptr);
    }
    // Answers the login itself and leaves other calls to the fixture's default. The token runs for
    // one day from kNow and the refresh token for seven; Uid and NewFlag are what the test reads
    // back after signing in.
    static std::optional<Answer> Good(const Call& call) {
        if (call.target == "/Login/SDKLogin")
            return Answer{200, R"({"Code":0,"Uid":"42","RoleId":"7","Token":"t","Expiration":")" +
                                   FormatIsoUtc(kNow + kDay) + R"(","RefreshToken":"r","RefreshExpiration":")" +
                                   FormatIsoUtc(kNow + 7 * kDay) + R"(","NewFlag":1})"};
        return Default(call);
    }

    // Declared before the SDK because the SDK's initializer reads its path; members are destroyed
    // in reverse, so the folder also outlives the SDK.
    engine::testing::TempFolder folder;
    standin::StandInSdk sdk{{.folder = folder.Path(),
                             .makeToken = [](const std::string& userId) { return "token-of-" + userId; },
                             .deliver =
                                 [](const std::string& object, const std::string& method, const std::string& text) {
                                     // Copies the three strings, since the references may be gone
                                     // by the time the posted task runs.
                                     engine::PostToMainThread([=] { DeliverSdkMessage(object, method, text); });
                                 },
                             .decidePayment = {},
                             .country = "US",
                             .screen = nullptr}};
    engine::Handle<engine::Node> node = engine::Node::Create("EntryPoint");
    EntryPoint* entry = nullptr;
    std::vector<std::string> errors;
    std::function<void()> retry;
};

TEST_F(ServerChainTest, AServerThatIsDownOrSendsGarbageShowsTheErrorOnceAndTheRetrySignsIn) {
    // Starts a server just to learn a port number, then closes it at the end of the block, so that
    // nothing listens there.
    int closedPort = 0;
    {
        engine::testing::TestTlsServer gone;
        closedPort = gone.Port();
    }
    // Each answer spoils one request and passes the rest to Good. The last case keeps the good
    // answers and moves the address instead.
    const struct {
        const char* what;
        std::function<std::optional<Answer>(const Call&)> answer;
        bool down;
    } cases[] = {
        {"front info that is no JSON",
         [](const Call& call) -> std::optional<Answer> {
             if (call.target.starts_with("/FrontInfo/")) return Answer{200, "<html>"};
             return Good(call);
         },
         false},
        {"front info with a server error",
         [](const Call& call) -> std::optional<Answer> {
             if (call.target.starts_with("/FrontInfo/")) return Answer{500, "{}"};
             return Good(call);
         },
         false},
        {"a login reply cut short",
         [](const Call& call) -> std::optional<Answer> {
             if (call.target == "/Login/SDKLogin") return Answer{200, R"({"Code":0,"Uid":)"};
             return Good(call);
         },
         false},
        {"a refused login",
         [](const Call& call) -> std::optional<Answer> {
             if (call.target == "/Login/SDKLogin") return Answer{200, R"({"Code":1024,"Msg":"no"})"};
             return Good(call);
         },
         false},
        {"a business server that is down", &ServerChainTest::Good, true},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        // The retry of the previous round signed in, so the flag has to go back before this round
        // can show a failed start.
        Member().IsLogin = false;
        errors.clear();
        answer = step.answer;
        if (step.down) Member().Http().Url = "https://127.0.0.1:" + std::to_string(closedPort);
        entry->BeginServerChain();
        ASSERT_TRUE(engine::testing::DrainUntil([&] { return !errors.empty(); }));
        // Leaves time for a second message to turn up; without the wait the count below would
        // prove no more than that one had come.
        engine::testing::DrainFor(std::chrono::milliseconds(50));
        EXPECT_EQ(errors.size(), 1u) << "one failure, one message";
        EXPECT_FALSE(Member().IsLogin);
        ASSERT_TRUE(retry);

        // Restores both the answer and the address, as a case may have spoiled either.
        answer = &ServerChainTest::Good;
        Member().Http().Url = server.Url("");
        // Taken out of the member before the call: a retry that fails at once would assign a new
        // function to retry while the old one was still running.
        std::function<void()> again = std::move(retry);
        again();
        ASSERT_TRUE(engine::testing::DrainUntil([&] { return Member().IsLogin; }));
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(Member().GetUid(), "42");
        EXPECT_TRUE(Member().GetIsNew());
    }
    EXPECT_EQ(Counters().shown, Counters().hidden) << "no waiting overlay stays up";
}

}  // namespace
}  // namespace tandu::testing
