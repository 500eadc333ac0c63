/*
 * Turns game happenings into named events and passes them to AndMgr's TASDKTrack. Each Report
 * method builds its parameter list from its arguments and from small helpers that pair a key with
 * a value. Some helpers take no argument and read the current value through a function installed
 * from outside, so the event shows the state at the moment of the report. Those sources should be
 * in place before the first report, or -1 is sent in their stead.
 */
#include "shell/sdk/Analytics.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"

namespace {
// Sent when no source is installed. A source that itself returns -1 cannot be told apart from a
// missing one.
constexpr std::int32_t kMissing = -1;

// An empty std::function throws when it is called, so it is tested first; a report made before the
// sources are installed still goes out.
std::int32_t Read(const std::function<std::int32_t()>& source) {
    return source ? source() : kMissing;
}

// Writes the whole list as one JSON value, so it travels as a single parameter. The element type
// must be one the engine's writer can handle; here it is used with integers, strings and UseItem.
template <class T>
engine::Json ListJson(const std::vector<T>& list) {
    return engine::WriteValue(engine::RefTo(list));
}

/// The advert id the callers pass as text; nothing when it is not a whole number.
std::optional<std::int32_t> AdId(const std::string& text) {
    // from_chars takes neither leading spaces nor a plus sign, and ignores the locale.
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the letter and is
    // refused. "3000000000" is refused as well, because it does not fit into 32 bits.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        engine::LogError("Analytics: advert id {} is not a number", text);
        return std::nullopt;
    }
    return id;
}
}  // namespace

// The texts are written apart from the enumerators, so renaming an enumerator does not alter the
// text returned for it.
std::string Analytics::ActivityName(ReportActivityId id) {
    switch (id) {
        case ReportActivityId::starProgress:
            return "starProgress";
        case ReportActivityId::flowerRank:
            return "flowerRank";
        case ReportActivityId::multiCompetition:
            return "multiCompetition";
        case ReportActivityId::hundredTreasure:
            return "hundredTreasure";
        case ReportActivityId::hundredCollection:
            return "hundredCollection";
        case ReportActivityId::sign:
            return "sign";
    }
    // A value without a case above comes out as its decimal number, so 42 would give "42" and not
    // an empty name.
    return std::to_string(static_cast<int>(id));
}

Analytics::Parameter Analytics::heart() {
    // Hearts and coins come from sources held by AndMgr, while flowers, the level and the star
    // level use sources of this class; both kinds fall back to -1.
    return {"heart", AndMgr::heartCount ? AndMgr::heartCount() : kMissing};
}

Analytics::Parameter Analytics::coin() {
    return {"coin", AndMgr::coinCount ? AndMgr::coinCount() : kMissing};
}

Analytics::Parameter Analytics::flower() {
    return {"flower", Read(ownFlowerCount)};
}

Analytics::Parameter Analytics::level(std::int32_t value) {
    // -1 asks for the current level. level(7) sends 7, while level(-1) sends what currentLevel
    // returns, or -1 again when it is not installed.
    return {"level", value == -1 ? Read(currentLevel) : value};
}

Analytics::Parameter Analytics::star_level() {
    return {"star_level", Read(starLevel)};
}

Analytics::Parameter Analytics::revive(const std::vector<std::int32_t>& value) {
    return {"revive", ListJson(value)};
}

Analytics::Parameter Analytics::reward(const std::vector<std::string>& value) {
    return {"reward", ListJson(value)};
}

Analytics::Parameter Analytics::start_item(const std::vector<std::int32_t>& value) {
    return {"start_item", ListJson(value)};
}

Analytics::Parameter Analytics::used_item(const std::vector<UseItem>& value) {
    return {"used_item", ListJson(value)};
}

void Analytics::Report_ad_view(const std::string& adId, const std::string& levelProgress, std::int32_t gameMode) {
    const auto id = AdId(adId);
    // AdId has already logged the bad text; the event is dropped, since it would have no advert to
    // refer to.
    if (!id) return;
    AndMgr::Instance().TASDKTrack("ad_view", {ad_id(*id), level_progress(levelProgress), game_model(gameMode)});
}

// Unlike the view event, this one also carries the level; passing -1 for lv makes it the current
// one.
void Analytics::Report_ad_click(const std::string& adId, const std::string& levelProgress, std::int32_t gameMode,
                                std::int32_t lv) {
    const auto id = AdId(adId);
    if (!id) return;
    AndMgr::Instance().TASDKTrack("ad_click",
                                  {ad_id(*id), level_progress(levelProgress), game_model(gameMode), level(lv)});
}

