/*
 * Checks the conversion between the server's delimited record texts and typed records.
 * ReadRecordText gives an empty optional for an empty text, a record for a good one, and throws
 * RecordTextError naming the place for a malformed one; WriteRecordText goes back and refuses
 * records whose text could not be read as the same record. The tables run round trips under exact
 * rules and refusals under either set of rules. The later tests cover lenient reading, the field
 * each part lands in, and what the writer rejects.
 */
#include "shell/net/records/RecordText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/CodexData.h"
#include "shell/net/records/DailyGiftPackData.h"
#include "shell/net/records/FlowerRankData.h"
#include "shell/net/records/GooseLevelData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "shell/net/records/HundredfoldCollectionData.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/LimitTimeItemUseData.h"
#include "shell/net/records/MallData.h"
#include "shell/net/records/OperationPackageData.h"
#include "shell/net/records/PlayerCompetitionData.h"
#include "shell/net/records/PublicData.h"
#include "shell/net/records/RecordWriters.h"
#include "shell/net/records/RoleData.h"
#include "shell/net/records/StarProgressData.h"
#include "shell/net/records/SystemUnlockData.h"

namespace {

// The lenient rules for texts from the server: padding, a plus sign, extra parts and odd spellings
// of a boolean are let through.
constexpr TextRules kWire{};
// Under exact rules these are errors, so a text that reads has only the spelling the writer gives
// it.
constexpr TextRules kExact{.exact = true};

/// Reads a text exactly, writes the record and reads that again: the text must come back letter for letter and the
/// record field for field.
template <class T>
testing::AssertionResult RoundTrip(const std::string& text) {
    // Lenient reading would not do here: it accepts " 1,2", which the writer would give back as
    // "1,2", and a good codec would seem to fail.
    const std::optional<T> record = ReadRecordText<T>(text, kExact);
    if (!record) return testing::AssertionFailure() << "read as empty";
    const std::string written = WriteRecordText(*record);
    // The failure carries the text as written, so it can be laid beside the row's own text.
    if (written != text) return testing::AssertionFailure() << "written as " << written;
    // Two optionals are compared, so a second read that comes out empty counts as a difference as
    // well.
    if (ReadRecordText<T>(written, kExact) != record) return testing::AssertionFailure() << "read back differently";
    return testing::AssertionSuccess();
}

struct RoundTripCase {
    const char* record;
    // Holds RoundTrip for the row's record type; the shared signature lets records of different
    // types stand in one table.
    testing::AssertionResult (*roundTrip)(const std::string&);
    std::string text;
};

TEST(RecordText, EveryRecordReadsWritesAndReadsBackTheSame) {
    // Separators nest by level: '|' parts a record, ',' usually parts a list or sub-record, and
    // '*', '_' or '-' go deeper. In the GooseLevelData row, "14,1203*2-1305*1,3,20,9" is one grade
    // whose second part holds two drops, joined by '-' because ',' is already taken. The rows
    // named "without" or "before its start" keep empty parts in place, since a part is known by
    // its position.
    const RoundTripCase cases[] = {
        {"ItemData", RoundTrip<ItemData>, "-5,1001"},
        {"ItemDatas", RoundTrip<ItemDatas>, "500,1|4,2|0,7"},
        {"RoleData", RoundTrip<RoleData>, "1,2,3|10,11|2|3|10|1700000000|42|Ann, the 2nd*|12|1700003600"},
        {"RoleData empty name", RoundTrip<RoleData>, "1|10|0|1|10|-1|0||0|0"},
        {"LevelData", RoundTrip<LevelData>, "3|1203|7|True|5|1|2|4"},
        {"StarProgressData", RoundTrip<StarProgressData>, "12|3|1700600000"},
        {"SystemUnlockData", RoundTrip<SystemUnlockData>, "True,1|False,2|True,3"},
        {"PublicData", RoundTrip<PublicData>, "150|900"},
        {"LimitTimeItemUseData", RoundTrip<LimitTimeItemUseData>, "1700000900,1,1700000000|1700007200,4,1700000000"},
        {"MallData", RoundTrip<MallData>, "2,101|0,102"},
        {"DailyGiftPackData", RoundTrip<DailyGiftPackData>, "2,2,1,0,0,0,0|1699990000"},
        {"ActivityTimeData", RoundTrip<ActivityTimeData>, "0,1700600000,1700000000|8,1700600000,1700000000"},
        {"CodexData", RoundTrip<CodexData>, "3*1201,1*1305|2,40,1,340|25|1|2|3"},
        {"CodexData without cards", RoundTrip<CodexData>, "|0,0,0,0|0|0|0|0"},
        {"GooseLevelData", RoundTrip<GooseLevelData>, "2|301*1,302*2|14,1203*2-1305*1,3,20,9|31,,0,40,33"},
        {"GooseLevelData without uses", RoundTrip<GooseLevelData>, "0||1,,0,0,0|1,,0,0,0"},
        {"OperationPackageData", RoundTrip<OperationPackageData>,
         "1700600000*8*3600*501*1700000000,1700600000*9*7200*502*1700000000|1700600000,6,601,1700000000|"
         "1,1700600000,7,701,1700000000"},
        {"OperationPackageData without conditions", RoundTrip<OperationPackageData>, "|0,6,0,0|0,0,7,0,0"},
        {"FlowerRankData", RoundTrip<FlowerRankData>,
         "7|60_120*3_8*5*2*1*Bo, Jr*90001|1*90002,4*90003|False|True|1700600000"},
        {"FlowerRankData before its start", RoundTrip<FlowerRankData>, "|**0*0*0**0||False|False|0"},
        {"FlowerRankDetailsData", RoundTrip<FlowerRankDetailsData>, "60_120*3_8*5*2*1*Bo*90001,*1*6*1*1*Cy*90004"},
        {"HundredfoldCollectionData", RoundTrip<HundredfoldCollectionData>,
         "|10_20*1_2*5*2*1*Bo*90001|7*90002|30*2*10*1|3|False|True|1700600000"},
        {"HundredfoldCollectionDetailsData", RoundTrip<HundredfoldCollectionDetailsData>,
         "10*1*5*2*1*Bo*90001,10_20*1_9*6*1*1*Cy*90004"},
        {"HundredTreasureData", RoundTrip<HundredTreasureData>, "|4|5*6,7*8|False|True|12|1700600000"},
        {"PlayerCompetitionData", RoundTrip<PlayerCompetitionData>,
         "3|False|True|30_90*5*2*1*Bo*90001|2*90002|1*4|1700000000"},
        {"PlayerCompetitionDetailsData", RoundTrip<PlayerCompetitionDetailsData>,
         "30_90*5*2*1*Bo*90001,*6*1*1*Cy*90004"},
    };
    for (const RoundTripCase& item : cases) EXPECT_TRUE(item.roundTrip(item.text)) << item.record;
}

// Gives the reads of all record types one signature for the refusal table. The result is dropped,
// as only the exception matters there.
template <class T>
void Read(const std::string& text, TextRules rules) {
    (void)ReadRecordText<T>(text, rules);
}

struct RefusalCase {
    const char* what;
    void (*read)(const std::string&, TextRules);
    // A std::string and not a literal, because the overlong row builds its text at run time.
    std::string text;
    TextRules rules;
    // A piece of the expected error text; it need not be the whole message.
    const char* message;
};

TEST(RecordText, NamedWritersGiveTheTextsTheRecordsCameFrom) {
    const std::string goose = "2|301*1,302*2|14,1203*2-1305*1,3,20,9|31,,0,40,33";
    // The writers with a name of their own must agree with the general form, so each gets a text,
    // reads it and has to return it unchanged.
    EXPECT_EQ(ConvertGooseLevelDataToString(*ReadRecordText<GooseLevelData>(goose)), goose);
    const std::string level = "3|1203|7|True|5|1|2|4";
    EXPECT_EQ(ConvertLevelDataToString(*ReadRecordText<LevelData>(level)), level);
    const std::string rank = "7|60_120*3_8*5*2*1*Bo, Jr*90001|1*90002,4*90003|False|True|1700600000";
    const FlowerRankData flowers = *ReadRecordText<FlowerRankData>(rank);
    EXPECT_EQ(ConverFlowerRankDataToString(flowers), rank);
    // The sub-record alone gives just the second '|' part of the full text. Its name may hold a
    // comma because a single record stands there, not a list.
    EXPECT_EQ(ConverFlowerRankRecordDataToString(flowers.FlowerRankRecordData), "60_120*3_8*5*2*1*Bo, Jr*90001");
}

TEST(RecordText, MalformedTextsAreRefusedNamingTheRecordAndThePlace) {
    // Character positions count from 1: "3|0|7|True|5|1|2" is 16 characters long, so the missing
    // eighth part is reported at 17, just past the end. Duplicate keys are sought where the record
    // keeps its key: "1*5,2*5" repeats card 5 behind two counts, and "9,1,0|8,1,0" repeats kind 1
    // in the middle part. A trailing separator opens one more, empty item, which is why "1,2,"
    // fails at item 3.
    const RefusalCase cases[] = {
        {"a missing part", Read<LevelData>, "3|0|7|True|5|1|2", kWire,
         "LevelData text at character 17: LevelData needs WinsStreaksMaxCount as part 8, but has only 7 parts"},
        {"a missing part of a sub-record", Read<GooseLevelData>, "0||1,,0,0|1,,0,0,0", kWire,
         "GooseLevelData part 3 (DifficultyModelData): GooseLevelModelData needs TotalWinCount as part 5"},
        {"an extra part under exact rules", Read<StarProgressData>, "1|2|3|4", kExact,
         "character 7: StarProgressData has 3 parts, not 4"},
        {"a letter for a number", Read<LevelData>, "3|x|7|True|5|1|2|4", kWire,
         "character 3, LevelData part 2 (CurDropCard): 'x' is not a whole number"},
        {"an empty number", Read<ItemData>, ",5", kWire, "ItemData part 1 (ItemCount): '' is not a whole number"},
        {"a number beyond 32 bits", Read<ItemData>, "2147483648,1", kWire, "is out of the range"},
        {"a 64-bit field read in 32 bits", Read<RoleData>, "1|1|0|1|1|2147483648|0|n|0|0", kWire,
         "RoleData part 6 (LastLoginTime): '2147483648' is out of the range -2147483648 to 2147483647"},
        {"a number beyond 64 bits", Read<StarProgressData>, "1|2|99999999999999999999", kWire, "is out of the range"},
        {"two signs", Read<ItemData>, "+-1,2", kWire, "is not a whole number"},
        {"white space under exact rules", Read<ItemData>, " 1,2", kExact, "' 1' is not a whole number"},
        {"a plus sign under exact rules", Read<ItemData>, "+1,2", kExact, "'+1' is not a whole number"},
        {"a boolean in lower case under exact rules", Read<LevelData>, "3|0|7|true|5|1|2|4", kExact,
         "LevelData part 4 (IsFail): 'true' is neither True nor False"},
        {"an empty list that needs items", Read<RoleData>, "|1|0|1|1|0|0|n|0|0", kWire,
         "RoleData part 1 (AllAvatar), item 1: '' is not a whole number"},
        {"an empty day list", Read<DailyGiftPackData>, "|0", kWire, "DailyGiftPackData part 1 (DayStateLsit), item 1"},
        {"a trailing list separator", Read<DailyGiftPackData>, "1,2,|0", kWire, "item 3: '' is not a whole number"},
        {"a card named twice", Read<CodexData>, "1*5,2*5|0,0,0,0|0|0|0|0", kWire,
         "CodexData part 1 (CodexCardDic), item 2: the key 5 comes twice"},
        {"a buff kind named twice", Read<LimitTimeItemUseData>, "9,1,0|8,1,0", kWire,
         "LimitTimeItemUseData part 1 (LimitTimeItemUseInfoDic), item 2: the key 1 comes twice"},
        {"an item named twice", Read<ItemDatas>, "1,7|2,7", kWire, "the key 7 comes twice"},
        {"a half pair", Read<GooseLevelData>, "0|301|1,,0,0,0|1,,0,0,0", kWire, "'301' is no pair of numbers"},
        {"a package type in the wrong case", Read<OperationPackageData>, "0*conditionPower*0*1*0|0,6,0,0|0,0,7,0,0",
         kWire, "'conditionPower' is not one of DailyGiftPack"},
        {"an empty inventory entry", Read<ItemDatas>, "1,7|", kWire, "ItemDatas part 1 (ItemDataDic), item 2"},
        {"an unlock without its id", Read<SystemUnlockData>, "True,1|True", kWire,
         "SystemUnlockItemData needs SystemId as part 2"},
        {"a rival with one part", Read<HundredTreasureData>, "|4|5*6,7|False|True|12|0", kWire,
         "HundredTreasureData part 3 (HundredTreasureAIList), item 2"},
        {"a rival record without its parts", Read<FlowerRankDetailsData>, "60*3*5*2*1*Bo*90001,", kWire,
         "FlowerRankDetailsData part 1 (Records), item 2"},
        {"an overlong text", Read<ItemDatas>, std::string(kMaxRecordTextSize + 1, '1'), kWire,
         "bytes exceed the limit of 1048576"},
    };
    for (const RefusalCase& item : cases) {
        try {
            item.read(item.text, item.rules);
            // Reached only when the read returns. Without this line a text that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << item.what << ": read without an error";
        } catch (const RecordTextError& error) {
            // Looks for the piece anywhere in the message, so a row can leave out the parts of the
            // wording it does not test.
            EXPECT_NE(std::string(error.what()).find(item.message), std::string::npos)
                << item.what << ": " << error.what();
        }
    }
}

TEST(RecordText, EmptyAndAbsentTextsGiveNoRecordSoTheOwnerKeepsItsOwn) {
    // An empty text is no error, even for a list record: it means that nothing was sent, not that
    // the list is empty.
    EXPECT_FALSE(ReadRecordText<ItemDatas>(""));
    EXPECT_FALSE(ReadRecordText<LimitTimeItemUseData>(""));
    // ReadRecordMember takes the optional text of a reply member, and absent and empty come to the
    // same result.
    EXPECT_FALSE(ReadRecordMember<RoleData>(std::nullopt));
    EXPECT_FALSE(ReadRecordMember<RoleData>(std::string()));
    EXPECT_TRUE(ReadRecordMember<PublicData>(std::string("1|2")));
}

TEST(RecordText, WireRulesFollowTheServersLenience) {
    // Extra parts are ignored, only "True" is true, and numbers may be padded or carry a plus sign.
    const LevelData level = ReadRecordText<LevelData>(" 3 |+0|7|true|5|1|2|4|later").value();
    EXPECT_EQ(level.ClearCount, 3);
    EXPECT_EQ(level.CurLevel, 7);
    EXPECT_FALSE(level.IsFail);
    EXPECT_FALSE(ReadRecordText<SystemUnlockData>("true,1").value().SystemUnlockList[0].IsUnlock);
    // This record has seven parts, so "eighth" is surplus. The second and third parts differ,
    // which shows that IsStart is taken from the third.
    EXPECT_EQ(ReadRecordText<PlayerCompetitionData>("|False|True|*0*0*0**0||0*0|0|eighth").value().IsStart, true);
}

TEST(RecordText, PartsLandInTheirFields) {
    const ItemData change = ReadRecordText<ItemData>("-3,1002").value();
    EXPECT_EQ(change.ItemCount, -3);
    EXPECT_EQ(change.ItemId, 1002);

    // The eighth part, between "4" and "6", is empty. A name may be, so it reads as an empty
    // string, where an empty number would be refused.
    const RoleData role = ReadRecordText<RoleData>("1,2|10|0|1|10|1700000000|4||6|0").value();
    EXPECT_EQ(role.AllAvatar, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(role.LastLoginTime, 1700000000);
    EXPECT_EQ(role.NickName, std::string());

    // Counts come first in the codex, ids first in the goose mode.
    const CodexData codex = ReadRecordText<CodexData>("3*1201|2,40,1,340|25|1|2|3").value();
    EXPECT_EQ(codex.CodexCardDic.at(1201), 3);
    // The progress part is "2,40,1,340", and RewardLevel is its third number. The last check picks
    // the 3 that ends the text, telling it from the 1 and 2 before it.
    EXPECT_EQ(codex.CodexProgress.RewardLevel, 1);
    EXPECT_EQ(codex.OpenNormalCount, 3);

    // The difficult grade stands before the normal one.
    const GooseLevelData goose = ReadRecordText<GooseLevelData>("2|301*1|14,1203*2,3,20,9|31,,0,40,33").value();
    EXPECT_EQ(goose.ItemUseCountDic.at(301), 1);
    EXPECT_EQ(goose.DifficultyModelData.CurLevel, 14);
    EXPECT_EQ(goose.DifficultyModelData.LevelDropCardDic.at(1203), 2);
    EXPECT_EQ(goose.NormalModelData.CurLevel, 31);
    // The empty second part of "31,,0,40,33" is a map without entries, not a missing part.
    EXPECT_TRUE(goose.NormalModelData.LevelDropCardDic.empty());

    // The clear count comes first, against the order of the fields.
    const PublicData counters = ReadRecordText<PublicData>("150|900").value();
    EXPECT_EQ(counters.GooseLevelClearCount, 150);
    EXPECT_EQ(counters.GooseLevelStartCount, 900);

    // A package type is a number or a name; a number that names no type is still taken.
    const OperationPackageData packages =
        ReadRecordText<OperationPackageData>("9*8*60*1*0,9*ConditionLevelItem*60*2*0,9*42*60*3*0|0,6,0,0|0,0,7,0,0")
            .value();
    // The type is the second part of each package, here 8, a name and 42; the fourth part is the
    // package's id, so the named one has id 2.
    EXPECT_TRUE(packages.ConditionOperationPackageDic.contains(ActivityTimeType::ConditionPower));
    EXPECT_EQ(packages.ConditionOperationPackageDic.at(ActivityTimeType::ConditionLevelItem).OperationPackageId, 2);
    EXPECT_TRUE(packages.ConditionOperationPackageDic.contains(static_cast<ActivityTimeType>(42)));
    // A name and its number must give equal records: EndlessOperation stands for 6.
    EXPECT_EQ(ReadRecordText<OperationPackageData>("|0,EndlessOperation,0,0|0,0,7,0,0").value(),
              ReadRecordText<OperationPackageData>("|0,6,0,0|0,0,7,0,0").value());

    // Maps keep the server's order.
    const ItemDatas items = ReadRecordText<ItemDatas>("1,9|1,3|1,5").value();
    // The ids arrive as 9, 3, 5. A map sorted by key would give 3, 5, 9, and a record written back
    // would no longer match its text.
    std::vector<std::int32_t> order;
    for (const auto& entry : items.ItemDataDic) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<std::int32_t>{9, 3, 5}));
}

