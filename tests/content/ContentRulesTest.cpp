// The rules that the game's tables must keep beyond their shape: checked over the baked content, loaded through
// ConfigManager as the game loads it. Every finding names its table, row and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/assets/AAS.h"
#include "content/config/ConfigManager.h"
#include "engine/fields/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/BakedContentFolder.h"
#include "support/DrainUntil.h"

using namespace Tandu::Game::Conf;

namespace {

namespace fs = std::filesystem;

// Model ids the game names.
constexpr int kWoodBox = 1048;
// The one model that the wood box of level 8 must ask for; the guide test ties this id to the
// template special_2_red.
constexpr int kRedSpecial = 1049;
// LevelID of the CastleDaETheme row that serves the guide. It follows rules of its own below: a
// negative time, and no limits on list length.
constexpr int kGuideLevel = 999;

// Function_unlock ids, one a function in the game's order (id = position + 1).
constexpr int kUnlockSuperRocket = 2, kUnlockSpring = 3, kUnlockFan = 4, kUnlockMagicStick = 5;
constexpr int kUnlockStarProgress = 6, kUnlockWinningStreak = 11;
// Function_unlock must have exactly this many rows, with ids 1 to 17 in file order, which is what
// makes the ids above usable as positions.
constexpr int kFunctionCount = 17;

// The names that a Theme, DepositBoard or Background may take. The comparison is exact, so case
// and underscores count.
const std::set<std::string> kThemes = {"BingHu",  "CaoDi",  "dessert",  "ShaTan", "TianPinDian",  "TianYuan",
                                       "WanJuWu", "WaWaJi", "WaWaJi_3", "ZhuoBu", "supermarket",  "Japanese",
                                       "fruit",   "sport",  "barbecue", "doll",   "jianshenfang", "ketingditan"};
// A string key must have a text in each of these languages, spelled just as the tables spell them:
// zh-CN and zh-hant differ in case style.
const char* const kLanguages[] = {"en", "es", "pt", "ar", "ja", "ko", "zh-CN", "zh-hant"};

engine::Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::Parse(text.str());
}

// Gives a table's rows in file order. The list has no value after a failed load, so this may be
// called only once SetUp has asserted that there is no loadError.
template <class T>
const std::vector<std::shared_ptr<T>>& Rows(const JsonDataLoader<T>& loader) {
    return *loader.lstItem;
}

// Reads an optional list as if it were always there: an absent one gives a shared empty list, so
// loops run zero times and a missing field ends as a finding instead of a bad access. The result
// refers into the argument, which must outlive it.
template <class List>
const auto& Of(const List& list) {
    static const typename List::value_type empty;
    return list ? *list : empty;
}

/// The findings of one test, each "table row N field: what".
class Findings {
public:
    // Opens a finding and returns its stream for the caller to finish, as in "Castle row 8
    // UngoalID: " followed by the reason. Calling it is already a failure, since the finding
    // counts even if nothing more is written.
    std::ostream& At(std::string_view table, int row, std::string_view field) {
        // The streams are held by pointer so that a reference handed out earlier stays valid when
        // the vector grows.
        streams_.emplace_back(std::make_unique<std::ostringstream>());
        *streams_.back() << table << " row " << row << " " << field << ": ";
        return *streams_.back();
    }
    // The text in `what` is built before the call even when the rule holds, so its expression must
    // be valid for good rows and bad ones alike.
    void Expect(bool holds, std::string_view table, int row, std::string_view field, const std::string& what) {
        if (!holds) At(table, row, field) << what;
    }
    // Joins the findings in the order they were made, one a line.
    std::string Text() const {
        std::string text;
        for (const auto& stream : streams_) text += stream->str() + "\n";
        return text;
    }
    bool Empty() const { return streams_.empty(); }

private:
    std::vector<std::unique_ptr<std::ostringstream>> streams_;
};

/// What the rows may name besides each other: baked templates, icons, sprites and string keys.
struct BakedNames {
    // Sprite names as sprites.json keys them, folder included, such as items/item_4 or
    // big_item/big_item_4.
    std::set<std::string> sprites;
    std::map<std::string, std::set<std::string>> strings;  ///< key to its languages

    // Looks on disk at each call, so the answer follows the file system's own view of upper and
    // lower case.
    bool HasTemplate(const std::string& name) const {
        return fs::exists(engine::testing::BakedContentFolder() / "models" / (name + ".mesh"));
    }
    bool HasIcon(const std::string& name) const {
        return fs::exists(engine::testing::BakedContentFolder() / "icons" / (name + ".png"));
    }
    bool HasItemSprite(int id) const { return sprites.count("items/item_" + std::to_string(id)) > 0; }
    /// Empty when the key stands in every language, else what is missing.
    std::string StringProblem(const std::string& key) const {
        // Stops at the first gap: a key with en and es texts only is reported for pt, and the
        // languages after it show up once that one is filled.
        const auto found = strings.find(key);
        if (found == strings.end()) return "the string '" + key + "' does not exist";
        for (const char* language : kLanguages) {
            if (!found->second.count(language)) return "the string '" + key + "' has no " + language + " text";
        }
        return {};
    }
};

// Collects the names once for a test. The strings folder may spread its keys over several JSON
// files; they are merged here, and a key found in two files gets the languages of both.
BakedNames ReadBakedNames() {
    BakedNames names;
    const engine::Json atlas = ReadJson(engine::testing::BakedContentFolder() / "sprites" / "sprites.json");
    for (const auto& [name, sprite] : atlas["sprites"].Members()) names.sprites.insert(name);
    for (const auto& file : fs::directory_iterator(engine::testing::BakedContentFolder() / "strings")) {
        if (file.path().extension() != ".json") continue;
        const engine::Json table = ReadJson(file.path());
        for (const auto& [key, languages] : table.Members()) {
            for (const auto& [language, text] : languages.Members()) {
                // An empty text counts as no text. The map entry is made only here, so a key whose
                // texts are all empty is reported as a string that does not exist.
                if (!text.AsText().empty()) names.strings[key].insert(language);
            }
        }
    }
    return names;
}

/// How many of the list's models the goose mode's first pile creates, `wanted` being the pile's size.
int CreatedAtStart(int listSize, int wanted) {
    std::vector<int> totals = {5, 15, 50, 100};
    // The last total sets the starting cursor, so the walk starts at 99 for any pile up to 100 and
    // at wanted - 1 for a larger one.
    if (wanted > 100) totals.push_back(wanted);
    int cursor = totals.back() - 1;
    int created = 0;
    for (int i = 0; i < wanted; ++i) {
        // The list is used up, and the turns left over create nothing.
        if (cursor < 0) continue;
        // Jumping back to the list's end costs a turn. A list of 60 with 60 wanted spends its
        // first turn moving from 99 to 59, then creates 59 and leaves one out; 61 wanted would
        // create all 60.
        if (cursor >= listSize) {
            cursor = listSize - 1;
            continue;
        }
        ++created;
        --cursor;
    }
    return created;
}

