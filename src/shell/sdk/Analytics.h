#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/Singleton.h"
#include "shell/sdk/AndMgr.h"

/// The activities a main-menu click or an activity view names: the click sends the name, the view the number as text.
enum class ReportActivityId {
    starProgress = 1,
    flowerRank = 2,
    multiCompetition = 3,
    hundredTreasure = 4,
    hundredCollection = 5,
    sign = 6
};

/// One tool used in a level, as the quit event lists them.
struct UseItem {
    std::int32_t item_id = 0;
    std::int32_t item_num = 0;
    ENGINE_FIELDS(item_id, item_num)
};

/// Reports the game's named analytics events to the SDK, each as an ordered list of parameters.
class Analytics : public Qv::RDCenter::Singleton<Analytics> {
public:
    using Parameter = std::pair<std::string, TrackValue>;

    /// The current main-line level, the star-progress level and the player's own flower count, read when an event
    /// is built; -1 until the level, star and flower modules set them.
    static inline std::function<std::int32_t()> currentLevel;
    static inline std::function<std::int32_t()> starLevel;
    static inline std::function<std::int32_t()> ownFlowerCount;

    void Dispose() override {}

    static std::string ActivityName(ReportActivityId id);

    static Parameter login_type(const std::string& value) { return {"login_type", value}; }
    static Parameter account(const std::string& value) { return {"account", value}; }
    static Parameter fail_code(const std::string& value) { return {"failed_code", value}; }
    static Parameter button_name(const std::string& value) { return {"button_name", value}; }
    static Parameter building_coin() { return {"building_coin", std::int32_t{0}}; }
    static Parameter heart();
    static Parameter coin();
    static Parameter activity_id(const std::string& value) { return {"activity_id", value}; }
    static Parameter activity_id(std::int32_t value) { return {"activity_id", value}; }
    static Parameter activity_type(std::int32_t value) { return {"activity_type", value}; }
    static Parameter ad_id(std::int32_t value) { return {"ad_id", value}; }
    static Parameter building_name(const std::string& value) { return {"building_name", value}; }
    static Parameter buy_from(const std::string& value) { return {"buy_from", value}; }
    static Parameter card_id(std::int64_t value) { return {"card_id", value}; }
    static Parameter card_name(const std::string& value) { return {"card_name", value}; }
    static Parameter delete_stauts(std::int32_t value) { return {"delete_stauts", value}; }
    static Parameter difficulty_level(std::int32_t value) { return {"difficulty_level", value}; }
    static Parameter failed_num(std::int32_t value) { return {"failed_num", value}; }
    static Parameter filed_reasion(std::int32_t value) { return {"filed_reasion", value}; }
    static Parameter flower();
    /// Seconds left on the level clock.
    static Parameter game_countcown(std::int32_t value) { return {"geme_countdown", value}; }
    static Parameter geme_countdown(std::int32_t value) { return {"geme_countdown", value}; }
    static Parameter game_event_name(const std::string& value) { return {"game_event_name", value}; }
    static Parameter game_model(std::int32_t value) { return {"game_model", value}; }
    static Parameter game_model_id(std::int32_t value) { return {"game_model_id", value}; }
    static Parameter item_id(std::int32_t value) { return {"item_id", value}; }
    static Parameter item_name(const std::string& value) { return {"item_name", value}; }
    static Parameter item_num(std::int32_t value) { return {"item_num", value}; }
    /// -1 stands for the current main-line level.
    static Parameter level(std::int32_t value);
    static Parameter level_progress(const std::string& value) { return {"level_progress", value}; }
    static Parameter music(std::int32_t value) { return {"music", value}; }
    static Parameter price(double value) { return {"price", value}; }
    static Parameter quit_type(std::int32_t value) { return {"quit_type", value}; }
    static Parameter referer(std::int32_t value) { return {"referer", value}; }
    static Parameter remain_model(std::int32_t value) { return {"remain_model", value}; }
    static Parameter remain_time(std::int32_t value) { return {"remain_time", value}; }
    static Parameter revive(const std::vector<std::int32_t>& value);
    static Parameter reward(const std::vector<std::string>& value);
    static Parameter reward_countdown(std::int32_t value) { return {"reward_countdown", value}; }
    static Parameter star_level();
    static Parameter start_item(const std::vector<std::int32_t>& value);
    static Parameter start_type(std::int32_t value) { return {"start_type", value}; }
    static Parameter time_limit(std::int32_t value) { return {"time_limit", value}; }
    static Parameter used_item(const std::vector<UseItem>& value);
    static Parameter used_time(std::int32_t value) { return {"used_time", value}; }
    static Parameter vibration(std::int32_t value) { return {"vibration", value}; }
    static Parameter voice(std::int32_t value) { return {"voice", value}; }
    static Parameter winning_streak(std::int32_t value) { return {"winning_streak", value}; }

