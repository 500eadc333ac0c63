// The values derived from the public settings table, the channel shop lists and the lookups of ConfigManager.
#include <charconv>
#include <stdexcept>

#include "content/config/ConfigManager.h"
#include "engine/scene/World.h"

using namespace Tandu::Game::Conf;

namespace {

/// The setting ids of the whole-number values, with the field each fills.
struct IntSetting {
    int id;
    // A pointer to member, so that one loop can fill differently named fields; the field is
    // reached through `this->*`.
    int ConfigManager::*field;
};
/// The setting ids of the list values.
struct ListSetting {
    int id;
    ConfigManager::IntList ConfigManager::*field;
};
// The setting ids of the values that are lists of lists, whose texts separate the inner lists with
// "|".
struct TableSetting {
    int id;
    ConfigManager::IntTable ConfigManager::*field;
};

// Keeps empty pieces and returns at least one: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // What follows the last separator, or the whole text when there is none.
    parts.push_back(text.substr(start));
    return parts;
}

// Since Split keeps empty pieces and ParseInt refuses them, "1,,2", "1," and an empty text all
// throw. Callers that accept an empty text must test for it first.
std::vector<int> ParseInts(const std::string& text) {
    std::vector<int> values;
    for (const std::string& piece : Split(text, ',')) values.push_back(ConfigManager::ParseInt(piece));
    return values;
}

template <class Rows>
const auto& LoadedRows(const Rows& rows, const char* table) {
    // Turns a read before the table has loaded into an exception that names the table. The result
    // refers to the loader's own list, so it must not be kept beyond a reload.
    if (!rows) throw std::logic_error(std::string("the table ") + table + " has not loaded");
    return *rows;
}

template <class T>
std::vector<std::shared_ptr<T>> OfChannel(const JsonDataLoader<T>& loader, int channel, const char* table) {
    // The kept pointers share the rows with the loader; no row is copied.
    std::vector<std::shared_ptr<T>> kept;
    for (const auto& row : LoadedRows(loader.lstItem, table)) {
        // Channel 0 marks a row for every channel. With channel 2, rows of channels 0, 2 and 3
        // reduce to those of 0 and 2, in their old order.
        if (row->Channel == channel || row->Channel == 0) kept.push_back(row);
    }
    return kept;
}

}  // namespace

int ConfigManager::ParseInt(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Blank text is refused here, so the search for the last non-blank character below is sure to
    // find one.
    if (first == std::string_view::npos) throw std::invalid_argument("'" + std::string(text) + "' is no whole number");
    std::string_view digits = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // std::from_chars takes a leading minus but no plus, so the plus is dropped first: " +5 "
    // becomes "5".
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // All the text must be used up: "12a" stops at the "a" and throws, as does a number too large
    // for an int or a lone "+".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("'" + std::string(text) + "' is no whole number");
    }
    return value;
}

// The text alone decides the shape: "" gives an empty flat list, "7" gives {7}, "1,2" gives {1,2}
// and "1,2|3" gives {{1,2},{3}}. The caller must check which alternative it received.
ConfigManager::ParsedList ConfigManager::StringFormat(const std::optional<std::string>& str) {
    if (!str) throw std::invalid_argument("a setting has no value");
    const std::vector<std::string> parts = Split(*str, '|');
    if (parts.size() >= 2) {
        std::vector<std::vector<int>> table;
        // An empty group is not skipped: "1|" has a second, empty part, and ParseInts throws on
        // it.
        for (const std::string& part : parts) table.push_back(ParseInts(part));
        return table;
    }
    if (str->find(',') == std::string::npos) {
        if (str->empty()) return std::vector<int>{};
        return std::vector<int>{ParseInt(*str)};
    }
    return ParseInts(*str);
}

// Unlike StringFormat, this yields a table even without a "|", so "1,2" gives {{1,2}}, and absent
// or empty text gives an empty table instead of an exception or a flat list.
std::vector<std::vector<int>> ConfigManager::StringFormat1(const std::optional<std::string>& str) {
    std::vector<std::vector<int>> table;
    if (!str || str->empty()) return table;
    for (const std::string& part : Split(*str, '|')) table.push_back(ParseInts(part));
    return table;
}