/// The interval of `bounds` that holds `count` strictly, 0 when none does.
int JudgeIndex(const std::vector<int>& bounds, int count) {
    // Both ends are exclusive. With bounds 0, 50, 100 a count of 30 gives 0 and 70 gives 1, while
    // 50 lies on a bound and falls through to 0. Writing i + 1 < size() keeps an empty list from
    // wrapping around below zero.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        if (bounds[i] < count && count < bounds[i + 1]) return static_cast<int>(i);
    }
    return 0;
}

class ContentRules : public ::testing::Test {
    // Declared first, so it is constructed before the world and the other members and destroyed
    // after them.
    engine::testing::UseBakedContent content_;

protected:
    void SetUp() override {
        Qv::RDCenter::AASystem::AAS::InitEnterPlay();
        config = &engine::Node::Create("ConfigManager")->Add<ConfigManager>();
        // The tables load on later frames, so nothing in config may be read before this wait. A
        // failed assertion in SetUp makes GoogleTest skip the test body, which is why the bodies
        // can use the rows without asking again.
        ASSERT_TRUE(engine::testing::DrainUntil([&] { return config->loadDone; }));
        ASSERT_FALSE(config->loadError) << *config->loadError;
        names = ReadBakedNames();
    }
    // The rules report here and not where they are checked: a test body runs through all its rows
    // and collects findings, and this one expectation prints the whole list. A test that collects
    // into anything but `found` would lose its result.
    void TearDown() override {
        engine::testing::DrainFor(std::chrono::milliseconds(1));
        EXPECT_TRUE(found.Empty()) << found.Text();
    }

    bool IsModel(int id) const { return config->modelIDLoader.DicItem.count(id) > 0; }
    bool IsItem(int id) const { return config->itemsLoader.DicItem.count(id) > 0; }
    // The existence check comes first because GetInfoById throws for an unknown id. Type 0 then
    // stands for no such item and matches none of the types the rules ask for.
    int ItemType(int id) const { return IsItem(id) ? config->itemsLoader.GetInfoById(id).Type : 0; }
    void ExpectModel(int id, std::string_view table, int row, std::string_view field) {
        found.Expect(IsModel(id), table, row, field, "the model " + std::to_string(id) + " does not exist");
    }
    void ExpectItem(int id, std::string_view table, int row, std::string_view field) {
        found.Expect(IsItem(id), table, row, field, "the item " + std::to_string(id) + " does not exist");
    }
    /// A reward written as (item id, count): the item exists and the count is positive.
    void ExpectReward(const std::vector<int>& pair, std::string_view table, int row, std::string_view field) {
        // Returns at once on a wrong size, since the lines below index both numbers. An absent
        // pair arrives through Of() as an empty list and is reported as 0 numbers.
        if (pair.size() != 2) {
            found.At(table, row, field) << "a reward is an item id and a count, not " << pair.size() << " numbers";
            return;
        }
        ExpectItem(pair[0], table, row, field);
        found.Expect(pair[1] > 0, table, row, field,
                     "the count of item " + std::to_string(pair[0]) + " is not positive");
    }
    // An absent list and an empty one both count as no rewards; the loop then simply has nothing
    // to visit.
    void ExpectRewards(const IntTable& pairs, std::string_view table, int row, std::string_view field) {
        found.Expect(pairs && !pairs->empty(), table, row, field, "no rewards");
        for (const auto& pair : Of(pairs)) ExpectReward(pair, table, row, field);
    }
    void ExpectString(const std::string& key, std::string_view table, int row, std::string_view field) {
        const std::string problem = names.StringProblem(key);
        found.Expect(problem.empty(), table, row, field, problem);
    }
    /// The models of a pile: goal and non-goal lists of equal lengths, counts multiples of 3, no type twice.
    void ExpectPile(const IntList& goals, const IntList& goalNums, const IntList& others, const IntList& otherNums,
                    std::string_view table, int row) {
        // Two absent lists have equal sizes and pass here. For goals the check for an empty list
        // still reports them, while a pile without non-goals is allowed.
        found.Expect(Of(goals).size() == Of(goalNums).size(), table, row, "GoalNum", "not one count a goal");
        found.Expect(Of(others).size() == Of(otherNums).size(), table, row, "UngoalNum", "not one count a type");
        found.Expect(!Of(goals).empty(), table, row, "GoalID", "no goals");
        for (int num : Of(goalNums)) {
            // Zero is ruled out separately because 0 % 3 is 0 as well: 3 and 9 pass, 0 and 8 do
            // not.
            found.Expect(num > 0 && num % 3 == 0, table, row, "GoalNum", std::to_string(num) + " is no multiple of 3");
        }
        for (int num : Of(otherNums)) {
            found.Expect(num > 0 && num % 3 == 0, table, row, "UngoalNum",
                         std::to_string(num) + " is no multiple of 3");
        }
        // One set serves both lists, so a model that is a goal and a non-goal at once is also
        // found, and is reported under UngoalID.
        std::set<int> seen;
        for (int type : Of(goals)) found.Expect(seen.insert(type).second, table, row, "GoalID", "a type repeats");
        for (int type : Of(others)) found.Expect(seen.insert(type).second, table, row, "UngoalID", "a type repeats");
    }

    engine::World world;
    // Belongs to the node it was added to; this is just a pointer for the tests.
    ConfigManager* config = nullptr;
    BakedNames names;
    Findings found;
};