    /// The advert id is a number as text; one that is not is logged and the event dropped.
    void Report_ad_view(const std::string& adId, const std::string& levelProgress, std::int32_t gameMode);
    void Report_ad_click(const std::string& adId, const std::string& levelProgress, std::int32_t gameMode,
                         std::int32_t lv);
    void Report_ad_complete(std::int32_t adId, const std::string& levelProgress, std::int32_t gameMode,
                            const std::vector<std::string>& rewards, std::int32_t lv);
    void Report_login_success(const std::string& loginType, const std::string& account);
    void Report_login_failed(const std::string& loginType, const std::string& account, const std::string& failCode);
    void Report_main_page_view(const std::string& buildingName, std::int32_t rewardCountdown);
    void Report_main_page_click(const std::string& btnName, const std::string& activityId);
    void Report_bottom_nav_click(const std::string& btnName);
    void Report_shop_page_view();
    void Report_shop_buy_active(std::int32_t itemId, const std::string& itemName, double itemPrice);
    void Report_buy_scuccess(std::int32_t itemId, const std::string& itemName, double itemPrice, bool isInShop,
                             std::int32_t itemNum);
    void Report_buy_failed(std::int32_t itemId, const std::string& itemName, double itemPrice,
                           std::int32_t filedReasion, bool isInShop);
    void Report_game_start(bool isDiffLevel, std::int32_t timeLimit, const std::vector<std::int32_t>& lstItem,
                           std::int32_t gamemode, std::int32_t starttype, std::int32_t lv);
    void Report_game_use_item(std::int32_t gcountcown, std::int32_t itemId, const std::string& itemName,
                              const std::string& levelProcess, std::int32_t gmode, std::int32_t lv);
    void Report_game_event(const std::string& gameEvent, std::int32_t modeId, const std::string& levelProcess,
                           std::int32_t gmode, std::int32_t lv);
    void Report_game_reborn(std::int32_t gcountcown, const std::string& levelProcess, double rebornPrice,
                            std::int32_t gmode, std::int32_t lv);
    void Report_game_quit(std::int32_t qType, std::int32_t countcown, std::int32_t difflevel, std::int32_t usedTime,
                          std::int32_t remainTime, std::int32_t remainModel, const std::vector<UseItem>& usedItem,
                          std::int32_t failedNum, const std::vector<std::int32_t>& revives, std::int32_t winningStreak,
                          const std::string& levelProgress, std::int32_t gMode, std::int32_t lv);
    void Report_game_purchase(std::int32_t countdown, std::int32_t itemId, const std::string& ItemName,
                              double itemPrice, std::int32_t itemCount, std::int32_t gmode, std::int32_t lv);
    void Report_setting_page_view(std::int32_t from, std::int32_t musicOn, std::int32_t voiceOn,
                                  std::int32_t vibrationOn);
    void Report_setting_confirm(std::int32_t musicOn, std::int32_t voiceOn, std::int32_t vibrationOn);
    /// Sent under the one-letter name "c".
    void Report_delete_account(bool isDel);
    void Report_activity_view(const std::string& activityId, std::int32_t type);
    void Report_activity_click(const std::string& activityId, std::int32_t type, const std::string& btnName);
    void Report_illustrate_view();
    void Report_illustrate_click(const std::string& btnName, std::int64_t cardId, const std::string& cardName);
};
