/*
 * Tests how AndMgr sends requests to the platform and hands the answers back. A request goes out
 * as JSON under an id and leaves a pending callback; its answer returns through the main-thread
 * queue and finds the callback by that id. Other cases are a platform that throws, one that is
 * replaced between two sends, and country notices that nobody asked for. The bridge and the hooks
 * are shared between tests, so the fixture sets its platform first and resets both at the end.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/MainThread.h"
#include "engine/scene/World.h"
#include "shell/net/NetHooks.h"
#include "shell/sdk/AndMgr.h"

namespace {

/// A platform that answers each request by its id on a later drain, as the phone's SDK does, or refuses to take it.
class FakePlatform : public ISdkPlatform {
public:
    void CallSDKMethod(const std::string& message) override {
        if (refuse) throw std::runtime_error("no activity");
        requests.push_back(engine::FromJson<AndMgr::CallInfo>(message));
    }
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        statics.emplace_back(method, arguments);
    }
    /// Answers the oldest request on the next drain.
    void Answer(std::int64_t code, const std::string& result) {
        // Copied before the pop, because a reference to the front element would dangle after it.
        // There must be a request waiting: front on an empty deque is undefined.
        AndMgr::CallInfo info = requests.front();
        requests.pop_front();
        info.response = AndMgr::Response{.code = code, .msg = code ? "fail:1029" : "", .result = result};
        engine::PostToMainThread(
            [text = engine::ToJson(info)] { DeliverSdkMessage("AndMgr", "OnReceiveAndroidMsg", text); });
    }
    // Builds a message the platform sends unasked: it has the shape of an answer, but carries the
    // reserved id kCountryNoticeId and the country as its result.
    static std::string Notice(const std::string& country) {
        AndMgr::CallInfo info{.scenitName = "AndMgr",
                              .methodName = "OnReceiveAndroidMsg",
                              .request = AndMgr::Request{.reqId = AndMgr::kCountryNoticeId, .fun = "", .param = {}},
                              .response = AndMgr::Response{.code = 0, .msg = {}, .result = country}};
        return engine::ToJson(info);
    }

    bool refuse = false;
    std::deque<AndMgr::CallInfo> requests;
    std::vector<std::pair<std::string, std::vector<std::string>>> statics;
};

struct Answered {
    std::int64_t reqId;
    std::int64_t code;
    std::string result;
};

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() { AndMgr::SetPlatform(platform); }
    ~BridgeTest() override {
        AndMgr::SetPlatform(nullptr);
        NetHooks::Current() = NetHooks{};
    }
    AndMgr::Callback Record() {
        return [this](std::int64_t reqId, std::int64_t code, const std::string& result) {
            answers.push_back({reqId, code, result});
        };
    }

    engine::World world;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    AndMgr& bridge = AndMgr::Instance();
    std::vector<Answered> answers;
};

TEST_F(BridgeTest, AnswersReachTheirCallerByIdOnALaterFrameAndACallbackMayAskAgain) {
    int asked = 0;
    // Declared before it is assigned, so that the lambda can capture it by reference and pass
    // itself on as the next callback.
    std::function<void(std::int64_t, std::int64_t, const std::string&)> again;
    again = [&](std::int64_t reqId, std::int64_t code, const std::string& result) {
        answers.push_back({reqId, code, result});
        // The first answer asks again from inside its callback; the new callback must survive.
        if (++asked == 1) bridge.channelLogin(AndMgr::ChannelType::GOOGLE, again);
    };
    bridge.channelLogin(AndMgr::ChannelType::OVERSEATourist, again);
    ASSERT_EQ(platform->requests.size(), 1u);
    EXPECT_EQ(platform->requests[0].request->reqId, 261);
    // The channel travels as text inside the param, "5" and not 5.
    EXPECT_EQ(platform->requests[0].request->param, R"({"loginType":"5"})");
    platform->Answer(0, "first");
    EXPECT_TRUE(answers.empty()) << "no answer inside the call";
    engine::DrainMainThreadQueue();
    ASSERT_EQ(answers.size(), 1u);
    // The one entry left is the callback registered from inside the first answer. Removing the old
    // entry after running its callback, instead of before, could wipe the new one.
    EXPECT_EQ(bridge.PendingCount(), 1u);
    platform->Answer(5, "second");
    engine::DrainMainThreadQueue();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].code, 5);
    EXPECT_EQ(answers[1].result, "second");
    EXPECT_EQ(bridge.PendingCount(), 0u);
}

TEST_F(BridgeTest, ARequestThePlatformRefusesCallsBackOnceWithAFailureCode) {
    platform->refuse = true;
    bridge.CallPay(PayParams{}, Record());
    EXPECT_TRUE(answers.empty()) << "the failure comes on a later frame, not inside the call";
    // The callback has already left the pending list, although it has not run yet.
    EXPECT_EQ(bridge.PendingCount(), 0u);
    engine::DrainMainThreadQueue();
    // A second drain would bring out a repeated callback; the count must still be one.
    engine::DrainMainThreadQueue();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].reqId, 267);
    EXPECT_NE(answers[0].code, 0);
}

TEST_F(BridgeTest, TheFirstSendFindsThePlayerAndEverySendAsksItForTheActivityOfTheMoment) {
    bridge.ShowAndroidToast("first");
    ASSERT_EQ(bridge.enginePlayer, &SdkPlayer::Find()) << "looked up and kept";
    const auto next = std::make_shared<FakePlatform>();
    // Only the platform changes here. The bridge keeps the player it found, so the player must
    // look up the current platform at each send.
    AndMgr::SetPlatform(next);
    bridge.playAdv(Record());
    bridge.ShowAndroidToast("second");
    EXPECT_EQ(platform->statics.size(), 1u);
    EXPECT_TRUE(platform->requests.empty());
    ASSERT_EQ(next->requests.size(), 1u) << "a replaced activity takes the next request";
    EXPECT_EQ(next->requests[0].request->reqId, 273);
    ASSERT_EQ(next->statics.size(), 1u);
    EXPECT_EQ(next->statics[0].second, std::vector<std::string>{"second"});
}

TEST_F(BridgeTest, ACountryNoticeWaitsForThePlayerData) {
    std::vector<std::function<void()>> held;
    std::vector<int> channels;
    // The hook stores the work without running it, so the channel list must stay empty until the
    // test runs the work itself.
    NetHooks::Current().afterPlayerData = [&](std::function<void()> work) { held.push_back(std::move(work)); };
    NetHooks::Current().changeChannel = [&](int channel) { channels.push_back(channel); };
    for (const char* country : {"JP", "jp", ""})
        DeliverSdkMessage("AndMgr", "OnReceiveAndroidMsg", FakePlatform::Notice(country));
    EXPECT_TRUE(channels.empty());
    for (auto& work : held) work();
    // "JP" selects channel 2 while "jp" selects 1, so the country is matched with regard to case.
    EXPECT_EQ(channels, (std::vector<int>{2, 1, 1}));
}

}  // namespace
