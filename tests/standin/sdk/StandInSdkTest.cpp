#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/scene/World.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/NetHooks.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/SdkPlatform.h"
#include "standin/sdk/StandInSdk.h"
#include "standin/server/StandInServer.h"
#include "support/TempFolder.h"

namespace {

using standin::SheetRequest;
using standin::StandInSdk;

constexpr const char* kSignKey = "ABCDEFGHIJKLMNOPQ";
// The one id the fixture's store listing knows; other ids count as unlisted.
constexpr const char* kListedProduct = "100202";

/// A screen whose sheets wait for the test to choose, as a player would.
class HeldScreen : public standin::ISdkScreen {
public:
    // The request carries the decide callback, so keeping it keeps the choice open for as long as
    // the test likes.
    void ShowSheet(SheetRequest request) override { sheets.push_back(std::move(request)); }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    std::vector<SheetRequest> sheets;
    std::vector<std::string> toasts;
};

// Holds the SDK by reference, so it must be taken off AndMgr before that SDK is destroyed.
class Bridge : public ISdkPlatform {
public:
    explicit Bridge(StandInSdk& sdk) : sdk_(sdk) {}
    void CallSDKMethod(const std::string& message) override { sdk_.CallSDKMethod(message); }
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        sdk_.CallStatic(method, arguments);
    }

private:
    StandInSdk& sdk_;
};

struct Answer {
    std::int64_t reqId;
    std::int64_t code;
    std::string result;
};

/// The stand-in SDK behind the game's bridge, answering on the next drain of the main thread as the program wires it.
class StandInSdkTest : public ::testing::Test {
protected:
    StandInSdkTest() {
        // A game started earlier in the process leaves its hooks, which would hold the SDK's notices back.
        NetHooks::Current() = NetHooks{};
        Start();
        // A LoginMgr that still held an earlier login record would resolve new logins without
        // asking the SDK.
        LoginMgr::Release();
    }
    ~StandInSdkTest() override {
        // Runs before the members are destroyed, so AndMgr no longer has a bridge to the SDK when
        // that goes.
        AndMgr::SetPlatform(nullptr);
        LoginMgr::Release();
    }
    /// A start of the SDK on the same folder, as a second start of the game makes.
    void Start() {
        // The assignment below destroys the old SDK, to which the current bridge still refers, so
        // the bridge is detached first and a new one set at the end.
        AndMgr::SetPlatform(nullptr);
        sdk = std::make_unique<StandInSdk>(StandInSdk::Options{
            .folder = folder.Path(),
            .makeToken = [](const std::string& userId) { return standin::MakeSdkToken(userId, kSignKey); },
            .deliver =
                [](const std::string& object, const std::string& method, const std::string& text) {
                    // Posting instead of delivering here is what keeps answers out of the call
                    // that asked. The lambda copies the three strings because it runs after
                    // deliver has returned and the references may have ended.
                    engine::PostToMainThread([=] { DeliverSdkMessage(object, method, text); });
                },
            .decidePayment =
                [this](const std::string& order, bool paid, std::function<void()> told) {
                    // The order is noted before told() reports the decision as made.
                    decided.emplace_back(order, paid);
                    told();
                },
            .country = "JP",
            .screen = &screen,
            .listing = [](const std::string& productId) -> std::optional<standin::StoreListing> {
                if (productId == kListedProduct) return standin::StoreListing{"2800 Coins", "$4.99"};
                return std::nullopt;
            },
        });
        AndMgr::SetPlatform(std::make_shared<Bridge>(*sdk));
    }
    AndMgr::Callback Record() {
        return [this](std::int64_t reqId, std::int64_t code, const std::string& result) {
            answers.push_back({reqId, code, result});
        };
    }
    // Does one whole login and expects exactly one answer. It needs answers to be empty on entry
    // and leaves it empty, so logins can follow one another, but a test that used Record itself
    // must clear the list first.
    SdkLoginInfo Login(AndMgr::ChannelType channel) {
        bridge.channelLogin(channel, Record());
        EXPECT_TRUE(answers.empty()) << "no answer inside the call";
        engine::DrainMainThreadQueue();
        EXPECT_EQ(answers.size(), 1u);
        if (answers.empty()) return {};
        const Answer answer = answers.back();
        answers.clear();
        EXPECT_EQ(answer.code, 0);
        return engine::FromJson<SdkLoginInfo>(answer.result);
    }

