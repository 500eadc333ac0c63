/*
 * Checks how player data reaches the game after a request, and how unlock flags and level
 * thresholds are answered. The fixture swaps the shared request service for a lambda that logs the
 * protocol and pops one queued reply, while receivers and broadcast listeners log what the module
 * passes on. A load test therefore fills the reply queue first, triggers the load, then compares
 * the logs. The unlock tests need no requests and feed their module text or table rows directly.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Broadcast.h"
#include "engine/scene/World.h"
#include "shell/ShellServices.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SystemUnlockModule.h"

namespace Tandu::Game {
namespace {

/// The business client's road, answering each request with the next queued reply text.
class PlayerModuleTest : public testing::Test {
protected:
    PlayerModuleTest() {
        ShellServices::Get().requestData = [this](std::int32_t protocol, std::string) {
            protocols.push_back(protocol);
            // The protocol is logged before this check, so a request that finds the queue empty
            // still shows up in the sent list.
            if (replies.empty()) return engine::Promise<std::string>::Rejected("no connection");
            std::string reply = replies.front();
            replies.pop_front();
            return engine::Promise<std::string>::Resolved(reply);
        };
        for (const auto& slot : PlayerModule::RecordTable())
            player.SetReceiver(slot.name, [this, name = std::string(slot.name)](const std::string& text) {
                handed.push_back(name + "=" + text);
            });
        listener = engine::Broadcast::Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
            "ServerTimeRefresh", [this](std::int64_t, std::int64_t present, std::int64_t, std::int64_t, std::int64_t) {
                syncs.push_back(present);
            });
        refresh = engine::Broadcast::Listen<>("MN_MainRefresh", [this] { ++mainRefreshes; });
    }
    // The service and the broadcasts outlive the fixture and their lambdas hold its address, so
    // they are taken back here; a later request or send would otherwise reach a destroyed object.
    ~PlayerModuleTest() override {
        ShellServices::Get().requestData = {};
        engine::Broadcast::Remove("ServerTimeRefresh", listener);
        engine::Broadcast::Remove("MN_MainRefresh", refresh);
    }

    engine::World world;
    PlayerModule player;
    std::deque<std::string> replies;
    std::vector<std::int32_t> protocols;
    std::vector<std::string> handed;
    std::vector<std::int64_t> syncs;
    int mainRefreshes = 0;
    engine::ListenerId listener = 0;
    engine::ListenerId refresh = 0;
};

// The five times all differ, so a mixed-up field shows: the sync is expected to carry 2, which is
// PresentTime.
constexpr const char* kClock = R"({"Code":0,"Msg":"","PresentUTCTime":1,"PresentTime":2,"TodayZeroTime":3,)"
                               R"("TomorrowZeroTime":4,"WeekZeroTime":5})";

TEST_F(PlayerModuleTest, SyncsTheClockThenHandsTheTextsOverInTableOrder) {
    replies = {kClock, R"({"Code":0,"Msg":"","RoleData":"r","SystemUnlockData":"s","PublicData":"p"})"};
    const auto loaded = player.GetPlayerData();
    ASSERT_TRUE(loaded.IsResolved());
    EXPECT_EQ(protocols, (std::vector<std::int32_t>{3002, 3001}));
    EXPECT_EQ(syncs, std::vector<std::int64_t>{2});
    // The reply carries three texts, yet every slot is called, so an index in the log is a
    // position in the table, whatever order the reply uses.
    ASSERT_EQ(handed.size(), PlayerModule::kRecordCount);
    EXPECT_EQ(handed.front(), "SystemUnlockData=s");
    EXPECT_EQ(handed[1], "ActivityTimeData=") << "absent texts go over as empty ones";
    EXPECT_EQ(handed[13], "RoleData=r");
    EXPECT_EQ(handed.back(), "PublicData=p");
    world.RunSeconds(0.6);
    EXPECT_EQ(mainRefreshes, 1);
}

TEST_F(PlayerModuleTest, FailuresRejectAndChangeNoRecord) {
    struct Case {
        std::deque<std::string> replies;
        std::vector<std::int32_t> sent;
        std::string message;
    };
    // The first case is refused at the clock, so 3001 is not sent; the second passes the clock and
    // is refused at the data; the third gets no reply at all. A server refusal reads as the step's
    // name, a comma and Msg.
    for (const Case& c : {Case{{R"({"Code":7,"Msg":"down"})"}, {3002}, "服务器时间同步,down"},
                          Case{{kClock, R"({"Code":2,"Msg":"no"})"}, {3002, 3001}, "获得玩家数据,no"},
                          Case{{}, {3002}, "no connection"}}) {
        replies = c.replies;
        protocols.clear();
        std::string error;
        player.GetPlayerData().Catch([&](const std::string& message) { error = message; });
        EXPECT_EQ(protocols, c.sent);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(handed.empty());
    }
}

TEST_F(PlayerModuleTest, MidnightReloadsTheDataBetweenTwoClockSyncsAndAlwaysSaysItIsDone) {
    player.Inited();
    int finished = 0;
    const auto done = engine::Broadcast::Listen<>("ZeroPointTimeRefreshFinish", [&] { ++finished; });
    replies = {kClock, R"({"Code":0,"Msg":"","RoleData":"midnight"})", kClock};
    engine::Broadcast::Send("ZeroPointTimeRefresh");
    EXPECT_EQ(protocols, (std::vector<std::int32_t>{3002, 3001, 3002}));
    EXPECT_EQ(handed[13], "RoleData=midnight");
    EXPECT_EQ(finished, 1);

    // A reload that fails keeps the records and still ends.
    protocols.clear();
    handed.clear();
    // Two replies are enough, because a refused data request ends the reload before the second
    // clock sync.
    replies = {kClock, R"({"Code":5,"Msg":"busy"})"};
    engine::Broadcast::Send("ZeroPointTimeRefresh");
    EXPECT_EQ(protocols, (std::vector<std::int32_t>{3002, 3001}));
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(finished, 2);
    // The listener refers to a local counter, so it has to go before the test returns.
    engine::Broadcast::Remove("ZeroPointTimeRefreshFinish", done);
}

TEST(SystemUnlockModuleTest, RefreshGoesOutOnceAfterAFlagFlipsAndSeesTheNewFlags) {
    engine::World world;
    SystemUnlockModule unlocks;
    unlocks.Init();
    int refreshes = 0;
    bool sawNewFlag = false;
    // Asking the module from inside the broadcast proves that the flags are stored before the
    // refresh is sent.
    const auto id = engine::Broadcast::Listen<>("MN_MainRefresh", [&] {
        ++refreshes;
        sawNewFlag = unlocks.IsSystemUnlock(SystemFunction::SuperRocket);
    });
    // Entries are split by a bar, each a flag and then a function id: here 1, Mall, is open and 2,
    // SuperRocket, is closed.
    unlocks.SetSystemUnlockData("True,1|False,2");
    EXPECT_EQ(refreshes, 0) << "the first text of the run only fills the map";
    EXPECT_TRUE(unlocks.IsSystemUnlock(SystemFunction::Mall));
    EXPECT_EQ(unlocks.GetSystemUnlockInfoDic().size(), 2u);
    unlocks.SetSystemUnlockData("True,1|False,2");
    EXPECT_EQ(refreshes, 0);
    unlocks.SetSystemUnlockData("True,1|True,2");
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(sawNewFlag);
    unlocks.SetSystemUnlockData("");
    EXPECT_TRUE(unlocks.IsSystemUnlock(SystemFunction::SuperRocket)) << "an empty text keeps the list";
    EXPECT_FALSE(unlocks.IsSystemUnlock(SystemFunction::None));
    EXPECT_FALSE(unlocks.IsSystemUnlock(SystemFunction::MainLevel));
    engine::Broadcast::Remove("MN_MainRefresh", id);
}

TEST(SystemUnlockModuleTest, NextFunctionByLevelSkipsEventsThatAreOver) {
    SystemUnlockModule unlocks;
    auto row = [](int id, int value, std::string desc) {
        auto r = std::make_shared<Conf::Function_unlock>();
        r->ID = id;
        r->UnlockType = 1;
        r->UnlockValue = value;
        r->desc = std::move(desc);
        return r;
    };
    // Thresholds are 5, 8 and 12, and the next function is the first one above the level. Level 4
    // gives 5; level 5 passes over 8 while its event is over and gives 12; level 12 has nothing
    // above it, hence null.
    unlocks.SetUnlockTable({row(1, 5, "Mall"), row(2, 8, "PlayerCompetitionTitle"), row(3, 12, "Codex")});
    EXPECT_EQ(unlocks.GetCurLevelUnlockId(4)->ID, 1);
    EXPECT_EQ(unlocks.GetCurLevelUnlockId(5)->ID, 3) << "the race is over while no event says otherwise";
    unlocks.SetEventTimeLeft([](int type) { return type == 5 ? 100 : -1; });
    EXPECT_EQ(unlocks.GetCurLevelUnlockId(5)->ID, 2);
    EXPECT_EQ(unlocks.GetCurLevelUnlockId(12), nullptr);
    EXPECT_EQ(unlocks.getLastLevelUnlockId(4), nullptr);
    EXPECT_EQ(unlocks.getLastLevelUnlockId(6)->ID, 1);
}

}  // namespace
}  // namespace Tandu::Game