TEST_F(ContentRules, EveryNamedModelTemplateIconAndThemeExists) {
    for (const auto& model : Rows(config->modelIDLoader)) {
        const std::string name = model->CubeName.value_or("");
        found.Expect(names.HasTemplate(name), "ModelID", model->CubeID, "CubeName", "no template '" + name + "'");
        const std::string icon = model->PictureName.value_or("");
        found.Expect(names.HasIcon(icon), "ModelID", model->CubeID, "PictureName", "no icon 'icons/" + icon + ".png'");
    }
    // The models that have at least one card. The goose levels give their cards by model id, so an
    // id must be in this set as well as in ModelID.
    std::set<int> cardModels;
    for (const auto& card : Rows(config->collection_cardLoader)) cardModels.insert(card->ModelID);
    for (const auto& row : Rows(config->castleLoader)) {
        for (int id : Of(row->GoalID)) ExpectModel(id, "Castle", row->LevelID, "GoalID");
        for (int id : Of(row->UngoalID)) ExpectModel(id, "Castle", row->LevelID, "UngoalID");
        // Zero means that the level has no card model, so only other values are looked up.
        if (row->ChickenID != 0) ExpectModel(row->ChickenID, "Castle", row->LevelID, "ChickenID");
        found.Expect(kThemes.count(row->DepositBoard.value_or("")) > 0, "Castle", row->LevelID, "DepositBoard",
                     "no theme '" + row->DepositBoard.value_or("") + "'");
        // DepositBoard is required, but Background may be absent; a theme is checked only when one
        // is written.
        if (row->Background) {
            found.Expect(kThemes.count(*row->Background) > 0, "Castle", row->LevelID, "Background",
                         "no theme '" + *row->Background + "'");
        }
        // Zero means no special event; any other value is the key of a Castle_spec row.
        if (row->SpecialEvent != 0) {
            found.Expect(config->castle_specLoader.DicItem.count(row->SpecialEvent) > 0, "Castle", row->LevelID,
                         "SpecialEvent", "no Castle_spec row " + std::to_string(row->SpecialEvent));
        }
    }
    for (const auto& row : Rows(config->castle_specLoader)) {
        for (int id : Of(row->SpecialNeedType)) ExpectModel(id, "Castle_spec", row->ID, "SpecialNeedType");
        for (const auto& box : Of(row->BoxContainType)) {
            for (int id : box) ExpectModel(id, "Castle_spec", row->ID, "BoxContainType");
        }
    }
    for (const auto& row : Rows(config->castleMoneyLoader)) {
        // The goals of coin levels are not ModelID keys but the coin numbers 0 and 1, whereas
        // their non-goals are ordinary models.
        for (int id : Of(row->GoalID)) {
            found.Expect(id == 0 || id == 1, "CastleMoney", row->LevelID, "GoalID",
                         std::to_string(id) + " names no coin model (0 or 1)");
        }
        for (int id : Of(row->UngoalID)) ExpectModel(id, "CastleMoney", row->LevelID, "UngoalID");
    }
    for (const auto& row : Rows(config->castleMonsterLoader)) {
        for (int id : Of(row->GoalID)) ExpectModel(id, "CastleMonster", row->LevelID, "GoalID");
        for (int id : Of(row->UngoalID)) ExpectModel(id, "CastleMonster", row->LevelID, "UngoalID");
        found.Expect(Of(row->GoalRatio).size() >= 2, "CastleMonster", row->LevelID, "GoalRatio",
                     "the boss pile reads its second entry");
    }
    // These rows name a theme and card models. The theme is mandatory here, as an absent one turns
    // into an empty name that kThemes does not hold.
    for (const auto& row : Rows(config->castleDaEThemeLoder)) {
        found.Expect(kThemes.count(row->Theme.value_or("")) > 0, "CastleDaETheme", row->LevelID, "Theme",
                     "no theme '" + row->Theme.value_or("") + "'");
        for (int id : Of(row->ChickenID)) {
            ExpectModel(id, "CastleDaETheme", row->LevelID, "ChickenID");
            found.Expect(cardModels.count(id) > 0, "CastleDaETheme", row->LevelID, "ChickenID",
                         "the model " + std::to_string(id) + " has no cards");
        }
        // The two lists are read side by side, so the count at a position belongs to the card at
        // the same position.
        found.Expect(Of(row->ChickenID).size() == Of(row->ChickenNum).size(), "CastleDaETheme", row->LevelID,
                     "ChickenNum", "not one count a card");
    }
    for (const auto& row : Rows(config->castleDaEPoolLoder)) {
        found.Expect(kThemes.count(row->Theme.value_or("")) > 0, "CastleDaEPool", row->ID, "Theme",
                     "no theme '" + row->Theme.value_or("") + "'");
        for (int id : Of(row->ModelList)) ExpectModel(id, "CastleDaEPool", row->ID, "ModelList");
    }
    for (const auto& card : Rows(config->collection_cardLoader)) {
        ExpectModel(card->ModelID, "Collection_card", card->ID, "ModelID");
        found.Expect(names.HasIcon(card->PictureName.value_or("")), "Collection_card", card->ID, "PictureName",
                     "no icon 'icons/" + card->PictureName.value_or("") + ".png'");
        // The key is built from the card's id, so card 12 needs a string Card_12_Name; no column
        // names it.
        ExpectString("Card_" + std::to_string(card->ID) + "_Name", "Collection_card", card->ID, "ID");
    }
}

