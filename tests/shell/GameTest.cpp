/*
 * Starts the game with scripted server replies and recorded callbacks, and checks the start's
 * progress, errors, retries and order of calls. Each request takes the next reply from a queue and
 * is refused when the queue is empty, so a test decides where a start fails by what it queues. The
 * first-run tests add a new account on top and vary whether the first goose level accepts the
 * player.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/TimeModule.h"
#include "storage/StoreFixture.h"
#include "storage/UserDataManager.h"

namespace Tandu::Game {
namespace {

/// The shell over a faked business road and loading screen.
class GameTest : public Kvt::testing::StoreFixture {
protected:
    GameTest() {
        // A game started earlier in the process leaves its roads, such as the scene to start in.
        ShellServices::Get() = ShellServices{};
        auto& services = ShellServices::Get();
        services.requestData = [this](std::int32_t, std::string) {
            if (replies.empty()) return engine::Promise<std::string>::Rejected("no connection");
            // Copied before pop_front, which destroys the element that front refers to.
            std::string reply = replies.front();
            replies.pop_front();
            return engine::Promise<std::string>::Resolved(reply);
        };
        services.setProgress = [this](int percent, bool) { progress.push_back(percent); };
        services.showStartupError = [this](const std::string& message, std::function<void()> again) {
            errors.push_back(message);
            // Kept, not called, so that a test chooses when the player tries again.
            retry = std::move(again);
        };
    }
    // The callbacks capture this fixture, so they are cleared before it goes away.
    ~GameTest() override { ShellServices::Get() = ShellServices{}; }

    engine::World world;
    std::deque<std::string> replies;
    std::vector<int> progress;
    std::vector<std::string> errors;
    std::function<void()> retry;
};

constexpr const char* kClock = R"({"Code":0,"Msg":"","PresentUTCTime":1,"PresentTime":2,"TodayZeroTime":3,)"
                               R"("TomorrowZeroTime":4,"WeekZeroTime":5})";

TEST_F(GameTest, AFailedPlayerDataLoadShowsTheErrorAndEarlyNoticesWaitForTheRetry) {
    Game& game = Game::Instance();
    std::vector<std::string> notices;
    game.WhenPlayerDataApplied([&] { notices.push_back("country"); });
    // No reply is queued, so the first request is rejected and Startup ends with an error and a
    // stored retry, yet with inited set and its modules in place.
    game.Startup();
    EXPECT_TRUE(game.inited);
    ASSERT_NE(game.GetModule<TimeModule>(), nullptr);
    EXPECT_EQ(game.Modules().Count(), kModuleCount);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("no connection"), std::string::npos);
    EXPECT_TRUE(notices.empty()) << "a notice before the player data waits for it";

    // Replies are used in order: the clock first, then a plain success.
    replies = {kClock, R"({"Code":0,"Msg":""})"};
    ASSERT_TRUE(retry);
    retry();
    EXPECT_EQ(notices, std::vector<std::string>{"country"});
    game.WhenPlayerDataApplied([&] { notices.push_back("purchase"); });
    EXPECT_EQ(notices.size(), 2u) << "after the data is in, a notice runs at once";
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress[0], 20);
    EXPECT_EQ(progress[1], 40);
    game.DestroySelf();
}

/// The first run of an installation: the shell enters the first goose level, or the menu when the server refuses it.
class FirstRunTest : public GameTest {
protected:
    // The base constructor has already cleared and filled the services, so this only adds to them.
    // Both replies are queued up front, letting the first try get past the requests.
    FirstRunTest() {
        auto& services = ShellServices::Get();
        services.accountName = [] { return std::string("guest-1"); };
        services.isNewAccount = [] { return true; };
        services.afterLogin = [this](const std::string& account) { calls.push_back("afterLogin " + account); };
        services.newRoleCreate = [this] { calls.push_back("newRoleCreate"); };
        services.closeLoading = [this] { calls.push_back("closeLoading"); };
        UserDataManager::Instance().Startup();
        replies = {kClock, R"({"Code":0,"Msg":""})"};
    }
    void Start() {
        Game::Instance().Startup();
        // Gives the work that Startup leaves pending a second of world time to finish.
        world.RunSeconds(1);
    }
    std::vector<std::string> calls;
};

TEST_F(FirstRunTest, ANewPlayerEntersTheFirstGooseLevelAndTheLoadingCanvasCloses) {
    int starts = 0;
    ShellServices::Get().startFirstGooseLevel = [&starts] {
        ++starts;
        return engine::Promise<>::Resolved();
    };
    Start();
    EXPECT_EQ(starts, 1);
    // The whole list is compared, so an extra, missing or reordered call fails.
    EXPECT_EQ(calls, (std::vector<std::string>{"afterLogin guest-1", "newRoleCreate", "closeLoading"}));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(errors.empty());
    Game::Instance().DestroySelf();
}

TEST_F(FirstRunTest, ARefusedFirstLevelGoesToTheGooseMenuAndAMenuThatCannotLoadOffersARetry) {
    ShellServices::Get().startFirstGooseLevel = [] { return engine::Promise<>::Rejected("no power"); };
    Start();
    // A finished start ends at 100, as in the test above; this one stops at 80.
    EXPECT_EQ(progress.back(), 80) << "the menu's load began";
    ASSERT_EQ(errors.size(), 1u) << "the menu scene is not there: the player is told, and not left waiting";
    EXPECT_TRUE(calls.empty()) << "the start is not finished";
    ASSERT_TRUE(retry);
    // The retry fails again and stores a new function in the same member. Moving the old one out
    // first keeps it from being replaced while it runs.
    std::function<void()> again = std::move(retry);
    again();
    world.RunSeconds(0.5);
    EXPECT_EQ(errors.size(), 2u) << "each try that fails says so again";
    Game::Instance().DestroySelf();
}

}  // namespace
}  // namespace Tandu::Game
