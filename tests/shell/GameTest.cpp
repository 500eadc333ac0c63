#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/TimeModule.h"
#include "storage/StoreFixture.h"

namespace Tandu::Game {
namespace {

/// The shell over a faked business road and loading screen.
class GameTest : public Kvt::testing::StoreFixture {
protected:
    GameTest() {
        auto& services = ShellServices::Get();
        services.requestData = [this](std::int32_t, std::string) {
            if (replies.empty()) return engine::Promise<std::string>::Rejected("no connection");
            std::string reply = replies.front();
            replies.pop_front();
            return engine::Promise<std::string>::Resolved(reply);
        };
        services.setProgress = [this](int percent, bool) { progress.push_back(percent); };
        services.showStartupError = [this](const std::string& message, std::function<void()> again) {
            errors.push_back(message);
            retry = std::move(again);
        };
    }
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
    game.Startup();
    EXPECT_TRUE(game.inited);
    ASSERT_NE(game.GetModule<TimeModule>(), nullptr);
    EXPECT_EQ(game.Modules().Count() + game.MissingModules().size(), kModuleCount);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("no connection"), std::string::npos);
    EXPECT_TRUE(notices.empty()) << "a notice before the player data waits for it";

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

}  // namespace
}  // namespace Tandu::Game
