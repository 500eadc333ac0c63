/*
 * Loads the game's content tables from JSON files into one Tables value and answers lookups on
 * them. Load reads each table through ReadTable, then ReadSettings turns the text values of
 * PublicConfig into typed settings, passing ids it does not know to ReadCardSetting. A missing
 * table file gives an empty table, whereas malformed content or an unusable setting throws, so no
 * half-filled Tables is returned. The lookups scan rows in file order and return pointers into the
 * Tables object, which must outlive them and keep its rows unchanged.
 */
#include "standin/server/Tables.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/fields/Json.h"

namespace standin {
namespace {

using namespace Tandu::Game::Conf;

// The ids of the settings in the public settings table.
constexpr int kStarterItemsSetting = 5;
constexpr int kMaxPowerSetting = 6;
constexpr int kResultModelRewardSetting = 15;
constexpr int kResultBaseRewardSetting = 16;
constexpr int kStartConsumeSetting = 17;
constexpr int kChangeNickNameMaxSetting = 18;
constexpr int kGoldIdSetting = 19;
constexpr int kPowerIdSetting = 20;
constexpr int kLevelStartItemsSetting = 24;
constexpr int kPowerRecoverySetting = 32;
constexpr int kRaceTrackStepsSetting = 21;
constexpr int kTreasureLastLevelSetting = 22;
constexpr int kTreasureFieldSetting = 23;
constexpr int kGooseNormalDailySetting = 33;
constexpr int kGooseDifficultyDailySetting = 34;
// The card collection's settings.
constexpr int kMainLineQualitySetting = 1;
// These ids share one number space with the settings above, because both groups come from
// PublicConfig. An id used in both would be taken by ReadSettings and not reach ReadCardSetting.
constexpr int kGooseNormalQualitySetting = 2;
constexpr int kCardScoreSetting = 3;
constexpr int kCardGemsSetting = 4;
constexpr int kUpgradeMaxQualitySetting = 7;
constexpr int kDecomposeMaxQualitySetting = 8;
constexpr int kChoiceQualitySetting = 9;
constexpr int kChoicePriceSetting = 10;
constexpr int kPackPriceSetting = 11;
constexpr int kUpgradeConsumeSetting = 12;
constexpr int kGemPackSetting = 25;
constexpr int kGooseDifficultyQualitySetting = 35;

// Reads folder/tables/name.json, for example tables/Castle.json, into one Row for each array item,
// in file order. The order matters, since lookups such as CashShopRowFor take the first match.
template <class Row>
std::vector<Row> ReadTable(const std::filesystem::path& folder, const char* name) {
    const std::filesystem::path file = folder / "tables" / (std::string(name) + ".json");
    std::vector<Row> rows;
    // A missing file is no error, so code that uses a table must cope with its being empty. A file
    // holding a JSON null counts as empty as well.
    if (!std::filesystem::exists(file)) return rows;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const engine::Json json = engine::Json::Parse(text.str());
        if (json.IsNull()) return rows;
        if (!json.IsList()) throw engine::JsonError("the table is no JSON array of rows");
        for (const engine::Json& item : json.Items()) {
            // A fresh row for each item, so no value carries over from the one before.
            Row row{};
            engine::ReadValue(item, engine::RefTo(row));
            rows.push_back(std::move(row));
        }
    } catch (const std::exception& error) {
        // Adds the file's path, as the parser's own message cannot tell which table was at fault.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    return rows;
}

// Accepts a whole number with spaces around it and plus signs before it: " +12 " gives 12. The
// plus must be stripped because std::from_chars does not take one.
int ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused although from_chars reads 12 from it.
    // Empty text and numbers too large for an int are refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("'" + std::string(text) + "' is no whole number");
    }
    return value;
}

// Splits at commas: "5, 10" gives 5 and 10, and empty text gives an empty list. An empty piece, as
// in "3,,4" or after a trailing comma, reaches ParseInt and throws.
std::vector<std::int32_t> ParseList(std::string_view text) {
    std::vector<std::int32_t> values;
    if (text.empty()) return values;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(',', start);
        // When no comma is left, at is npos, and substr then takes the rest of the text as the
        // last piece.
        values.push_back(ParseInt(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) return values;
        start = at + 1;
    }
}