TEST_F(ContentRules, EveryNamedItemSpriteAndStringExists) {
    for (const auto& item : Rows(config->itemsLoader)) {
        found.Expect(names.HasItemSprite(item->ID), "Items", item->ID, "ID",
                     "no sprite 'item_" + std::to_string(item->ID) + "'");
        // Rewards and shop cells show the big picture; without one they fall back to the small badge, blurred.
        found.Expect(names.sprites.count("big_item/big_item_" + std::to_string(item->ID)) > 0, "Items", item->ID, "ID",
                     "no sprite 'big_item_" + std::to_string(item->ID) + "'");
        // Packs and chests keep their contents in a second table under the item's own id. This
        // side checks that the second row exists; the loops over Chest_list and
        // Collection_card_pack below check that the item exists and has the matching type.
        if (item->Type == 4) {
            found.Expect(config->collection_card_packLoader.DicItem.count(item->ID) > 0, "Items", item->ID, "Type",
                         "a card pack without a Collection_card_pack row");
        }
        if (item->Type == 6) {
            found.Expect(config->chest_listLoader.DicItem.count(item->ID) > 0, "Items", item->ID, "Type",
                         "a chest without a Chest_list row");
        }
    }
    // These tables write the sprite's name out, yet it must still be the one that follows from the
    // id: row 6001 has to say item_6001. The sprite itself is looked up by id, so a wrong name and
    // a missing sprite give separate findings.
    const auto expectPicture = [&](std::string_view table, int id, const Text& picture, std::string_view field) {
        found.Expect(picture == "item_" + std::to_string(id), table, id, field, "not the row's sprite 'item_<ID>'");
        found.Expect(names.HasItemSprite(id), table, id, field, "no sprite 'item_" + std::to_string(id) + "'");
    };
    for (const auto& row : Rows(config->vataraLoader))
        expectPicture("Vatara", row->ID, row->VataraPicture, "VataraPicture");
    for (const auto& row : Rows(config->frameLoader))
        expectPicture("Frame", row->ID, row->FramePicture, "FramePicture");

    for (const auto& chest : Rows(config->chest_listLoader)) {
        found.Expect(ItemType(chest->ChestID) == 6, "Chest_list", chest->ChestID, "ChestID",
                     "not a chest item (type 6)");
        // The picture is numbered from 1 while the ids start at 1001, so chest 1003 must name
        // Chest_3.
        found.Expect(chest->ChestPicture == "Chest_" + std::to_string(chest->ChestID - 1000), "Chest_list",
                     chest->ChestID, "ChestPicture", "not 'Chest_' and the chest's number");
        ExpectRewards(chest->ChestContent, "Chest_list", chest->ChestID, "ChestContent");
    }
    for (const auto& pack : Rows(config->collection_card_packLoader)) {
        found.Expect(ItemType(pack->ID) == 4, "Collection_card_pack", pack->ID, "ID", "not a card pack item (type 4)");
    }
    for (const auto& row : Rows(config->limitTimeItemsLoader)) ExpectItem(row->ID, "LimitTimeItems", row->ID, "ID");
    for (const auto& row : Rows(config->shop_coinLoader)) {
        // The item is a single pair, not a list of pairs. ExpectReward is called only for the
        // right size, so that a wrong one is not reported twice.
        found.Expect(Of(row->Item).size() == 2, "Shop_coin", row->ID, "Item", "not an item id and a count");
        if (Of(row->Item).size() == 2) ExpectReward(*row->Item, "Shop_coin", row->ID, "Item");
        ExpectString(row->PropName.value_or(""), "Shop_coin", row->ID, "PropName");
        found.Expect(row->NeedCoins > 0, "Shop_coin", row->ID, "NeedCoins", "no price");
    }
    for (const auto& row : Rows(config->shop_cashLoader)) {
        ExpectRewards(row->Content, "Shop_cash", row->ID, "Content");
        // Only rows of buy type 1 have a title string, keyed by MallId, and must list the gold
        // item as their first reward; for the others those two rules do not apply.
        if (row->BuyType == 1) {
            ExpectString("Mall_Title_" + std::to_string(row->MallId), "Shop_cash", row->ID, "MallId");
            found.Expect(!Of(row->Content).empty() && Of(row->Content)[0][0] == config->GoldId, "Shop_cash", row->ID,
                         "Content", "a gift pack's first reward is its gold");
        }
        // The text -1 means that the row has no label; anything else is the tail of a string key.
        if (row->Label != "-1") ExpectString("Mall_GiftPack_" + row->Label.value_or(""), "Shop_cash", row->ID, "Label");
    }
    for (const auto& row : Rows(config->shop_endlessLoader))
        ExpectRewards(row->Content, "Shop_endless", row->ID, "Content");
    for (const auto& row : Rows(config->shop_time_limitedLoader)) {
        ExpectRewards(row->Content, "Shop_time_limited", row->ID, "Content");
        ExpectString(row->PackName.value_or(""), "Shop_time_limited", row->ID, "PackName");
    }
    for (const auto& row : Rows(config->shop_condition)) {
        ExpectRewards(row->Content, "Shop_condition", row->ID, "Content");
        ExpectString(row->PackName.value_or(""), "Shop_condition", row->ID, "PackName");
        // These three types are the ones a conditional offer may have; both ends are included.
        found.Expect(row->Type >= 8 && row->Type <= 10, "Shop_condition", row->ID, "Type", "not 8, 9 or 10");
    }
    for (const auto& row : Rows(config->function_unlockLoader)) {
        ExpectString(row->desc.value_or(""), "Function_unlock", row->ID, "desc");
    }
    for (const auto& row : Rows(config->collection_score_rewardLoader)) {
        // Reward is one pair here and in the progress and leaderboard tables below, so an absent
        // one is reported by its size of 0. Daily_reward differs: its RewardItem is a list of
        // pairs and goes through ExpectRewards.
        ExpectReward(Of(row->Reward), "Collection_score_reward", row->ID, "Reward");
    }
    for (const auto& row : Rows(config->flower_leaderboardLoader))
        ExpectReward(Of(row->RewardItem), "Flower_leaderboard", row->ID, "RewardItem");
    for (const auto& row : Rows(config->hundredfold_leaderboardLoader))
        ExpectReward(Of(row->RewardItem), "Hundredfold_leaderboard", row->ID, "RewardItem");
    for (const auto& row : Rows(config->players_raceLoader))
        ExpectReward(Of(row->RewardItem), "Players_race", row->ID, "RewardItem");
    for (const auto& row : Rows(config->star_progressLoader))
        ExpectReward(Of(row->RewardItem), "Star_progress", row->LevelId, "RewardItem");
    for (const auto& row : Rows(config->hundredfold_progressLoader))
        ExpectReward(Of(row->RewardItem), "Hundredfold_progress", row->LevelId, "RewardItem");
    for (const auto& row : Rows(config->daily_rewardLoader))
        ExpectRewards(row->RewardItem, "Daily_reward", row->LevelId, "RewardItem");

    // The row number given with these findings is the PublicConfig id that holds the setting, so
    // that a finding leads straight to the row to edit.
    ExpectRewards(config->StarterItemList, "PublicConfig", 5, "value");
    ExpectReward(Of(config->MainLineResultBaseReward), "PublicConfig", 16, "value");
    ExpectReward(Of(config->SpecialLevelReward), "PublicConfig", 31, "value");
    for (int id : Of(config->LevelStartItemList)) ExpectItem(id, "PublicConfig", 24, "value");
    // An id that is no item at all also ends here, since ItemType gives 0 for it.
    found.Expect(ItemType(config->GemExchangeGetCardBagId) == 4, "PublicConfig", 25, "value", "not a card pack");
}

