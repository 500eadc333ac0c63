/*
 * Checks how ConfigManager turns JSON tables into rows, lookups and derived settings, and what it
 * keeps when a table or a setting is bad. The fixture writes an empty array for every name in
 * kTables, then overwrites a few with small rows, all in the temporary folder of ContentFixture.
 * Creating a manager starts the load, which ends on later frames, so a test writes its files
 * before Load() and reads results after loadDone is set. A load error skips the derivation
 * altogether, while a derivation error leaves the settings before it filled in.
 */
#include <gtest/gtest.h>

#include <map>

#include "ContentFixture.h"
#include "content/config/ConfigManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content::testing {
namespace {

/// The table files, each holding an empty array unless a test writes rows.
const char* const kTables[] = {
    "ModelID",
    "Chest_list",
    "Items",
    "LimitTimeItems",
    "Castle",
    "Castle_spec",
    "Event_time",
    "CastleMoney",
    "Shop_coin",
    "Shop_cash",
    "Shop_endless",
    "Shop_time_limited",
    "Shop_condition",
    "CastleMonster",
    "PublicConfig",
    "Vatara",
    "Frame",
    "Collection_card_pack",
    "Collection_card",
    "Collection_score_reward",
    "Guide_position",
    "Function_unlock",
    "Flower_leaderboard",
    "Star_progress",
    "Hundred_fight",
    "Players_race",
    "Hundredfold_leaderboard",
    "Hundredfold_progress",
    "Daily_reward",
    "CastleDaETheme",
    "CastleDaEPool",
};

/// Public settings with every id the derivation reads; list ids get lists, 5 and 26 lists of lists.
std::string PublicConfig(const std::map<int, std::string>& overrides = {}) {
    // By default a setting's value is its own id, so an expected value in a test also tells which
    // row it came from: 34 is read from id 34.
    std::map<int, std::string> values;
    for (int id = 1; id <= 35; ++id) values[id] = std::to_string(id);
    values[3] = "10,20,30";
    values[5] = "1,2|3,4";
    values[7] = " 7 ";
    values[16] = "";
    values[26] = "5,1|10,2";
    for (const auto& [id, value] : overrides) values[id] = value;
    std::string json = "[";
    for (const auto& [id, value] : values) {
        // The text is longer than the opening bracket once a row is in, so a comma goes between
        // rows but not before the first. Values are pasted in unescaped and must not hold quotes
        // or backslashes.
        if (json.size() > 1) json += ",";
        json += R"({"id":)" + std::to_string(id) + R"(,"value":")" + value + R"("})";
    }
    return json + "]";
}

class Config : public ContentFixture {
protected:
    void SetUp() override {
        // The base creates the temporary folder that Write() needs, so it runs first. Write()
        // replaces a file's content, which lets the rows below overwrite the empty arrays.
        ContentFixture::SetUp();
        for (const char* table : kTables) Write(std::string("tables/") + table + ".json", "[]");
        Write("tables/PublicConfig.json", PublicConfig());
        // The keys 5, 1, 3 are out of order, and 2 and 4 are missing, for the checks on order,
        // maximum and failed lookups. Unknown is a column that the load has to tolerate.
        Write("tables/Castle.json", R"([{"LevelID":5,"Time":120,"GoalID":[1,2],"GoalRatio":[0.5],"Unknown":1},
                                        {"LevelID":1},{"LevelID":3,"Background":"meadow"}])");
        Write("tables/CastleMoney.json", R"([{"LevelID":1,"Position":4}])");
        Write("tables/CastleMonster.json", R"([{"LevelID":1,"Position":6}])");
        Write("tables/ModelID.json", R"([{"CubeID":7,"CubeName":"duck","PictureName":"duck_icon"}])");
        // Load() builds for channel 7, and channel 0 stands for every channel, so rows 1 and 3
        // remain and row 2 drops out.
        Write("tables/Shop_cash.json", R"([{"ID":1,"Channel":7,"NeedCoins":0.10},{"ID":2,"Channel":3},
                                           {"ID":3,"Channel":0,"NeedCoins":12.99}])");
    }

    /// Loads and waits for the ready flag.
    /// A new manager, whose tables start loading as it is created.
    static ConfigManager& Create() { return engine::Node::Create("ConfigManager")->Add<ConfigManager>(); }

    void Load() {
        ConfigManager& made = Create();
        // The channel can still be set here because the tables load on later frames; it has to be
        // in place before those run, as the derivation filters the cash shop by it.
        made.buildChannel = [] { return 7; };
        EXPECT_FALSE(made.loadDone) << "tables load on later frames";
        ASSERT_TRUE(DrainUntilDone([&] { return made.loadDone; }));
        manager = &made;
    }

    engine::World world;
    ConfigManager* manager = nullptr;
};

