/*
 * Pins the exact calls that analytics events make to the SDK: one static call per event, carrying
 * the event name and a JSON text whose key order is part of the check. A fake platform records the
 * calls, and small functions stand in for the game modules that supply hearts, coins, level, stars
 * and flowers. One test runs a table of events with these functions set; the other leaves them
 * unset and also passes advert ids that are not numbers. The platform and the functions are static
 * state, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "shell/sdk/Analytics.h"

namespace {

/// A platform that keeps the SDK's static calls.
class TrackPlatform : public ISdkPlatform {
public:
    // Ignored, because events arrive through CallStatic and the tests count only those.
    void CallSDKMethod(const std::string&) override {}
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        statics.emplace_back(method, arguments);
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> statics;
};

// One row of the event table: the name the SDK must receive, the call that reports the event and
// the JSON expected from it.
struct EventCase {
    const char* name;
    std::function<void(Analytics&)> report;
    /// The object the SDK gets, wallet keys included.
    std::string object;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { AndMgr::SetPlatform(platform); }
    // A function left behind here would make the test for missing modules read values such as 4 or
    // 250 where it expects -1.
    ~AnalyticsTest() override {
        AndMgr::SetPlatform(nullptr);
        AndMgr::heartCount = nullptr;
        AndMgr::coinCount = nullptr;
        Analytics::currentLevel = nullptr;
        Analytics::starLevel = nullptr;
        Analytics::ownFlowerCount = nullptr;
    }
    // Each function returns a different number, so a value written under the wrong key shows up in
    // the text. The constructor does not call this, since one test needs the modules to be
    // missing.
    void SetModules() {
        AndMgr::heartCount = [] { return 4; };
        AndMgr::coinCount = [] { return 250; };
        Analytics::currentLevel = [] { return 37; };
        Analytics::starLevel = [] { return 3; };
        Analytics::ownFlowerCount = [] { return 12; };
    }

    engine::World world;
    std::shared_ptr<TrackPlatform> platform = std::make_shared<TrackPlatform>();
    Analytics& analytics = Analytics::Inst();
};

TEST_F(AnalyticsTest, EveryEventReachesTheSdkWithItsNameAndParametersInOrder) {
    SetModules();
    // The wallet tail closes events that have no heart or coin keys of their own. The cash tail is
    // for events that do: the same amounts then appear twice, heart 4 with energy 4 and coin 250
    // with gold 250, while building_coin is written only once, in its earlier place.
    const std::string wallet = R"("energy":4,"gold":250,"building_coin":0})";
    const std::string cash = R"("heart":4,"coin":250,"building_coin":0,"energy":4,"gold":250})";
    // Some arguments change form on the way out. Advert ids given as text become numbers, so "2"
    // is written as 2, and lists become quoted JSON text inside the object, so {"reborn"} is
    // written as "[\"reborn\"]".
    const EventCase cases[] = {
        {"ad_view", [](Analytics& a) { a.Report_ad_view("2", "40%", 2); },
         R"({"ad_id":2,"level_progress":"40%","game_model":2,)"},
        {"ad_click", [](Analytics& a) { a.Report_ad_click("1", "75%", 2, 6); },
         R"({"ad_id":1,"level_progress":"75%","game_model":2,"level":6,)"},
        {"ad_complete", [](Analytics& a) { a.Report_ad_complete(1, "10%", 2, {"reborn"}, 6); },
         R"({"ad_id":1,"level_progress":"10%","game_model":2,"reward":"[\"reborn\"]","level":6,)"},
        {"login_success", [](Analytics& a) { a.Report_login_success("google", "u-81"); },
         R"({"login_type":"google","account":"u-81",)"},
        {"login_failed", [](Analytics& a) { a.Report_login_failed("another", "", "bad json"); },
         R"({"login_type":"another","account":"","failed_code":"bad json",)"},
        {"main_page_click", [](Analytics& a) { a.Report_main_page_click("activity", "flowerRank"); },
         R"({"button_name":"activity","level":37,"building_name":"","heart":4,"coin":250,"building_coin":0,)"
         R"("activity_id":"flowerRank","energy":4,"gold":250})"},
        {"bottom_nav_click", [](Analytics& a) { a.Report_bottom_nav_click("shop"); },
         R"({"button_name":"shop",)" + cash},
        {"shop_page_view", [](Analytics& a) { a.Report_shop_page_view(); }, "{" + cash},
        {"main_page_view", [](Analytics& a) { a.Report_main_page_view("", 1); },
         R"({"level":37,"building_name":"","reward_countdown":1,"heart":4,"coin":250,"building_coin":0,)"
         R"("star_level":3,"flower":12,"energy":4,"gold":250})"},
        {"shop_buy_active", [](Analytics& a) { a.Report_shop_buy_active(1003, "1003", 4.99); },
         R"({"heart":4,"coin":250,"building_coin":0,"item_id":1003,"item_name":"1003","price":4.99,"energy":4,)"
         R"("gold":250})"},
        {"buy_scuccess", [](Analytics& a) { a.Report_buy_scuccess(7, "pack", 1.5, true, 3); },
         R"({"item_id":7,"item_name":"pack","item_num":3,"price":1.5,"buy_from":"shop",)"},
        {"buy_failed", [](Analytics& a) { a.Report_buy_failed(7, "pack", 1.5, 1029, false); },
         R"({"item_id":7,"item_name":"pack","price":1.5,"filed_reasion":1029,"buy_from":"activity",)"},
        {"game_start",
         [](Analytics& a) {
             // With -1 as the last argument the row expects level 37, which is what the level
             // module returns; rows such as game_use_item end with 12 and expect level 12. The
             // leading true comes out as difficulty_level 2.
             a.Report_game_start(true, 180, {2, 5}, 1, 0, -1);
         },
         R"({"level":37,"difficulty_level":2,"time_limit":180,"start_item":"[2,5]","game_model":1,"start_type":0,)"},
        {"game_use_item", [](Analytics& a) { a.Report_game_use_item(95, 3, "magnet", "20%", 1, 12); },
         R"({"level":12,"geme_countdown":95,"item_id":3,"item_name":"magnet","level_progress":"20%","game_model":1,)"},
        {"game_event", [](Analytics& a) { a.Report_game_event("catch_chicks", 88, "50%", 2, 4); },
         R"({"game_event_name":"catch_chicks","level":4,"game_model_id":88,"level_progress":"50%","game_model":2,)"},
        {"game_reborn", [](Analytics& a) { a.Report_game_reborn(0, "90%", 0.0, 1, 12); },
         R"({"level":12,"geme_countdown":0,"level_progress":"90%","price":0.0,"game_model":1,)"},
        {"game_quit",
         [](Analytics& a) {
             // The arguments are not in the order of the keys: the level comes last in the call
             // but second in the text. The pairs {2, 1} and {5, 2} become objects with item_id and
             // item_num, and the list as a whole is written as quoted text, like {1, 0} for
             // revive.
             a.Report_game_quit(3, 0, 1, 180, 0, 14, {{2, 1}, {5, 2}}, 2, {1, 0}, 0, "60%", 1, 12);
         },
         R"({"quit_type":3,"level":12,"geme_countdown":0,"difficulty_level":1,"used_time":180,"remain_time":0,)"
         R"("remain_model":14,"used_item":"[{\"item_id\":2,\"item_num\":1},{\"item_id\":5,\"item_num\":2}]",)"
         R"("failed_num":2,"revive":"[1,0]","winning_streak":0,"level_progress":"60%","game_model":1,)"},
        {"game_purchase", [](Analytics& a) { a.Report_game_purchase(30, 4, "clock", 60.0, 1, 1, 12); },
         R"({"level":12,"geme_countdown":30,"item_id":4,"item_name":"clock","item_num":1,"price":60.0,)"
         R"("game_model":1,)"},
        {"setting_page_view", [](Analytics& a) { a.Report_setting_page_view(1, 1, 2, 2); },
         R"({"referer":1,"music":1,"voice":2,"vibration":2,)"},
        {"setting_confirm", [](Analytics& a) { a.Report_setting_confirm(2, 1, 2); },
         R"({"music":2,"voice":1,"vibration":2,)"},
        {"c", [](Analytics& a) { a.Report_delete_account(true); }, R"({"delete_stauts":2,)"},
        {"activity_view", [](Analytics& a) { a.Report_activity_view("0", 1); },
         R"({"activity_id":"0","activity_type":1,)"},
        {"activity_click", [](Analytics& a) { a.Report_activity_click("4", 3, "buyt"); },
         R"({"activity_id":"4","activity_type":3,"button_name":"buyt",)"},
        {"illustrate_view", [](Analytics& a) { a.Report_illustrate_view(); }, "{"},
        {"illustrate_click", [](Analytics& a) { a.Report_illustrate_click("carddetaill", 9000000001, "Fox"); },
         R"({"button_name":"carddetaill","card_id":9000000001,"card_name":"Fox",)"},
    };
    for (const EventCase& event : cases) {
        SCOPED_TRACE(event.name);
        // Emptied for each row, so that the size check proves exactly one call per event.
        platform->statics.clear();
        event.report(analytics);
        // An ASSERT is needed here because the lines below index into the record, which would be
        // out of bounds if nothing had been sent.
        ASSERT_EQ(platform->statics.size(), 1u);
        EXPECT_EQ(platform->statics[0].first, "TASDKTrack");
        ASSERT_EQ(platform->statics[0].second.size(), 2u);
        EXPECT_EQ(platform->statics[0].second[0], event.name);
        // Rows that end open get the wallet keys appended; the others spell the whole object.
        const std::string object = event.object.back() == '}' ? event.object : event.object + wallet;
        // The whole text is compared, so adding, dropping or moving a parameter in a report method
        // means changing its row too.
        EXPECT_EQ(platform->statics[0].second[1], object);
    }
}

TEST_F(AnalyticsTest, MissingModulesReportMinusOneAndABadAdvertIdDropsTheEvent) {
    analytics.Report_main_page_view("castle", 1);
    analytics.Report_game_event("target_info_view", 0, "0%", 1, 5);
    // Neither an empty id nor "1x" is a number, so these two calls send nothing. Five reports
    // therefore leave three records, and the main_page_click below is the one at index 2.
    analytics.Report_ad_view("", "0%", 2);
    analytics.Report_ad_click("1x", "0%", 2, 3);
    analytics.Report_main_page_click("game_start", Analytics::ActivityName(ReportActivityId::sign));
    ASSERT_EQ(platform->statics.size(), 3u);
    EXPECT_EQ(platform->statics[0].second[1],
              R"({"level":-1,"building_name":"castle","reward_countdown":1,"heart":-1,"coin":-1,"building_coin":0,)"
              R"("star_level":-1,"flower":-1,"energy":-1,"gold":-1})");
    // A level given outright does not read the level module.
    EXPECT_NE(platform->statics[1].second[1].find(R"("level":5,)"), std::string::npos);
    EXPECT_NE(platform->statics[2].second[1].find(R"("activity_id":"sign")"), std::string::npos);
}

}  // namespace
