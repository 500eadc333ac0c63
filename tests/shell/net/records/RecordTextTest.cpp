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
#include "shell/net/records/RoleData.h"
#include "shell/net/records/StarProgressData.h"
#include "shell/net/records/SystemUnlockData.h"

namespace {

constexpr TextRules kWire{};
constexpr TextRules kExact{.exact = true};

/// Reads a text exactly, writes the record and reads that again: the text must come back letter for letter and the
/// record field for field.
template <class T>
testing::AssertionResult RoundTrip(const std::string& text) {
    const std::optional<T> record = ReadRecordText<T>(text, kExact);
    if (!record) return testing::AssertionFailure() << "read as empty";
    const std::string written = WriteRecordText(*record);
    if (written != text) return testing::AssertionFailure() << "written as " << written;
    if (ReadRecordText<T>(written, kExact) != record) return testing::AssertionFailure() << "read back differently";
    return testing::AssertionSuccess();
}

struct RoundTripCase {
    const char* record;
    testing::AssertionResult (*roundTrip)(const std::string&);
    std::string text;
};

TEST(RecordText, EveryRecordReadsWritesAndReadsBackTheSame) {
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

}  // namespace