// Needs the public settings table loaded, since each value is looked up by its id. A new setting
// needs an entry in the array of its type, and a higher kLastId if its id exceeds 35.
void ConfigManager::setPublicConfigDBAargument() {
    static constexpr IntSetting kInts[] = {
        {6, &ConfigManager::MaxPowerCount},
        {7, &ConfigManager::CardUpgradeMaxQuality},
        {8, &ConfigManager::CardDecomposeMaxQuality},
        {9, &ConfigManager::CardOfYourChoiceMaxQuality},
        {10, &ConfigManager::CardOfYourChoiceConsume},
        {11, &ConfigManager::GemExchangeCardBag},
        {12, &ConfigManager::CardUpgradeConsumeCount},
        {14, &ConfigManager::HundredTreasureActiveMaxCount},
        {15, &ConfigManager::MainLineResultModelRewardCount},
        {18, &ConfigManager::ChangeNickNameMaxCount},
        {19, &ConfigManager::GoldId},
        {20, &ConfigManager::PowerId},
        {22, &ConfigManager::HundredTreasureMaxLevel},
        {23, &ConfigManager::HundredTreasureMaxCount},
        {25, &ConfigManager::GemExchangeGetCardBagId},
        {32, &ConfigManager::PowerRecoverySeconds},
        {33, &ConfigManager::GooseNormalLevelDailyCount},
        {34, &ConfigManager::GooseDifficultyLevelDailyCount},
    };
    static constexpr ListSetting kLists[] = {
        {1, &ConfigManager::MainLineQualityProbability},
        {2, &ConfigManager::GooseNormalQualityProbability},
        {3, &ConfigManager::CardScore},
        {4, &ConfigManager::CardBreakdownGemCount},
        {13, &ConfigManager::HundredTreasureRewardData},
        {16, &ConfigManager::MainLineResultBaseReward},
        {17, &ConfigManager::MainLineStartGameConsume},
        {21, &ConfigManager::MaxStageStepList},
        {24, &ConfigManager::LevelStartItemList},
        {31, &ConfigManager::SpecialLevelReward},
        {35, &ConfigManager::GooseDifficultyQualityProbability},
    };
    static constexpr TableSetting kTables[] = {
        {5, &ConfigManager::StarterItemList},
        {26, &ConfigManager::winningStreakToRocketCount},
    };
    // The settings are derived in id order, so that a failure leaves exactly the later ones at their defaults.
    constexpr int kLastId = 35;
    // If setting 13 fails, 1 to 12 are already filled and 14 onwards are untouched.
    for (int id = 1; id <= kLastId; ++id) {
        // The lookup runs only when an entry matches, so ids listed in no array, 27 to 30, may be
        // missing from the table without an exception.
        const auto setting = [&] { return publicConfigLoader.GetInfoById(id).value; };
        for (const IntSetting& entry : kInts) {
            if (entry.id != id) continue;
            const auto value = setting();
            if (!value) throw std::invalid_argument("the setting " + std::to_string(id) + " has no value");
            this->*entry.field = ParseInt(*value);
        }
        for (const ListSetting& entry : kLists) {
            if (entry.id != id) continue;
            ParsedList parsed = StringFormat(setting());
            auto* flat = std::get_if<std::vector<int>>(&parsed);
            // A text with a "|" parses to a table, which does not fit a flat field, so the field
            // becomes absent and no exception is thrown.
            this->*entry.field = flat ? IntList(std::move(*flat)) : std::nullopt;
        }
        for (const TableSetting& entry : kTables) {
            if (entry.id != id) continue;
            ParsedList parsed = StringFormat(setting());
            auto* table = std::get_if<std::vector<std::vector<int>>>(&parsed);
            // The reverse case: a single group such as "5,6" parses flat and leaves the table
            // field absent. Readers must test the field before use.
            this->*entry.field = table ? IntTable(std::move(*table)) : std::nullopt;
        }
    }
}