    engine::World world;
    engine::testing::TempFolder folder;
    HeldScreen screen;
    std::vector<std::pair<std::string, bool>> decided;
    std::unique_ptr<StandInSdk> sdk;
    // The single instance of the process, so requests still pending would outlast the fixture.
    AndMgr& bridge = AndMgr::Instance();
    std::vector<Answer> answers;
};

TEST_F(StandInSdkTest, AGuestIsTheSamePlayerAfterARestartWithATokenTheServerAccepts) {
    const SdkLoginInfo guest = Login(AndMgr::ChannelType::OVERSEATourist);
    EXPECT_TRUE(guest.userId.starts_with("guest-")) << guest.userId;
    EXPECT_EQ(guest.unifiedToken, standin::MakeSdkToken(guest.userId, kSignKey));
    const SdkLoginInfo google = Login(AndMgr::ChannelType::GOOGLE);
    EXPECT_NE(google.userId, guest.userId) << "the Google channel is an identity of its own";

    // Both identities now have to come from the folder, each under its own channel.
    Start();
    EXPECT_EQ(Login(AndMgr::ChannelType::OVERSEATourist).userId, guest.userId);
    EXPECT_EQ(Login(AndMgr::ChannelType::GOOGLE).userId, google.userId);

    // A kept file that is damaged gives a new guest, never a crash.
    std::ofstream(folder / "sdk-identities.json") << "{\"guest\":";
    // The temporary stream above closed at the end of its statement, so the cut-off JSON is on
    // disk before this start.
    Start();
    const SdkLoginInfo fresh = Login(AndMgr::ChannelType::OVERSEATourist);
    EXPECT_TRUE(fresh.userId.starts_with("guest-"));
    EXPECT_NE(fresh.userId, guest.userId);
}

TEST_F(StandInSdkTest, TheGuestLoginOfTheStartUpKeepsTheLoginRecordOnce) {
    // The login stays open until the drain brings the SDK's answer.
    auto login = LoginMgr::Inst().OVERSEATouristLogin();
    engine::DrainMainThreadQueue();
    ASSERT_TRUE(login.IsResolved());
    ASSERT_TRUE(LoginMgr::Inst().sdkLoginInfo);
    EXPECT_EQ(LoginMgr::Inst().loginType, "another");
    const std::string userId = LoginMgr::Inst().GetSDKUid();
    // A login button tapped after the start-up went on changes nothing and asks the SDK nothing.
    auto again = LoginMgr::Inst().GoogleLogin();
    // Resolved without a drain and with no request pending, so the answer came from the record
    // already kept.
    EXPECT_TRUE(again.IsResolved());
    EXPECT_EQ(bridge.PendingCount(), 0u);
    EXPECT_EQ(LoginMgr::Inst().GetSDKUid(), userId);
}

TEST_F(StandInSdkTest, TheStartUpAnswersAndThenNamesTheCountry) {
    std::vector<int> channels;
    // The hook refers to the local vector, which is why the hooks are reset before the test
    // returns.
    NetHooks::Current().changeChannel = [&](int channel) { channels.push_back(channel); };
    bridge.CallSDKInit();
    engine::DrainMainThreadQueue();
    // The fixture's country, JP, arrives as channel 2, and it is told once.
    EXPECT_EQ(channels, std::vector<int>{2});
    EXPECT_EQ(bridge.PendingCount(), 0u);
    NetHooks::Current() = NetHooks{};
}

TEST_F(StandInSdkTest, InjectedFailuresAnswerWithTheirCodeOrRefuseTheHandOverAndThenHeal) {
    // 261 is the channel login. Each mention makes one call fail, the first with a code of its own
    // and the second without, so two logins answer 1 and the third one works again.
    sdk->InjectFromText("261:1029,261");
    for (int i = 0; i < 2; ++i) {
        bridge.channelLogin(AndMgr::ChannelType::OVERSEATourist, Record());
        engine::DrainMainThreadQueue();
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].code, 1);
    EXPECT_EQ(answers[1].code, 1);
    answers.clear();
    EXPECT_EQ(Login(AndMgr::ChannelType::OVERSEATourist).unifiedToken.empty(), false) << "two mentions, two failures";

    // A refusal differs from a failed answer: the SDK does not take the request at all. The bridge
    // must still call back, with its own code, and no sheet may open.
    sdk->Inject(StandInSdk::kPay, {.refuse = true, .times = 1});
    bridge.CallPay(PayParams{}, Record());
    engine::DrainMainThreadQueue();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, AndMgr::kSendFailedCode) << "a refused hand-over is called back once, with a failure";
    EXPECT_TRUE(screen.sheets.empty());
    // A text that names no request number is rejected with an exception, not skipped.
    EXPECT_THROW(sdk->InjectFromText("pay"), std::invalid_argument);
}