TEST_F(Config, AllTablesLoadWithTheirDerivedValues) {
    Load();
    EXPECT_FALSE(manager->loadError);
    const auto& castles = *manager->castleLoader.lstItem;
    ASSERT_EQ(castles.size(), 3u);
    EXPECT_EQ(castles[0]->LevelID, 5) << "rows keep the file's order, whatever their keys";
    EXPECT_EQ(castles[2]->LevelID, 3);
    EXPECT_EQ(manager->castleLoader.GetInfoById(5).GoalID, (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->castleLoader.GetInfoById(5).GoalRatio, (std::vector<float>{0.5f}));
    EXPECT_EQ(manager->castleLoader.GetInfoById(1).Background, std::nullopt) << "absent text is not empty text";
    EXPECT_THROW(manager->castleLoader.GetInfoById(2), std::out_of_range);
    EXPECT_TRUE(manager->hundred_fightLoader.lstItem && manager->hundred_fightLoader.lstItem->empty());

    EXPECT_EQ(manager->CardScore, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(manager->StarterItemList, (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(manager->CardUpgradeMaxQuality, 7) << "blanks around a number are allowed";
    EXPECT_EQ(manager->MainLineResultBaseReward, std::vector<int>{}) << "an empty text is an empty list";
    EXPECT_EQ(manager->MainLineQualityProbability, std::vector<int>{1});
    EXPECT_EQ(manager->GooseDifficultyLevelDailyCount, 34);
    EXPECT_EQ(manager->GooseDifficultyQualityProbability, std::vector<int>{35});

    ASSERT_TRUE(manager->Channel_Shop_Cashes);
    ASSERT_EQ(manager->Channel_Shop_Cashes->size(), 2u) << "the build's channel and every channel";
    EXPECT_EQ((*manager->Channel_Shop_Cashes)[0]->NeedCoins.ToText(), "0.10") << "prices keep their digits";
    EXPECT_EQ((*manager->Channel_Shop_Cashes)[1]->ID, 3);
    EXPECT_TRUE(manager->Channel_ConditionList && manager->Channel_ConditionList->empty());
}

TEST_F(Config, LookupsOverTheLevelAndModelTables) {
    Load();
    EXPECT_EQ(manager->GetCastleById(3)->Background, "meadow");
    EXPECT_EQ(manager->GetCastleById(4), nullptr);
    EXPECT_EQ(manager->GetMaxCastleIndex(), 5);
    // The rows are cleared to show that the second answer comes from the value the first call
    // found, not from a new search.
    manager->castleLoader.lstItem->clear();
    EXPECT_EQ(manager->GetMaxCastleIndex(), 5) << "kept once found";
    // The argument is matched against Position, not LevelID: both rows have LevelID 1, but the
    // coin row stands at 4 and the boss row at 6.
    EXPECT_TRUE(manager->HadCastleMoneyScene(4));
    EXPECT_FALSE(manager->HadCastleMonsterScene(4)) << "coin and boss levels answer independently";
    EXPECT_TRUE(manager->HadCastleMonsterScene(6));
    EXPECT_EQ(manager->GetPrefabNameById(7), "duck");
    EXPECT_THROW(manager->GetPrefabNameById(8), std::out_of_range);
    EXPECT_EQ(manager->GetPuppetIconName(7), "duck_icon");
    EXPECT_EQ(manager->GetPuppetIconName("duck"), "duck_icon");
    EXPECT_EQ(manager->GetPuppetIconName("Duck"), "");
    EXPECT_EQ(ConfigManager::GetPrefabNameByIdMoneyCastle(1), "MoneyConfuse");
    EXPECT_EQ(ConfigManager::GetPrefabNameByIdMoneyCastle(2), "");
    EXPECT_EQ(ConfigManager::GetPrefabNameByIdMoneyCastle(-1), "");
}

TEST_F(Config, AFailedTableRaisesTheFlagAndKeepsTheError) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;  ///< null removes the file
        const char* logged;
    };
    // The number 4294967296 is 2 to the 32nd and does not fit a 32-bit int; null is valid JSON but
    // no array. The null case expects no particular log line.
    const Case cases[] = {
        {"missing", "Items", nullptr, "path:Json/Items.json"},
        {"not JSON", "Items", "[{", "path:Json/Items.json"},
        {"no array", "Items", R"({"ID":1})", "path:Json/Items.json"},
        {"repeated key", "Items", R"([{"ID":1},{"ID":1}])", "path:Json/Items.json"},
        {"wrong type", "Items", R"([{"ID":"one"}])", "path:Json/Items.json"},
        {"out of range", "Items", R"([{"ID":4294967296}])", "path:Json/Items.json"},
        {"fraction", "Items", R"([{"ID":1.5}])", "path:Json/Items.json"},
        {"null", "Hundred_fight", "null", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        if (c.text) {
            Write(std::string("tables/") + c.file + ".json", c.text);
        } else {
            Remove(std::string("tables/") + c.file + ".json");
        }
        ConfigManager& failing = Create();
        ASSERT_TRUE(DrainUntilDone([&] { return failing.loadDone; }));
        EXPECT_EQ(failing.loadError, std::string(kJsonDataLoaderError));
        EXPECT_EQ(failing.CardScore, std::nullopt) << "the derivation did not run";
        EXPECT_EQ(failing.Channel_Shop_Cashes, std::nullopt);
        if (c.logged) {
            EXPECT_EQ(ErrorsWith(c.logged), 1);
        }
        EXPECT_EQ(failing.itemsLoader.lstItem.has_value(), std::string(c.file) != "Items");
        // Puts an empty table back, also where the file was removed, so that the next case fails
        // for its own reason.
        Write(std::string("tables/") + c.file + ".json", "[]");
    }
}

TEST_F(Config, ADerivationErrorStopsAtItsSetting) {
    // Setting 4 is read as a list, so 3,4 is fine there; setting 9 is read as one number, and the
    // same text makes it fail. The value 6 is stored before that point.
    Write("tables/PublicConfig.json", PublicConfig({{4, "3,4"}, {9, "3,4"}}));
    Load();
    ASSERT_TRUE(manager->loadError);
    EXPECT_EQ(manager->CardBreakdownGemCount, (std::vector<int>{3, 4}));
    EXPECT_EQ(manager->MaxPowerCount, 6) << "settings before the failing one keep their values";
    EXPECT_EQ(manager->CardOfYourChoiceMaxQuality, 0);
    EXPECT_EQ(manager->PowerId, 0) << "later ones keep their defaults";
    EXPECT_EQ(manager->Channel_Shop_Cashes, std::nullopt);
}

TEST(ConfigParsing, ListTextsAndNumbers) {
    using Flat = std::vector<int>;
    using Table = std::vector<std::vector<int>>;
    EXPECT_EQ(ConfigManager::ParseInt("7"), 7);
    EXPECT_EQ(ConfigManager::ParseInt(" -7 "), -7);
    // The text 2147483648 is one above the largest 32-bit int, and 3,4 has characters left after
    // its first number; both throw instead of giving a shortened value.
    for (const char* bad : {"", " ", "3,4", "1.5", "2147483648", "x"}) {
        EXPECT_THROW(ConfigManager::ParseInt(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(ConfigManager::StringFormat("3"), ConfigManager::ParsedList(Flat{3}));
    EXPECT_EQ(ConfigManager::StringFormat(""), ConfigManager::ParsedList(Flat{}));
    EXPECT_EQ(ConfigManager::StringFormat("1,2,3"), ConfigManager::ParsedList(Flat{1, 2, 3}));
    EXPECT_EQ(ConfigManager::StringFormat("1,2|3,4"), ConfigManager::ParsedList(Table{{1, 2}, {3, 4}}));
    for (const char* bad : {"1,,2", "1,2,", "1|"}) {
        EXPECT_THROW(ConfigManager::StringFormat(std::string(bad)), std::invalid_argument) << bad;
    }
    // The two parsers differ on absent text: StringFormat throws, StringFormat1 gives an empty
    // table. StringFormat1 also wraps a single group, so 1,2 becomes a table of one row.
    EXPECT_THROW(ConfigManager::StringFormat(std::nullopt), std::invalid_argument);
    EXPECT_EQ(ConfigManager::StringFormat1("1,2"), (Table{{1, 2}}));
    EXPECT_EQ(ConfigManager::StringFormat1(std::nullopt), Table{});
}

TEST_F(Config, ListsOfTheWrongShapeStayAbsent) {
    // The shapes are swapped: 3 wants a flat list and gets a table, 5 wants a table and gets a
    // flat list. Both texts parse, so no error is raised and the settings just stay without a
    // value.
    Write("tables/PublicConfig.json", PublicConfig({{3, "1,2|3,4"}, {5, "1,2"}}));
    Load();
    EXPECT_FALSE(manager->loadError);
    EXPECT_EQ(manager->CardScore, std::nullopt);
    EXPECT_EQ(manager->StarterItemList, std::nullopt);
}

}  // namespace
}  // namespace content::testing