TEST_F(ContentRules, ItemIdsAreTheOnesTheGameNames) {
    // The ids are compared with plain numbers: other settings and tables may change, but these
    // must keep the values listed here.
    found.Expect(config->GoldId == 1, "PublicConfig", 19, "value", "gold is item 1");
    found.Expect(config->PowerId == 2, "PublicConfig", 20, "value", "power is item 2");
    found.Expect(Of(config->LevelStartItemList) == std::vector<int>{4, 5}, "PublicConfig", 24, "value",
                 "the start boosters are items 4 and 5");
    // Item id to Shop_coin row. An item may have one row at most; emplace refuses a second one and
    // keeps the first.
    std::map<int, int> coinShop;
    for (const auto& row : Rows(config->shop_coinLoader)) {
        // A row without an item has nothing to enter here; the sprite and string test reports it
        // by its size.
        if (Of(row->Item).empty()) continue;
        found.Expect(coinShop.emplace(Of(row->Item)[0], row->ID).second, "Shop_coin", row->ID, "Item",
                     "a second row for item " + std::to_string(Of(row->Item)[0]));
    }
    const std::vector<int> sold = {2, 6, 7, 8, 9, 22, 23, 24, 47, 48, 49, 50, 51, 52};
    // This list is the sold items plus 1, 4 and 5, which must exist but need no coin-shop row.
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9, 22, 23, 24, 47, 48, 49, 50, 51, 52}) ExpectItem(id, "Items", id, "ID");
    for (int id : sold)
        found.Expect(coinShop.count(id) > 0, "Shop_coin", id, "Item",
                     "item " + std::to_string(id) + " has no coin-shop row");
    for (const auto& item : Rows(config->itemsLoader)) {
        if (item->Type == 6) {
            found.Expect(item->ID >= 1001 && item->ID <= 1028, "Items", item->ID, "ID", "chests are 1001 to 1028");
        }
    }
    // Rows keep the file's order, so this is about the first row written, not the lowest id. The
    // check for an empty table has to stand before the access to row 0.
    found.Expect(!Rows(config->frameLoader).empty() && Rows(config->frameLoader)[0]->ID == 6001, "Frame", 0, "ID",
                 "the first frame is 6001");
    // Sprites are named item_<ID> for items, avatars in Vatara and frames alike, so an id must be
    // unique across the three tables. If an item and a frame both had 6001, the frame, claimed
    // later, would be reported with Items as the first owner.
    std::map<int, std::string> sprites;
    const auto claim = [&](int id, const char* table) {
        const auto [at, fresh] = sprites.emplace(id, table);
        found.Expect(fresh, table, id, "ID",
                     std::string("the sprite item_") + std::to_string(id) + " is also " + at->second + "'s");
    };
    for (const auto& row : Rows(config->itemsLoader)) claim(row->ID, "Items");
    for (const auto& row : Rows(config->vataraLoader)) claim(row->ID, "Vatara");
    for (const auto& row : Rows(config->frameLoader)) claim(row->ID, "Frame");
}

TEST_F(ContentRules, SettingsCardsAndListsHaveTheirFixedShapes) {
    const auto& consume = Of(config->MainLineStartGameConsume);
    // The count is negative because a start takes power away: with power as item 2, the pair 2,-1
    // costs one. The size check comes first, as both numbers are then indexed.
    found.Expect(consume.size() == 2 && consume[0] == config->PowerId && consume[1] < 0, "PublicConfig", 17, "value",
                 "a level start takes power: the power id and a negative count");
    found.Expect(config->CardUpgradeConsumeCount == 3, "PublicConfig", 12, "value", "an upgrade takes 3 cards");
    found.Expect(config->HundredTreasureMaxLevel == 7, "PublicConfig", 22, "value", "7 platforms");
    found.Expect(config->HundredTreasureMaxCount == 100, "PublicConfig", 23, "value", "100 players");

    // Groups the cards by model, in file order. The pointers refer to rows that the loader keeps,
    // so they are good as long as the table is not reloaded.
    std::map<int, std::vector<const Collection_card*>> byModel;
    for (const auto& card : Rows(config->collection_cardLoader)) byModel[card->ModelID].push_back(card.get());
    int complete = 0;
    for (const auto& [model, cards] : byModel) {
        for (std::size_t q = 0; q < cards.size(); ++q) {
            // A card's place in its group fixes both numbers: with a first id of 11, the third
            // card must have quality 3 and id 13. A gap or a swapped row is therefore reported at
            // the card where the order breaks.
            found.Expect(cards[q]->Quality == static_cast<int>(q) + 1, "Collection_card", cards[q]->ID, "Quality",
                         "a model's cards go up one quality at a time from 1");
            found.Expect(cards[q]->ID == cards[0]->ID + static_cast<int>(q), "Collection_card", cards[q]->ID, "ID",
                         "a model's cards have consecutive ids");
        }
        // Only models with exactly five cards count towards the 24 needed below; models with fewer
        // are allowed beside them.
        if (cards.size() == 5) ++complete;
    }
    found.Expect(complete >= 24, "Collection_card", 0, "ModelID", "fewer than 24 toys with five qualities");
    for (const auto& pack : Rows(config->collection_card_packLoader)) {
        found.Expect(pack->CardNum >= 1 && pack->CardNum <= 5, "Collection_card_pack", pack->ID, "CardNum",
                     "1 to 5 cards");
    }
    for (const auto& chest : Rows(config->chest_listLoader)) {
        const std::size_t count = Of(chest->ChestContent).size();
        found.Expect(count >= 2 && count <= 8, "Chest_list", chest->ChestID, "ChestContent", "2 to 8 items");
    }
    const auto& unlocks = Rows(config->function_unlockLoader);
    found.Expect(unlocks.size() == kFunctionCount, "Function_unlock", 0, "ID", "one row a function, 17");
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        // Together with the row count this pins down the whole table: the row at index 4 must be
        // id 5, which is kUnlockMagicStick.
        found.Expect(unlocks[i]->ID == static_cast<int>(i) + 1, "Function_unlock", unlocks[i]->ID, "ID",
                     "rows stand in the functions' order, ids from 1");
    }
    found.Expect(Rows(config->daily_rewardLoader).size() == 8, "Daily_reward", 0, "LevelId", "8 rows");
}

