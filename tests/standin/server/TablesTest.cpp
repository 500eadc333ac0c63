/*
 * Checks how the game's tables are loaded from a folder and how a start cost is read from the
 * settings. The first test loads the shared test content, then breaks one table at a time and
 * expects the load to fail. The second needs no files and sets the cost directly.
 */
#include "standin/server/Tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "standin/server/Rules.h"

namespace standin::testing {
namespace {

TEST(Tables, ReadTheGamesTablesAndNameTheFileThatCannotBeRead) {
    ScratchFolder content;
    WriteTestContent(content.Path());
    const Tables tables = Tables::Load(content.Path());
    // The setting "1,100|2,8|4,1" is split at the bars into entries and at the commas into item
    // and count.
    EXPECT_EQ(tables.settings.starterItems, (std::vector<std::vector<std::int32_t>>{{1, 100}, {2, 8}, {4, 1}}));
    EXPECT_EQ(tables.settings.powerRecoverySeconds, 600);
    // The highest LevelID in Castle.json; the 101 and 999 in the goose table do not count.
    EXPECT_EQ(tables.LastLevel(), 3);
    ASSERT_NE(tables.CoinShopRowFor(48), nullptr);
    EXPECT_EQ(tables.CoinShopRowFor(48)->NeedCoins, 60);

    // A folder without tables keeps the defaults; a broken table stops the start.
    EXPECT_NO_THROW(Tables::Load(content.Path() / "nothing"));
    std::ofstream(content.Path() / "tables" / "Shop_coin.json") << R"([{"ID": 1, "NeedCoins": "many"}])";
    try {
        Tables::Load(content.Path());
        FAIL() << "a broken table was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Shop_coin.json"), std::string::npos) << error.what();
    }
    // Makes the shop table readable again, so the next failure can come only from the settings.
    std::ofstream(content.Path() / "tables" / "Shop_coin.json") << "[]";
    std::ofstream(content.Path() / "tables" / "PublicConfig.json") << R"([{"id": 17, "value": "2"}])";
    EXPECT_THROW(Tables::Load(content.Path()), std::runtime_error) << "a start cost without a count";
}

TEST(Tables, TheStartCostTakesPowerWhicheverSignTheTableGivesIt) {
    // The shipped table writes the cost as a signed change, "2,-1"; older content wrote "2,1".
    for (const std::vector<std::int32_t>& written :
         {std::vector<std::int32_t>{2, -1}, std::vector<std::int32_t>{2, 1}}) {
        ServerSettings settings;
        settings.startConsume = written;
        // Both spellings must give the same change, one power taken, so a cost can never add
        // power.
        EXPECT_EQ(rules::StartCost(settings), (ItemData{.ItemCount = -1, .ItemId = 2}));
    }
}

}  // namespace
}  // namespace standin::testing
