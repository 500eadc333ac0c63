#pragma once

#include <cstdint>
#include <string_view>

#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/LevelMessages.h"
#include "standin/server/ServerCore.h"

// The timed events on the server: their windows, the daily gift, star progress, both leaderboards, the treasure
// climb and the race, played against rivals that the server makes up.
namespace standin {

/// A run of a timed event, in server seconds.
struct EventWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// The run of an event type (star progress to the race) that holds `now`, or its next one when a partner holds the
/// days around now. Runs start at the server's midnight and repeat for ever; the flower and hundredfold leaderboards
/// take turns, and so do the treasure and the race. No window when the time table lacks the type.
std::optional<EventWindow> WindowAt(const Tables& tables, ActivityTimeType type, std::int64_t now);

/// Brings the events up to now: the day's gift, finished runs settled, new runs begun and the time table written.
void RefreshEvents(Operation& operation);
/// Counts a main-line result in the events the player joined; fills the reply's event records.
void ScoreLevelResult(Operation& operation, bool win, LevelResultResponse& reply);

OperationReply GetDailyGiftPackReward(Operation& operation, std::string_view data);
OperationReply UpdateStarProgress(Operation& operation, std::string_view data);
OperationReply GetFlowerRankDetails(Operation& operation, std::string_view data);
OperationReply GetFlowerRankReward(Operation& operation, std::string_view data);
OperationReply FlowerRankStart(Operation& operation, std::string_view data);
OperationReply GetHundredfoldCollectionDetails(Operation& operation, std::string_view data);
OperationReply GetHundredfoldCollectionProgressReward(Operation& operation, std::string_view data);
OperationReply GetHundredfoldCollectionReward(Operation& operation, std::string_view data);
OperationReply HundredfoldCollectionStart(Operation& operation, std::string_view data);
OperationReply HundredTreasureStart(Operation& operation, std::string_view data);
OperationReply GetHundredTreasureReward(Operation& operation, std::string_view data);
OperationReply GetPlayerCompetitionDetails(Operation& operation, std::string_view data);
OperationReply GetPlayerCompetitionReward(Operation& operation, std::string_view data);
OperationReply PlayerCompetitionStart(Operation& operation, std::string_view data);
OperationReply PlayerCompetitionActivityFail(Operation& operation, std::string_view data);

}  // namespace standin