TEST_F(ContentRules, APayOrderFindsItsOfferByStoreId) {
    // Store id to the row that uses it, shared by the four shops checked here, because an order
    // has nothing but this id to find its offer by.
    std::map<int, std::string> stores;
    std::set<int> channels;
    const auto claim = [&](int store, std::string_view table, int row, bool paid) {
        // Zero means no store id. A free offer may have it, and it is never entered in the map, so
        // many free offers can share it without a clash.
        found.Expect(!paid || store != 0, table, row, "GoogleMallid", "a paid offer without a store id");
        if (store == 0) return;
        const std::string where = std::string(table) + " row " + std::to_string(row);
        const auto [at, fresh] = stores.emplace(store, where);
        found.Expect(fresh, table, row, "GoogleMallid", std::to_string(store) + " is also " + at->second + "'s");
    };
    std::map<std::tuple<int, int, int>, int> mallIds;  // (channel, buy type, mall id) to row
    for (const auto& row : Rows(config->shop_cashLoader)) {
        claim(row->GoogleMallid, "Shop_cash", row->ID, true);
        channels.insert(row->Channel);
        found.Expect(row->BuyType == 1 || row->BuyType == 2, "Shop_cash", row->ID, "BuyType", "not 1 or 2");
        // The same mall id may occur again under another channel or buy type; only the three
        // values together must be unique.
        found.Expect(mallIds.emplace(std::tuple{row->Channel, row->BuyType, row->MallId}, row->ID).second, "Shop_cash",
                     row->ID, "MallId", "repeats within its channel and buy type");
        found.Expect(row->BGColor >= 1, "Shop_cash", row->ID, "BGColor", "colours count from 1");
    }
    // A row of channel 0 is offered in every channel, so it would meet a row of channel 1 with the
    // same buy type and mall id in one shop. This needs the finished map, hence a second loop: a
    // channel 0 row may come later in the file.
    for (const auto& [key, row] : mallIds) {
        const auto [channel, type, mall] = key;
        if (channel == 0) continue;
        found.Expect(!mallIds.count({0, type, mall}), "Shop_cash", row, "MallId", "also sold in every channel");
    }
    // Whether an offer is paid is read from the price's text, which keeps its digits: 0 is free,
    // but a price written 0.00 would count as paid and need a store id.
    for (const auto& row : Rows(config->shop_endlessLoader))
        claim(row->GoogleMallid, "Shop_endless", row->ID, row->NeedCoins.ToText() != "0");
    for (const auto& row : Rows(config->shop_time_limitedLoader))
        claim(row->GoogleMallid, "Shop_time_limited", row->ID, true);
    for (const auto& row : Rows(config->shop_condition))
        claim(row->GoogleMallid, "Shop_condition", row->ID, row->NeedCoins.ToText() != "0");
    found.Expect(channels.count(1) && channels.count(2), "Shop_cash", 0, "Channel", "offers for channels 1 and 2");
}

TEST_F(ContentRules, MainLineLevelsHoldWhatTheirBoxesAndCardsNeed) {
    std::set<int> cardModels;
    for (const auto& card : Rows(config->collection_cardLoader)) cardModels.insert(card->ModelID);
    const auto& castles = Rows(config->castleLoader);
    found.Expect(castles.size() >= 100, "Castle", 0, "LevelID", "fewer than 100 levels");
    for (std::size_t i = 0; i < castles.size(); ++i) {
        const Castle& row = *castles[i];
        const int level = row.LevelID;
        // The position decides the number: the row at index 41 must be level 42, so a gap, a
        // repeat or a swapped pair shows up here.
        found.Expect(level == static_cast<int>(i) + 1, "Castle", level, "LevelID", "levels run 1, 2, 3 and on");
        found.Expect(row.Time > 0, "Castle", level, "Time", "no time");
        ExpectPile(row.GoalID, row.GoalNum, row.UngoalID, row.UngoalNum, "Castle", level);
        const auto& goals = Of(row.GoalID);
        const auto& others = Of(row.UngoalID);
        if (row.ChickenID != 0) {
            // Exactly one match is asked for, so a card model listed twice among the goals fails
            // as well as one that is not listed.
            found.Expect(std::count(goals.begin(), goals.end(), row.ChickenID) == 1, "Castle", level, "ChickenID",
                         "the card's model is not a goal");
            found.Expect(cardModels.count(row.ChickenID) > 0, "Castle", level, "ChickenID", "the model has no cards");
        }
        // The rest concerns the level's special row. An unknown id is reported by the test of
        // names; it has to be skipped here because GetInfoById would throw for it.
        if (row.SpecialEvent == 0 || !config->castle_specLoader.DicItem.count(row.SpecialEvent)) continue;
        const Castle_spec& special = config->castle_specLoader.GetInfoById(row.SpecialEvent);
        const int id = special.ID;
        found.Expect(special.Type >= 1 && special.Type <= 3, "Castle_spec", id, "Type", "not 1, 2 or 3");
        const auto& needs = Of(special.SpecialNeedType);
        const auto& needNums = Of(special.SpecialNeedNum);
        // The type chooses the columns: type 1, the wood box, uses the BoxContain lists, the
        // others the Coffer lists. The checks below then work on `types` and `nums` for either.
        const bool wood = special.Type == 1;
        const auto& types = wood ? Of(special.BoxContainType) : Of(special.CofferContainType);
        const auto& nums = wood ? Of(special.BoxContainNum) : Of(special.CofferContainNum);
        const std::size_t boxes = static_cast<std::size_t>(special.SpecialNum);
        found.Expect(special.SpecialNum > 0 && needs.size() == boxes && needNums.size() == boxes, "Castle_spec", id,
                     "SpecialNum", "not one need and one count a box");
        // Type 3 needs no content lists, so their sizes are checked for types 1 and 2 only. All
        // three types need one wanted model and one count for each box.
        if (special.Type != 3) {
            found.Expect(types.size() == boxes && nums.size() == boxes, "Castle_spec", id,
                         wood ? "BoxContainType" : "CofferContainType", "not one content list a box");
        }
        // The needed models are the last non-goals, so that the retry reduction never takes them away.
        for (std::size_t b = 0; b < needs.size(); ++b) {
            const int need = needs[b];
            found.Expect(std::count(needs.begin(), needs.end(), need) == 1, "Castle_spec", id, "SpecialNeedType",
                         "two boxes need " + std::to_string(need));
            const auto at = std::find(others.begin(), others.end(), need);
            if (at == others.end()) {
                found.At("Castle", level, "UngoalID") << "no " << need << ", which box " << b << " needs";
                continue;
            }
            const std::size_t place = static_cast<std::size_t>(at - others.begin());
            // Written as a sum so that the unsigned sizes cannot wrap. With 8 non-goals and 2
            // boxes, the places 6 and 7 pass, since 6 + 2 reaches 8, and place 5 does not.
            found.Expect(place + needs.size() >= others.size(), "Castle", level, "UngoalID",
                         "the needed " + std::to_string(need) + " is not among the last non-goals");
            // Lists that are too short are already reported above; the test here only keeps the
            // next line from reading past their end.
            if (b < needNums.size() && place < Of(row.UngoalNum).size()) {
                found.Expect(Of(row.UngoalNum)[place] >= needNums[b] && needNums[b] > 0, "Castle", level, "UngoalNum",
                             "fewer of " + std::to_string(need) + " than box " + std::to_string(b) + " needs");
            }
        }
        // Spans all boxes of this special row, so a model put in two different boxes is found, not
        // just one repeated within a box.
        std::set<int> boxed;
        for (std::size_t b = 0; b < std::min(types.size(), nums.size()); ++b) {
            found.Expect(types[b].size() == nums[b].size(), "Castle_spec", id, "BoxContainNum",
                         "not one count a content type");
            // A coffer still has an entry for each box, but the entry must be empty: two coffers
            // are written as two empty lists.
            if (!wood) {
                found.Expect(types[b].empty(), "Castle_spec", id, "CofferContainType", "a coffer holds no models");
                continue;
            }
            for (std::size_t j = 0; j < std::min(types[b].size(), nums[b].size()); ++j) {
                const int type = types[b][j];
                // What a wood box holds is part of the level's goals, not an addition to them, so
                // each content type is searched among the goals.
                const auto goal = std::find(goals.begin(), goals.end(), type);
                if (goal == goals.end()) {
                    found.At("Castle_spec", id, "BoxContainType") << type << " is no goal of level " << level;
                    continue;
                }
                found.Expect(boxed.insert(type).second, "Castle_spec", id, "BoxContainType",
                             std::to_string(type) + " stands in two boxes");
                const int goalNum = Of(row.GoalNum)[static_cast<std::size_t>(goal - goals.begin())];
                // With 9 of the goal in the level, a box may hold 3, 6 or 9 of it. The goal's
                // count is taken from the same position in GoalNum.
                found.Expect(nums[b][j] > 0 && nums[b][j] % 3 == 0 && nums[b][j] <= goalNum, "Castle_spec", id,
                             "BoxContainNum", "not a multiple of 3 up to the level's " + std::to_string(goalNum));
            }
        }
    }
    for (const auto& row : Rows(config->castleMoneyLoader)) {
        ExpectPile(row->GoalID, row->GoalNum, row->UngoalID, row->UngoalNum, "CastleMoney", row->LevelID);
        // Coin levels have the same pile rules as main levels and one more: the goal at the front
        // must be 0, the coin.
        found.Expect(!Of(row->GoalID).empty() && Of(row->GoalID)[0] == 0, "CastleMoney", row->LevelID, "GoalID",
                     "the first goal is the coin");
    }
    for (const auto& row : Rows(config->castleMonsterLoader)) {
        ExpectPile(row->GoalID, row->GoalNum, row->UngoalID, row->UngoalNum, "CastleMonster", row->LevelID);
    }
}

