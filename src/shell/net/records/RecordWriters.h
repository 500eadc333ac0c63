/*
 * Generates one inline function per record type, each of which hands its argument to
 * WriteRecordText and returns the resulting string. The field order and separators come from the
 * type's own Layout, so a layout change needs no edit here. A RecordTextError thrown while writing
 * passes through to the caller.
 */
#pragma once

#include <string>

#include "shell/net/records/CodexData.h"
#include "shell/net/records/DailyGiftPackData.h"
#include "shell/net/records/FlowerRankData.h"
#include "shell/net/records/GooseLevelData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "shell/net/records/HundredfoldCollectionData.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/OperationPackageData.h"
#include "shell/net/records/PlayerCompetitionData.h"
#include "shell/net/records/RecordText.h"

// The writers of the records and their parts by name: each gives the text that reads back as the same record,
// booleans as "True" and "False", maps in their order and lists without a trailing separator.
#define TANDU_RECORD_WRITER(Prefix, Type)                           \
    inline std::string Prefix##Type##ToString(const Type& record) { \
        return WriteRecordText(record);                             \
    }

// The prefix and type are pasted into the function's name, so this line defines
// ConvertCodexDataToString(const CodexData&), while a line with Conver and FlowerRankData defines
// ConverFlowerRankDataToString; callers depend on that exact spelling. Each call starts with no
// enclosing separators, so a part written by itself has its names checked only against its own
// levels, and a name accepted here can still be refused when the same part is written inside its
// parent record.
TANDU_RECORD_WRITER(Convert, CodexData)
TANDU_RECORD_WRITER(Convert, CodexProgressData)
TANDU_RECORD_WRITER(Convert, DailyGiftPackData)
TANDU_RECORD_WRITER(Convert, GooseLevelData)
TANDU_RECORD_WRITER(Convert, GooseLevelModelData)
TANDU_RECORD_WRITER(Convert, LevelData)
TANDU_RECORD_WRITER(Convert, OperationPackageData)
TANDU_RECORD_WRITER(Convert, ConditionOperationPackageItem)
TANDU_RECORD_WRITER(Convert, EndlessOperationPackageItem)
TANDU_RECORD_WRITER(Convert, LimitTimeOperationPackageItem)

TANDU_RECORD_WRITER(Conver, FlowerRankData)
TANDU_RECORD_WRITER(Conver, FlowerRankRecordData)
TANDU_RECORD_WRITER(Conver, FlowerRankAIItem)
TANDU_RECORD_WRITER(Conver, HundredfoldCollectionData)
TANDU_RECORD_WRITER(Conver, HundredfoldCollectionRecordData)
TANDU_RECORD_WRITER(Conver, HundredfoldCollectionProgressInfo)
TANDU_RECORD_WRITER(Conver, HundredfoldCollectionAIItem)
TANDU_RECORD_WRITER(Conver, HundredTreasureData)
TANDU_RECORD_WRITER(Conver, HundredTreasureAIItem)
TANDU_RECORD_WRITER(Conver, PlayerCompetitionData)
TANDU_RECORD_WRITER(Conver, PlayerCompetitionRecordData)
TANDU_RECORD_WRITER(Conver, PlayerCompetitionProgressInfo)
TANDU_RECORD_WRITER(Conver, PlayerCompetitionAIItem)

#undef TANDU_RECORD_WRITER