TEST_F(StandInSdkTest, SheetsAnswerAsThePlayerChoosesAndThePlatformDecidesTheOrderFirst) {
    PayParams pay;
    pay.productId = kListedProduct;
    // Name and price from the game must not show on the sheet of a listed product; they are set to
    // values that would stand out there.
    pay.productName = "202";
    pay.price = 10;
    pay.orderID = "order-7";
    bridge.CallPay(pay, Record());
    bridge.ShowAdReward(Record());
    ShareData share;
    share.title = "t";
    bridge.ShareCall(share, Record());
    // Three requests are open at once. Their sheets stand in the order of the calls, which the
    // indexes in the table below rely on.
    engine::DrainMainThreadQueue();
    ASSERT_EQ(screen.sheets.size(), 3u);
    EXPECT_TRUE(answers.empty()) << "nothing is answered before the player chooses";
    EXPECT_EQ(screen.sheets[0].messageKey, "Sdk_Pay_Desc");
    EXPECT_EQ(screen.sheets[0].arguments, (std::vector<std::string>{"2800 Coins", "$4.99"}))
        << "the store's name and price, not the game's placeholders";

    const struct {
        std::size_t sheet;
        bool choice;
        std::int64_t reqId;
        std::int64_t code;
    } cases[] = {{0, true, 267, 0}, {1, false, 273, 1}, {2, true, 275, 0}};
    for (const auto& step : cases) {
        screen.sheets[step.sheet].decide(step.choice);
        // Draining after each choice makes the last answer the one that belongs to this step.
        engine::DrainMainThreadQueue();
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back().reqId, step.reqId);
        EXPECT_EQ(answers.back().code, step.code);
    }
    // Of the three choices the payment alone goes to the platform.
    EXPECT_EQ(decided, (std::vector<std::pair<std::string, bool>>{{"order-7", true}}));

    pay.productId = "424242";
    bridge.CallPay(pay, Record());
    engine::DrainMainThreadQueue();
    ASSERT_EQ(screen.sheets.size(), 4u);
    EXPECT_EQ(screen.sheets[3].messageKey, "Sdk_Pay_Unlisted");
    EXPECT_EQ(screen.sheets[3].arguments, std::vector<std::string>{"202"}) << "an unlisted product shows no price";

    // A web page stays in the game: its sheet names the address, and either way back answers as opened.
    bridge.lauchWeb("https://example.org/privacy", 1, Record());
    engine::DrainMainThreadQueue();
    ASSERT_EQ(screen.sheets.size(), 5u);
    EXPECT_EQ(screen.sheets[4].kind, SheetRequest::Kind::Web);
    EXPECT_EQ(screen.sheets[4].arguments, std::vector<std::string>{"https://example.org/privacy"});
    // Closing the page with false still answers 0, where declining the ad answered 1.
    screen.sheets[4].decide(false);
    engine::DrainMainThreadQueue();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().reqId, 271);
    EXPECT_EQ(answers.back().code, 0);
}

TEST_F(StandInSdkTest, AnalyticsAndTheAccountReportsGoToALocalFile) {
    bridge.TASDKTrack("level_start", {{"level", std::int32_t{3}}});
    bridge.AfterLogin("guest-1");
    bridge.ShowAndroidToast("hello");
    // No drain is needed: the lines are in the file once the calls have returned, one JSON object
    // per line. The toast goes to the screen and adds no line.
    std::ifstream in(sdk->AnalyticsFile());
    std::vector<engine::Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::Parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"].AsText(), "level_start");
    EXPECT_EQ(lines[0]["parameters"]["level"].AsInteger(), 3);
    // The caller gave no building_coin; it is added on the way to the file.
    EXPECT_EQ(lines[0]["parameters"]["building_coin"].AsInteger(), 0);
    EXPECT_EQ(lines[1]["event"].AsText(), "sdk_after_login");
    EXPECT_EQ(screen.toasts, std::vector<std::string>{"hello"});
}

}  // namespace