TEST_F(ContentRules, GooseLevelsResolveTheirPlaceholdersAndPlaceTheirCards) {
    std::map<std::pair<std::string, int>, std::size_t> pools;  // (theme, model type) to size
    for (const auto& pool : Rows(config->castleDaEPoolLoder)) {
        found.Expect(
            pools.emplace(std::pair{pool->Theme.value_or(""), pool->ModelType}, Of(pool->ModelList).size()).second,
            "CastleDaEPool", pool->ID, "ModelType", "a second pool of this type in its theme");
    }
    std::map<int, std::set<int>> containers;  // grade to containers
    std::map<int, int> levels;                // grade to playable levels
    for (const auto& row : Rows(config->castleDaEThemeLoder)) {
        const int id = row->LevelID;
        const bool guide = id == kGuideLevel;
        found.Expect(row->Container == 1 || row->Container == 2, "CastleDaETheme", id, "Container", "not 1 or 2");
        found.Expect(row->PropTimes >= row->ReviveTimes, "CastleDaETheme", id, "PropTimes", "below ReviveTimes");
        // A number of bounds makes one interval fewer: 0, 50, 100 needs at least two counts.
        // Adding 1 on the left avoids subtracting from an unsigned size.
        found.Expect(!Of(row->RemainModel).empty() && Of(row->UsefulModel).size() + 1 >= Of(row->RemainModel).size(),
                     "CastleDaETheme", id, "UsefulModel", "not one count an interval of RemainModel");
        if (guide) {
            found.Expect(row->Time < 0, "CastleDaETheme", id, "Time",
                         "the guide level is kept out of play by a negative time");
        } else {
            found.Expect(row->Time > 0, "CastleDaETheme", id, "Time", "no time");
        }
        // Only playable levels count towards the totals checked at the end, and the negative time
        // keeps the guide level out of them. Challenge type 1 is grade 1; any other value is
        // counted as grade 2.
        if (row->Time >= 0) {
            const int grade = row->ChallengeType == 1 ? 1 : 2;
            containers[grade].insert(row->Container);
            ++levels[grade];
        }
        // The five lists are columns of their own, gathered as pointers so that one loop can check
        // them. The `grade` of that loop is the list's number, not the challenge grade above.
        const IntList* lists[] = {&row->Level_1, &row->Level_2, &row->Level_3, &row->Level_4, &row->Level_5};
        bool any = false;
        for (int grade = 1; grade <= 5; ++grade) {
            const auto& list = Of(*lists[grade - 1]);
            // A level need not fill all five lists. `any` remembers whether at least one had
            // models, which is checked after the loop.
            if (list.empty()) continue;
            any = true;
            const std::string field = "Level_" + std::to_string(grade);
            std::map<int, int> counts;
            for (int placeholder : list) ++counts[placeholder];
            std::map<int, std::size_t> distinct;
            for (const auto& [placeholder, count] : counts) {
                found.Expect(count % 3 == 0, "CastleDaETheme", id, field,
                             std::to_string(placeholder) + " stands " + std::to_string(count) + " times");
                // The thousands of a placeholder give its model type, and each distinct
                // placeholder needs a model of its own. With 2001, 2002 and 3001 in the list, type
                // 2 needs a pool of two models and type 3 a pool of one.
                ++distinct[placeholder / 1000];
            }
            for (const auto& [type, need] : distinct) {
                const auto pool = pools.find({row->Theme.value_or(""), type});
                // A type without a pool in this theme counts as a pool of size 0, so it gives the
                // same finding as one that is too small.
                const std::size_t size = pool == pools.end() ? 0 : pool->second;
                found.Expect(size >= need, "CastleDaETheme", id, field,
                             std::to_string(need) + " models of type " + std::to_string(type) + " from a pool of " +
                                 std::to_string(size));
            }
            if (guide) {
                if (grade == 1) {
                    for (const auto& [placeholder, count] : counts) {
                        found.Expect(count >= 6, "CastleDaETheme", id, field,
                                     "fewer than 6 of " + std::to_string(placeholder));
                    }
                    // Follows the way the pile's size is chosen: the list's length picks an
                    // interval of RemainModel, and UsefulModel holds the wanted count for it.
                    const auto& wanted = Of(row->UsefulModel);
                    const auto index =
                        static_cast<std::size_t>(JudgeIndex(Of(row->RemainModel), static_cast<int>(list.size())));
                    const int pile = index < wanted.size() ? wanted[index] : 0;
                    // All models of the guide's list must be there from the start. It is not
                    // enough for the count to equal the list's size when the list is shorter than
                    // 100, as CreatedAtStart then loses one turn.
                    found.Expect(CreatedAtStart(static_cast<int>(list.size()), pile) == static_cast<int>(list.size()),
                                 "CastleDaETheme", id, "UsefulModel", "the first pile leaves models of the guide out");
                }
                // The guide's lists are exempt from the length and card rules that follow.
                continue;
            }
            found.Expect(list.size() >= 100 && list.size() <= 300, "CastleDaETheme", id, field,
                         std::to_string(list.size()) + " models, not 100 to 300");
            // Each card takes three equal models from the last third of the list, one card after the other.
            std::map<int, int> tail;
            // The last third starts at two thirds rounded down: a list of 100 begins at index 66
            // and gives 34 models. The map counts each placeholder within that part.
            for (std::size_t i = (2 * list.size()) / 3; i < list.size(); ++i) ++tail[list[i]];
            for (int card : Of(row->ChickenID)) {
                // Searches from the front of the list, so the earliest placeholder with three left
                // in the last third is taken. A placeholder with no entry is counted as 0.
                const auto fit = std::find_if(list.begin(), list.end(), [&](int p) { return tail[p] >= 3; });
                if (fit == list.end()) {
                    found.At("CastleDaETheme", id, field)
                        << "the card " << card << " finds no three equal models in the last third";
                    continue;
                }
                // Uses up the three models, so the next card needs three others. A placeholder
                // that stands six times in the last third can serve two cards, one that stands
                // three times only one.
                tail[*fit] -= 3;
            }
        }
        found.Expect(any, "CastleDaETheme", id, "Level_1", "every grade list is empty");
        if (guide) found.Expect(!Of(row->Level_1).empty(), "CastleDaETheme", id, "Level_1", "the guide plays Level_1");
    }
    // Missing entries of both maps read as 0 levels and no containers, so a grade without any
    // playable level is reported too.
    for (int grade : {1, 2}) {
        found.Expect(levels[grade] >= 12, "CastleDaETheme", 0, "ChallengeType",
                     "fewer than 12 levels of grade " + std::to_string(grade));
        found.Expect(containers[grade].size() == 2, "CastleDaETheme", 0, "Container",
                     "grade " + std::to_string(grade) + " does not use both containers");
    }
    found.Expect(config->castleDaEThemeLoder.DicItem.count(kGuideLevel) > 0, "CastleDaETheme", kGuideLevel, "LevelID",
                 "no guide level");
}

