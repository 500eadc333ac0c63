/*
 * Exercises the account bridge against a fake platform. Each request leaves as JSON, the fake adds
 * a response to that same JSON and posts it to the main-thread queue, and draining the queue
 * delivers it to the receiver by name. The fixture creates that receiver, takes over the toast
 * hook and collects callbacks as pairs of request id and code. Nothing of an answer can be seen
 * before the queue is drained, so the tests drain it before they check callbacks, stored login
 * data or log lines.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/fields/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "shell/net/LoginMgr.h"
#include "shell/net/NetHooks.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/AndroidManager.h"
#include "storage/StoreFixture.h"
#include "storage/UserDataManager.h"

namespace {

/// Takes the account bridge's requests and answers the one the test names, on the next drain.
class AccountPlatform : public ISdkPlatform {
public:
    void CallSDKMethod(const std::string& message) override {
        if (refuse) throw std::runtime_error("no activity");
        requests.push_back(engine::Json::Parse(message));
    }
    void CallStatic(const std::string&, const std::vector<std::string>&) override {}
    // The request part goes back unchanged and only the response is added. The index counts
    // requests in the order they were sent, and one that was never sent throws.
    void Answer(std::size_t index, std::int64_t code, const std::string& msg, const std::string& result) {
        engine::Json answer = requests.at(index);
        answer.Set("response",
                   engine::Json::Object(
                       {{"code", engine::Json(code)}, {"msg", engine::Json(msg)}, {"result", engine::Json(result)}}));
        // The text is captured by value because the local answer is gone by the time the queue is
        // drained.
        engine::PostToMainThread(
            [text = answer.Dump()] { DeliverSdkMessage(AndroidManager::kReceiverName, "OnReceiveAndroidMsg", text); });
    }
    bool refuse = false;
    std::vector<engine::Json> requests;
};

class AndroidManagerTest : public Kvt::testing::StoreFixture {
protected:
    AndroidManagerTest() {
        AndMgr::SetPlatform(platform);
        NetHooks::Current().showToast = [this](const std::string& text, float) { toasts.push_back(text); };
        // The node must carry this name, since Answer addresses its messages to it.
        node = engine::Node::Create(AndroidManager::kReceiverName);
        bridge = &node->Add<AndroidManager>();
    }
    // The toast hook captures this fixture, so it has to be reset before the fixture goes away.
    ~AndroidManagerTest() override {
        AndMgr::SetPlatform(nullptr);
        NetHooks::Current() = NetHooks{};
    }
    AndroidManager::RequestBack Record() {
        return [this](std::int64_t reqId, std::int64_t code) { answers.emplace_back(reqId, code); };
    }

    engine::World world;
    std::shared_ptr<AccountPlatform> platform = std::make_shared<AccountPlatform>();
    engine::Handle<engine::Node> node;
    AndroidManager* bridge = nullptr;
    std::vector<std::pair<std::int64_t, std::int64_t>> answers;
    std::vector<std::string> toasts;
};

TEST_F(AndroidManagerTest, TheFirstBindsALaterCopyGoesAndTheVibrationSwitchFlips) {
    ASSERT_EQ(AndroidManager::instance(), bridge);
    engine::Handle<engine::Node> later = engine::Node::Create("Later");
    later->Add<AndroidManager>();
    EXPECT_EQ(AndroidManager::instance(), bridge);
    EXPECT_TRUE(bridge->trembleState);
    bridge->PingPangTrembleState();
    EXPECT_FALSE(bridge->trembleState);
}

TEST_F(AndroidManagerTest, AnswersReachTheLastCallbackAndFillTheLocalRecords) {
    UserDataManager::Instance().Startup();
    bridge->GetPhoneCode("13800000000", nullptr);
    EXPECT_TRUE(bridge->GetPhoneBackWordAndClear().empty()) << "asking for a code empties the slot";
    bridge->Login("13800000000", "1234", Record());
    bridge->ReSetPSW("new-secret", "5678", Record());
    // The param is JSON text inside the JSON request and needs a second parse. The caller passes
    // only the password and the code; the bridge puts userId in front by itself.
    const engine::Json reset = engine::Json::Parse(platform->requests.back()["request"]["param"].AsText());
    ASSERT_EQ(reset.Members().size(), 3u);
    EXPECT_EQ(reset.Members()[0].first, "userId");
    EXPECT_EQ(reset.Members()[1].first, "pwd");
    EXPECT_EQ(reset.Members()[2].first, "verifyCode");

    // Index 0 is the code request, 1 the login and 2 the password reset. All three answers are
    // queued first, and a single drain handles them in this order.
    platform->Answer(0, 0, "", "");
    platform->Answer(1, 0, "", R"({"userId":"u-42","unifiedToken":"t","extension":""})");
    platform->Answer(2, 5, "reset:1029", "");
    engine::DrainMainThreadQueue();
    EXPECT_EQ(bridge->GetPhoneBackWordAndClear(), AndroidManager::kPlaceholderCode);
    EXPECT_TRUE(bridge->GetPhoneBackWordAndClear().empty());
    EXPECT_EQ(UserDataManager::Instance().GetLogin().userId, "u-42");
    EXPECT_EQ(bridge->phoneCache, "13800000000");
    // The one pending callback is the last one given, and it hears every answer.
    EXPECT_EQ(answers, (std::vector<std::pair<std::int64_t, std::int64_t>>{{257, 0}, {258, 0}, {263, 5}}));
    // Only the reset failed, so there is one toast: its message "reset:1029" has been turned into
    // the text for the player, and the two successful answers show none.
    EXPECT_EQ(toasts, std::vector<std::string>{"该账号已被封号"});
}

TEST_F(AndroidManagerTest, ARefusedSendCallsBackOnceAndKeepsNoCallback) {
    platform->refuse = true;
    bridge->LoginAccount("ana", "secret", Record());
    // The failure goes through the queue as a real answer would, so the caller is not called back
    // from inside its own request.
    EXPECT_TRUE(answers.empty());
    engine::DrainMainThreadQueue();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, 260);
    EXPECT_NE(answers[0].second, 0);
    // A callback left in the slot would also hear the answer to some later request.
    EXPECT_FALSE(bridge->onRequestBack);
}

TEST_F(AndroidManagerTest, AnAccountLoginIsTheNextServerLoginAndItsSecretsStayOutOfTheLog) {
    UserDataManager::Instance().Startup();
    LoginMgr::Release();
    // A guest login is put in place first, so the test can tell that the account's answer replaces
    // it.
    LoginMgr::Inst().sdkLoginInfo = SdkLoginInfo{.userId = "guest-1", .unifiedToken = "guest-token", .extension = ""};
    std::vector<std::string> lines;
    const int listener =
        engine::AddLogListener([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    bridge->LoginAccount("ana7", "pass-word-1", Record());
    platform->Answer(0, 0, "", R"({"userId":"account-9","unifiedToken":"secret-token","extension":"account"})");
    // This request is answered with an error, so the log search covers a failed call as well as a
    // successful one.
    bridge->AdultFilt("Li Lei", "110105199003071239", "account-9", Record());
    platform->Answer(1, 1, "refused:1071", "");
    engine::DrainMainThreadQueue();
    // The listener refers to the local lines, so it must be removed before the test ends.
    engine::RemoveLogListener(listener);

    ASSERT_TRUE(LoginMgr::Inst().sdkLoginInfo);
    EXPECT_EQ(LoginMgr::Inst().GetSDKUid(), "account-9") << "the server login that follows is the account's";
    EXPECT_EQ(LoginMgr::Inst().loginType, "account");
    // With no lines at all the search below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        for (const char* secret : {"pass-word-1", "secret-token", "110105199003071239", "Li Lei"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    LoginMgr::Release();
}

}  // namespace