// The advert id arrives as a number here, so there is no parsing that could fail and the event
// goes out on every call.
void Analytics::Report_ad_complete(std::int32_t adId, const std::string& levelProgress, std::int32_t gameMode,
                                   const std::vector<std::string>& rewards, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack(
        "ad_complete", {ad_id(adId), level_progress(levelProgress), game_model(gameMode), reward(rewards), level(lv)});
}

void Analytics::Report_login_success(const std::string& loginType, const std::string& accountName) {
    AndMgr::Instance().TASDKTrack("login_success", {login_type(loginType), account(accountName)});
}

void Analytics::Report_login_failed(const std::string& loginType, const std::string& accountName,
                                    const std::string& failCode) {
    AndMgr::Instance().TASDKTrack("login_failed", {login_type(loginType), account(accountName), fail_code(failCode)});
}

// A snapshot of the player's standing: apart from the building and the countdown, the values are
// looked up during the call and not passed in.
void Analytics::Report_main_page_view(const std::string& buildingName, std::int32_t rewardCountdown) {
    AndMgr::Instance().TASDKTrack(
        "main_page_view", {level(-1), building_name(buildingName), reward_countdown(rewardCountdown), heart(), coin(),
                           building_coin(), star_level(), flower()});
}

void Analytics::Report_main_page_click(const std::string& btnName, const std::string& activityId) {
    // The building name is sent empty, so the key is present in the event although this method is
    // not given a building.
    AndMgr::Instance().TASDKTrack("main_page_click", {button_name(btnName), level(-1), building_name(""), heart(),
                                                      coin(), building_coin(), activity_id(activityId)});
}

void Analytics::Report_bottom_nav_click(const std::string& btnName) {
    AndMgr::Instance().TASDKTrack("bottom_nav_click", {button_name(btnName), heart(), coin(), building_coin()});
}

void Analytics::Report_shop_page_view() {
    AndMgr::Instance().TASDKTrack("shop_page_view", {heart(), coin(), building_coin()});
}

void Analytics::Report_shop_buy_active(std::int32_t itemId, const std::string& itemName, double itemPrice) {
    AndMgr::Instance().TASDKTrack(
        "shop_buy_active", {heart(), coin(), building_coin(), item_id(itemId), item_name(itemName), price(itemPrice)});
}

// isInShop becomes text: true sends "shop" and false sends "activity". Report_buy_failed uses the
// same two words, so successes and failures can be compared by origin; a change to one must be
// made in both.
void Analytics::Report_buy_scuccess(std::int32_t itemId, const std::string& itemName, double itemPrice, bool isInShop,
                                    std::int32_t itemNum) {
    AndMgr::Instance().TASDKTrack("buy_scuccess", {item_id(itemId), item_name(itemName), item_num(itemNum),
                                                   price(itemPrice), buy_from(isInShop ? "shop" : "activity")});
}

// The failure carries a reason number, but no item count as the success does.
void Analytics::Report_buy_failed(std::int32_t itemId, const std::string& itemName, double itemPrice,
                                  std::int32_t filedReasion, bool isInShop) {
    AndMgr::Instance().TASDKTrack("buy_failed",
                                  {item_id(itemId), item_name(itemName), price(itemPrice), filed_reasion(filedReasion),
                                   buy_from(isInShop ? "shop" : "activity")});
}

// The flag is sent as a number, 2 when isDiffLevel is true and 1 when it is false, so 0 does not
// occur in this event.
void Analytics::Report_game_start(bool isDiffLevel, std::int32_t timeLimit, const std::vector<std::int32_t>& lstItem,
                                  std::int32_t gamemode, std::int32_t starttype, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack(
        "game_start", {level(lv), difficulty_level(isDiffLevel ? 2 : 1), time_limit(timeLimit), start_item(lstItem),
                       game_model(gamemode), start_type(starttype)});
}

// gcountcown is sent as given, without conversion; the caller settles its unit and must keep to it
// in the other game events that use the same key.
void Analytics::Report_game_use_item(std::int32_t gcountcown, std::int32_t itemId, const std::string& itemName,
                                     const std::string& levelProcess, std::int32_t gmode, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack("game_use_item",
                                  {level(lv), game_countcown(gcountcown), item_id(itemId), item_name(itemName),
                                   level_progress(levelProcess), game_model(gmode)});
}