TEST(RecordText, RecordsWithoutATextAreRefusedByTheWriter) {
    RoleData role = ReadRecordText<RoleData>("1|10|0|1|10|0|0|n|0|0").value();
    // '|' separates the parts of RoleData, so this name would be read back as two parts and shift
    // the rest.
    role.NickName = "a|b";
    EXPECT_THROW(WriteRecordText(role), RecordTextError);
    role.NickName = "a,b*c";  // separators of lower levels do not split the name's part
    EXPECT_EQ(ReadRecordText<RoleData>(WriteRecordText(role)).value(), role);
    // The reader refuses an empty first part as "not a whole number", so the writer must not
    // produce one.
    role.AllAvatar.clear();
    try {
        WriteRecordText(role);
        ADD_FAILURE() << "an empty avatar list was written";
    } catch (const RecordTextError& error) {
        // The whole message is compared here; it names the record and the field, as there is no
        // text position to give.
        EXPECT_STREQ(error.what(), "cannot write RoleData: AllAvatar needs at least one item");
    }

    // In this record the rivals stand in a list split at ',', so a comma that is fine in
    // RoleData's name is refused here.
    FlowerRankDetailsData details = ReadRecordText<FlowerRankDetailsData>("*0*0*0*0*Bo*1").value();
    details.Records[0].UserName = "Bo,Cy";  // a comma would split the list of rivals
    EXPECT_THROW(WriteRecordText(details), RecordTextError);

    ItemDatas items;
    // Key and ItemId disagree. The text "1,7" holds only the item's own id, so the entry would
    // come back under 7 instead of 5.
    items.ItemDataDic[5] = ItemData{.ItemCount = 1, .ItemId = 7};
    EXPECT_THROW(WriteRecordText(items), RecordTextError);
}

}  // namespace