TEST_F(ContentRules, TheGuideFindsWhatItShows) {
    const auto castle = [&](int level) { return config->GetCastleById(level); };
    // GetCastleById gives null for a missing level. The rest of the test reads these levels
    // directly, so it must stop here and not merely note a finding.
    ASSERT_TRUE(castle(1) && castle(8) && castle(13) && castle(18) && castle(20));
    // Searches by template name, since no constant fixes this model's id. The value -1 means that
    // no row has the name, and the search among the goals is left to report it.
    const int brellow = [&] {
        for (const auto& model : Rows(config->modelIDLoader)) {
            if (model->CubeName == "M_brellow_1_yellow") return model->CubeID;
        }
        return -1;
    }();
    const auto& goals = Of(castle(1)->GoalID);
    const auto at = std::find(goals.begin(), goals.end(), brellow);
    // Counts come in threes, so 6 means two full triples of this model. The end check has to come
    // before the subtraction that turns the iterator into an index.
    found.Expect(at != goals.end() && Of(castle(1)->GoalNum)[static_cast<std::size_t>(at - goals.begin())] >= 6,
                 "Castle", 1, "GoalID", "fewer than 6 goals of M_brellow_1_yellow");

    // GetPrefabNameById throws for an id that is not in the table, so a missing row ends the test
    // with an exception, while a wrong name becomes a finding.
    found.Expect(config->GetPrefabNameById(kRedSpecial) == "special_2_red", "ModelID", kRedSpecial, "CubeName",
                 "the hammer box's model is special_2_red");
    found.Expect(config->GetPrefabNameById(kWoodBox) == "wood_box", "ModelID", kWoodBox, "CubeName", "the wood box");
    const auto& others = Of(castle(8)->UngoalID);
    found.Expect(std::count(others.begin(), others.end(), kRedSpecial) == 1, "Castle", 8, "UngoalID",
                 "no special_2_red non-goals");
    const int event = castle(8)->SpecialEvent;
    // The order of these conditions matters: GetInfoById may be called only once the row is known
    // to exist. The need must be this one model alone, so a level 8 with a second box does not
    // pass.
    const bool hammer =
        event != 0 && config->castle_specLoader.DicItem.count(event) &&
        config->castle_specLoader.GetInfoById(event).Type == 1 &&
        Of(config->castle_specLoader.GetInfoById(event).SpecialNeedType) == std::vector<int>{kRedSpecial};
    found.Expect(hammer, "Castle", 8, "SpecialEvent", "no wood box that needs 1049");

    // The level is the latest by which the function must be open; opening earlier is fine. For
    // kUnlockSuperRocket and level 3, an unlock value of 2 or 3 passes and 4 does not. Other
    // unlock types fail whatever their value.
    const auto unlockedBy = [&](int function, int level) {
        const Function_unlock& row = config->function_unlockLoader.GetInfoById(function);
        found.Expect(row.UnlockType == 1 && row.UnlockValue <= level, "Function_unlock", function, "UnlockValue",
                     "not open by level " + std::to_string(level));
    };
    unlockedBy(kUnlockSuperRocket, 3);
    unlockedBy(kUnlockSpring, 5);
    unlockedBy(kUnlockFan, 7);
    unlockedBy(kUnlockMagicStick, 9);
    unlockedBy(kUnlockStarProgress, 10);
    unlockedBy(kUnlockWinningStreak, 18);
    // Levels 13 and 18 must have HardLevel 0 and level 20 must have 1, so moving rows in Castle
    // can break the guide although the level numbers stay complete.
    found.Expect(castle(13)->HardLevel == 0, "Castle", 13, "HardLevel", "the guide expects a normal level");
    found.Expect(castle(18)->HardLevel == 0, "Castle", 18, "HardLevel", "the guide expects a normal level");
    found.Expect(castle(20)->HardLevel == 1, "Castle", 20, "HardLevel", "the guide expects the first hard level");
}

}  // namespace