// Filters the full tables afresh, so it can be called again with another channel. If a table has
// not loaded, the exception leaves the lists assigned before it already replaced.
void ConfigManager::ChangeJsonData(int changeChannel) {
    Channel_Shop_Cashes = OfChannel(shop_cashLoader, changeChannel, "Shop_cash");
    Channel_Shop_Endless = OfChannel(shop_endlessLoader, changeChannel, "Shop_endless");
    Channel_Shop_Time_Limited = OfChannel(shop_time_limitedLoader, changeChannel, "Shop_time_limited");
    Channel_ConditionList = OfChannel(shop_condition, changeChannel, "Shop_condition");
}

std::string ConfigManager::GetPrefabNameById(int id) const {
    // A row without a CubeName gives an empty string, while an id without a row throws.
    return modelIDLoader.GetInfoById(id).CubeName.value_or("");
}

std::string ConfigManager::GetPrefabNameByIdMoneyCastle(int id) {
    if (id == 0) return std::string(moneyPuppetN);
    if (id == 1) return std::string(moneyConfusePpN);
    return {};
}

// Scans the list instead of using GetInfoById, so an unknown id gives an empty string here and not
// an exception.
std::string ConfigManager::GetPuppetIconName(int id) const {
    for (const auto& row : LoadedRows(modelIDLoader.lstItem, "ModelID")) {
        if (row->CubeID == id) return row->PictureName.value_or("");
    }
    return {};
}

std::string ConfigManager::GetPuppetIconName(const std::string& puppetTp) const {
    for (const auto& row : LoadedRows(modelIDLoader.lstItem, "ModelID")) {
        // CubeName is not the table's key and may repeat; the first match in list order wins. A
        // row without a name equals no string, not even an empty one.
        if (row->CubeName == puppetTp) return row->PictureName.value_or("");
    }
    return {};
}

// The pointer belongs to the table's row and must not be deleted or kept beyond a reload. It is
// null for an unknown level.
const Castle* ConfigManager::GetCastleById(int index) const {
    for (const auto& row : LoadedRows(castleLoader.lstItem, "Castle")) {
        if (row->LevelID == index) return row.get();
    }
    return nullptr;
}

int ConfigManager::GetMaxCastleIndex() {
    // A positive result is kept and the table is not scanned again, so later changes to its rows
    // go unnoticed. An empty table leaves -1, and the next call scans anew.
    if (maxCastleIndex > 0) return maxCastleIndex;
    for (const auto& row : LoadedRows(castleLoader.lstItem, "Castle")) {
        if (row->LevelID > maxCastleIndex) maxCastleIndex = row->LevelID;
    }
    return maxCastleIndex;
}

bool ConfigManager::HadCastleMoneyScene(int id) const {
    // The match is on Position, while the rows are filed under LevelID, so the keyed lookup cannot
    // serve here.
    for (const auto& row : LoadedRows(castleMoneyLoader.lstItem, "CastleMoney")) {
        if (row->Position == id) return true;
    }
    return false;
}

bool ConfigManager::HadCastleMonsterScene(int id) const {
    for (const auto& row : LoadedRows(castleMonsterLoader.lstItem, "CastleMonster")) {
        if (row->Position == id) return true;
    }
    return false;
}

int ConfigManager::getRandomHeadId() const {
    const auto& rows = LoadedRows(vataraLoader.lstItem, "Vatara");
    // The index is drawn over list positions and the row's ID is returned, so the IDs may have
    // gaps. at() throws on an index outside the list.
    return rows.at(engine::World::Current().GetRandom().Range(0, static_cast<int>(rows.size())))->ID;
}

int ConfigManager::getrandomHeadBkId() const {
    const auto& rows = LoadedRows(frameLoader.lstItem, "Frame");
    return rows.at(engine::World::Current().GetRandom().Range(0, static_cast<int>(rows.size())))->ID;
}