// Splits at bars into rows and each row at commas: "1,100|2,5" gives (1, 100) and (2, 5). Empty
// text gives no rows, but an empty piece between or after bars gives an empty row, since ParseList
// accepts empty text.
std::vector<std::vector<std::int32_t>> ParseTable(std::string_view text) {
    std::vector<std::vector<std::int32_t>> rows;
    for (std::size_t start = 0; !text.empty();) {
        const std::size_t at = text.find('|', start);
        rows.push_back(ParseList(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return rows;
}

// Takes the ids that ReadSettings has no case for. A bad value throws from the parsers, and
// ReadSettings adds the setting's id to the message.
void ReadCardSetting(CardSettings& cards, int id, std::string_view value) {
    switch (id) {
        case kMainLineQualitySetting:
            cards.mainLineQualityOdds = ParseList(value);
            break;
        case kGooseNormalQualitySetting:
            cards.gooseNormalQualityOdds = ParseList(value);
            break;
        case kGooseDifficultyQualitySetting:
            cards.gooseDifficultyQualityOdds = ParseList(value);
            break;
        case kCardScoreSetting:
            cards.score = ParseList(value);
            break;
        case kCardGemsSetting:
            cards.breakdownGems = ParseList(value);
            break;
        case kUpgradeMaxQualitySetting:
            cards.upgradeMaxQuality = ParseInt(value);
            break;
        case kDecomposeMaxQualitySetting:
            cards.decomposeMaxQuality = ParseInt(value);
            break;
        case kChoiceQualitySetting:
            cards.choiceQuality = ParseInt(value);
            break;
        case kChoicePriceSetting:
            cards.choicePrice = ParseInt(value);
            break;
        case kPackPriceSetting:
            cards.packPrice = ParseInt(value);
            break;
        case kUpgradeConsumeSetting:
            cards.upgradeConsumeCount = ParseInt(value);
            break;
        case kGemPackSetting:
            cards.gemPackId = ParseInt(value);
            break;
        // Ids that neither switch knows are skipped, so the table may hold settings the server
        // does not use.
        default:
            break;
    }
}

// Starts from the defaults of ServerSettings and overwrites a field for each row with a known id.
// When an id occurs twice, the later row wins.
ServerSettings ReadSettings(const std::vector<PublicConfig>& rows) {
    ServerSettings settings;
    for (const PublicConfig& row : rows) {
        // A row without a value leaves the setting at its default.
        if (!row.value) continue;
        const std::string& value = *row.value;
        try {
            switch (row.id) {
                case kStarterItemsSetting:
                    settings.starterItems = ParseTable(value);
                    break;
                case kMaxPowerSetting:
                    settings.maxPower = ParseInt(value);
                    break;
                case kResultModelRewardSetting:
                    settings.resultModelReward = ParseInt(value);
                    break;
                case kResultBaseRewardSetting:
                    settings.resultBaseReward = ParseList(value);
                    break;
                case kStartConsumeSetting:
                    settings.startConsume = ParseList(value);
                    break;
                case kChangeNickNameMaxSetting:
                    settings.changeNickNameMaxCount = ParseInt(value);
                    break;
                case kGoldIdSetting:
                    settings.goldId = ParseInt(value);
                    break;
                case kPowerIdSetting:
                    settings.powerId = ParseInt(value);
                    break;
                case kLevelStartItemsSetting:
                    settings.levelStartItems = ParseList(value);
                    break;
                case kGooseNormalDailySetting:
                    settings.gooseNormalDailyCount = ParseInt(value);
                    break;
                case kGooseDifficultyDailySetting:
                    settings.gooseDifficultyDailyCount = ParseInt(value);
                    break;
                case kPowerRecoverySetting:
                    settings.powerRecoverySeconds = ParseInt(value);
                    break;
                case kRaceTrackStepsSetting:
                    settings.raceTrackSteps = ParseList(value);
                    break;
                case kTreasureLastLevelSetting:
                    settings.treasureLastLevel = ParseInt(value);
                    break;
                case kTreasureFieldSetting:
                    settings.treasureField = ParseInt(value);
                    break;
                default:
                    ReadCardSetting(settings.cards, row.id, value);
                    break;
            }
        } catch (const std::exception& error) {
            // The parsers only know the text they were given, so the id is added here to make the
            // faulty row findable.
            throw std::runtime_error("PublicConfig setting " + std::to_string(row.id) + ": " + error.what());
        }
    }
    // The checks come after the loop so that they judge the final values, whether from a row or
    // from a default. A start cost of "20,5" passes as item 20, count 5; a list of one or three
    // numbers stops the load.
    if (settings.startConsume.size() != 2) throw std::runtime_error("the start cost is no (item, count) pair");
    if (settings.powerRecoverySeconds <= 0) throw std::runtime_error("the power recovery time is not positive");
    if (settings.cards.upgradeConsumeCount <= 0) throw std::runtime_error("an upgrade must take at least one card");
    return settings;
}

}  // namespace

// The names passed here are the file names without their ending, so they must match the content
// folder exactly. The first exception ends the load.
Tables Tables::Load(const std::filesystem::path& folder) {
    Tables tables;
    tables.castles = ReadTable<Castle>(folder, "Castle");
    tables.coinShop = ReadTable<Shop_coin>(folder, "Shop_coin");
    tables.avatars = ReadTable<Vatara>(folder, "Vatara");
    tables.frames = ReadTable<Frame>(folder, "Frame");
    tables.cards = ReadTable<Collection_card>(folder, "Collection_card");
    tables.unlocks = ReadTable<Function_unlock>(folder, "Function_unlock");
    tables.timedItems = ReadTable<LimitTimeItems>(folder, "LimitTimeItems");
    tables.gooseLevels = ReadTable<CastleDaETheme>(folder, "CastleDaETheme");
    tables.cashShop = ReadTable<Shop_cash>(folder, "Shop_cash");
    tables.cardPacks = ReadTable<Collection_card_pack>(folder, "Collection_card_pack");
    tables.scoreRewards = ReadTable<Collection_score_reward>(folder, "Collection_score_reward");
    tables.chests = ReadTable<Chest_list>(folder, "Chest_list");
    tables.endlessShop = ReadTable<Shop_endless>(folder, "Shop_endless");
    tables.timeLimitedShop = ReadTable<Shop_time_limited>(folder, "Shop_time_limited");
    tables.conditionShop = ReadTable<Shop_condition>(folder, "Shop_condition");
    tables.eventTimes = ReadTable<Event_time>(folder, "Event_time");
    tables.dailyRewards = ReadTable<Daily_reward>(folder, "Daily_reward");
    tables.starLadder = ReadTable<Star_progress>(folder, "Star_progress");
    tables.flowerRanks = ReadTable<Flower_leaderboard>(folder, "Flower_leaderboard");
    tables.hundredfoldRanks = ReadTable<Hundredfold_leaderboard>(folder, "Hundredfold_leaderboard");
    tables.hundredfoldLadder = ReadTable<Hundredfold_progress>(folder, "Hundredfold_progress");
    tables.treasureSteps = ReadTable<Hundred_fight>(folder, "Hundred_fight");
    tables.raceRewards = ReadTable<Players_race>(folder, "Players_race");
    tables.settings = ReadSettings(ReadTable<PublicConfig>(folder, "PublicConfig"));
    return tables;
}

const Shop_coin* Tables::CoinShopRowFor(std::int32_t itemId) const {
    for (const Shop_coin& row : coinShop) {
        // Only the first number in Item is compared, so a row with Item (7, 3) is found for 7 but
        // not for 3. Rows with a missing or empty Item are passed over before front is called,
        // which an empty list does not allow.
        if (row.Item && !row.Item->empty() && row.Item->front() == itemId) return &row;
    }
    return nullptr;
}

const Shop_cash* Tables::CashShopRowFor(std::int32_t productId, std::int32_t channel) const {
    for (const Shop_cash& row : cashShop) {
        // A row with Channel 0 fits whatever channel is asked for. The first fitting row wins, not
        // the closest: if a Channel 0 row stands before a Channel 2 row for the same product, a
        // request for channel 2 gets the Channel 0 row.
        if (row.GoogleMallid == productId && (row.Channel == channel || row.Channel == 0)) return &row;
    }
    return nullptr;
}

const LimitTimeItems* Tables::TimedItem(std::int32_t itemId) const {
    for (const LimitTimeItems& row : timedItems) {
        if (row.ID == itemId) return &row;
    }
    return nullptr;
}

// Returns null for a level the table does not have, so callers must check before using the row.
const Castle* Tables::Level(std::int32_t levelId) const {
    for (const Castle& row : castles) {
        if (row.LevelID == levelId) return &row;
    }
    return nullptr;
}

std::int32_t Tables::LastLevel() const {
    // Without a level table there is no known end, so the largest number is returned and no level
    // id lies beyond the last.
    if (castles.empty()) return std::numeric_limits<std::int32_t>::max();
    // With rows present, the result is the highest LevelID whatever their order, and at least 1:
    // ids 3, 250 and 120 give 250.
    std::int32_t last = 1;
    for (const Castle& row : castles) last = std::max(last, row.LevelID);
    return last;
}

namespace {
// Challenge type 1 is the normal grade; any other is the difficult one.
bool InGrade(const CastleDaETheme& row, std::int32_t grade) {
    // A row with a negative Time belongs to neither grade. The second part compares two yes-or-no
    // answers: ChallengeType 3 with grade 2 gives no and no, which match, while ChallengeType 1
    // with grade 2 gives yes and no, which do not.
    return row.Time >= 0 && (row.ChallengeType == 1) == (grade == 1);
}
}  // namespace

const CastleDaETheme* Tables::GooseLevel(std::int32_t grade, std::int32_t levelId) const {
    for (const CastleDaETheme& row : gooseLevels) {
        // Both conditions are needed, as the two grades share one table and a LevelID alone does
        // not say which grade is meant.
        if (InGrade(row, grade) && row.LevelID == levelId) return &row;
    }
    return nullptr;
}

std::int32_t Tables::LastGooseLevel(std::int32_t grade) const {
    // Stays 0 when the grade has no rows, which callers can read as no levels.
    std::int32_t last = 0;
    for (const CastleDaETheme& row : gooseLevels) {
        if (InGrade(row, grade)) last = std::max(last, row.LevelID);
    }
    return last;
}

std::int32_t Tables::FirstGooseLevel(std::int32_t grade) const {
    std::int32_t first = 0;
    for (const CastleDaETheme& row : gooseLevels) {
        // Here 0 stands for nothing found yet. Without that test, the starting 0 would be below
        // any positive id and would stay. With ids 5, 3 and 9, first becomes 5, then 3, and 9
        // leaves it alone; a grade without rows gives 0.
        if (InGrade(row, grade) && (first == 0 || row.LevelID < first)) first = row.LevelID;
    }
    return first;
}

}  // namespace standin