// modeId and gmode are both integers and go out under different keys, game_model_id and
// game_model. Swapping them would compile without complaint.
void Analytics::Report_game_event(const std::string& gameEvent, std::int32_t modeId, const std::string& levelProcess,
                                  std::int32_t gmode, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack("game_event", {game_event_name(gameEvent), level(lv), game_model_id(modeId),
                                                 level_progress(levelProcess), game_model(gmode)});
}

void Analytics::Report_game_reborn(std::int32_t gcountcown, const std::string& levelProcess, double rebornPrice,
                                   std::int32_t gmode, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack("game_reborn", {level(lv), game_countcown(gcountcown), level_progress(levelProcess),
                                                  price(rebornPrice), game_model(gmode)});
}

// The difficulty arrives here as a ready number and is not mapped from a flag, so callers must
// pass 1 or 2 themselves to match what Report_game_start sends. Many neighbouring parameters are
// plain integers, which makes the order of the arguments the only protection against mixing them
// up.
void Analytics::Report_game_quit(std::int32_t qType, std::int32_t countcown, std::int32_t difflevel,
                                 std::int32_t usedTime, std::int32_t remainTime, std::int32_t remainModel,
                                 const std::vector<UseItem>& usedItem, std::int32_t failedNum,
                                 const std::vector<std::int32_t>& revives, std::int32_t winningStreak,
                                 const std::string& levelProgress, std::int32_t gMode, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack(
        "game_quit",
        {quit_type(qType), level(lv), game_countcown(countcown), difficulty_level(difflevel), used_time(usedTime),
         remain_time(remainTime), remain_model(remainModel), used_item(usedItem), failed_num(failedNum),
         revive(revives), winning_streak(winningStreak), level_progress(levelProgress), game_model(gMode)});
}

// Count and price go out separately and are not multiplied: a count of 3 at a price of 2.5 is sent
// as exactly those two values.
void Analytics::Report_game_purchase(std::int32_t countdown, std::int32_t itemId, const std::string& ItemName,
                                     double itemPrice, std::int32_t itemCount, std::int32_t gmode, std::int32_t lv) {
    AndMgr::Instance().TASDKTrack("game_purchase",
                                  {level(lv), game_countcown(countdown), item_id(itemId), item_name(ItemName),
                                   item_num(itemCount), price(itemPrice), game_model(gmode)});
}

// The three switches are integers passed on unchanged; Report_setting_confirm sends them under the
// same keys, so both must use the same coding to be comparable.
void Analytics::Report_setting_page_view(std::int32_t from, std::int32_t musicOn, std::int32_t voiceOn,
                                         std::int32_t vibrationOn) {
    AndMgr::Instance().TASDKTrack("setting_page_view",
                                  {referer(from), music(musicOn), voice(voiceOn), vibration(vibrationOn)});
}

void Analytics::Report_setting_confirm(std::int32_t musicOn, std::int32_t voiceOn, std::int32_t vibrationOn) {
    AndMgr::Instance().TASDKTrack("setting_confirm", {music(musicOn), voice(voiceOn), vibration(vibrationOn)});
}

void Analytics::Report_delete_account(bool isDel) {
    AndMgr::Instance().TASDKTrack("c", {delete_stauts(isDel ? 2 : 1)});
}

// The activity id goes out as the caller wrote it. ActivityName is not applied here, so a caller
// that holds a ReportActivityId has to convert it first.
void Analytics::Report_activity_view(const std::string& activityId, std::int32_t type) {
    AndMgr::Instance().TASDKTrack("activity_view", {activity_id(activityId), activity_type(type)});
}

void Analytics::Report_activity_click(const std::string& activityId, std::int32_t type, const std::string& btnName) {
    AndMgr::Instance().TASDKTrack("activity_click",
                                  {activity_id(activityId), activity_type(type), button_name(btnName)});
}

void Analytics::Report_illustrate_view() {
    // The empty list is deliberate input: this event says only that the page was seen.
    AndMgr::Instance().TASDKTrack("illustrate_view", {});
}

// The card id is 64 bits wide, unlike the item and advert ids, and must not be narrowed on the way
// here.
void Analytics::Report_illustrate_click(const std::string& btnName, std::int64_t cardId, const std::string& cardName) {
    AndMgr::Instance().TASDKTrack("illustrate_click", {button_name(btnName), card_id(cardId), card_name(cardName)});
}
