#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "standin/server/Tables.h"

// The rivals the server makes up for the timed events, and the small rules the events share.
namespace standin::events {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
/// A step time no race reaches: the end of the player's steps until the last one is won.
constexpr std::int32_t kFarFuture = 10 * 365 * 24 * 60 * 60;
/// The game shows a race step this many seconds before it is due.
constexpr std::int32_t kRaceStepLead = 5;

/// The events that are joined and end with a reward to claim.
inline constexpr ActivityTimeType kJoinedEvents[] = {
    ActivityTimeType::FlowerRank, ActivityTimeType::HundredfoldCollection, ActivityTimeType::HundredTreasure,
    ActivityTimeType::PlayerCompetition};
/// The events whose windows the server always sends.
inline constexpr ActivityTimeType kTimedEvents[] = {
    ActivityTimeType::StarProgress, ActivityTimeType::FlowerRank, ActivityTimeType::HundredfoldCollection,
    ActivityTimeType::HundredTreasure, ActivityTimeType::PlayerCompetition};

inline std::int64_t DayStart(std::int64_t time) {
    return time - ((time % kDaySeconds) + kDaySeconds) % kDaySeconds;
}

/// The event that takes turns with this one: running together, the two would lose their countdowns.
ActivityTimeType PartnerOf(ActivityTimeType type);
/// The events that share this one's turns, in the order they run.
std::vector<ActivityTimeType> TurnOrder(ActivityTimeType type);

std::string RunNote(ActivityTimeType type);
std::string HeldNote(ActivityTimeType type);

/// A count reached at a time: what the standings compare.
struct Score {
    std::int32_t count = 0;
    std::int32_t time = 0;
};
/// The game's order of the standings: the higher count first, and of equal counts the one reached later.
inline bool RanksBefore(const Score& a, const Score& b) {
    return a.count > b.count || (a.count == b.count && a.time > b.time);
}

/// A made-up rival: who it is and its progress, as step or sample times with the count reached at each.
struct Rival {
    std::int64_t roleId = 0;
    std::string name;
    std::int32_t avatar = 0;
    std::int32_t frame = 0;
    std::int32_t serverId = 0;
    std::int32_t level = 1;
    std::vector<std::int32_t> times;
    std::vector<std::int32_t> counts;

    Score Final() const { return {counts.empty() ? 0 : counts.back(), times.empty() ? 0 : times.back()}; }
    /// A racer's finish: its last step time.
    std::int32_t Finish() const { return times.empty() ? kFarFuture : times.back(); }
};

/// The rivals of a leaderboard run, one fewer than its ranks; the same for the same player and run.
std::vector<Rival> LeaderboardRivals(const Tables& tables, std::int64_t uid, ActivityTimeType type,
                                     std::int64_t runStart, std::int64_t duration);
/// The rivals of a race begun at `raceStart`, each with a full schedule of `steps` step times.
std::vector<Rival> RaceRivals(const Tables& tables, std::int64_t uid, std::int64_t raceStart, std::int32_t steps);

/// The players left standing on a treasure platform: fewer than before, within the platform's range.
std::int32_t TreasureSurvivors(const Tables& tables, std::int64_t uid, std::int64_t runStart, std::int32_t level,
                               std::int32_t before);
/// The rivals shown around the player on a platform; a new draw at every step.
std::vector<HundredTreasureAIItem> TreasureField(const Tables& tables, std::int64_t uid, std::int64_t runStart,
                                                 std::int32_t level, std::int32_t survivors);
/// Each survivor's share of the treasure, in coins.
std::int32_t TreasureShare(std::int32_t survivors);

}  // namespace standin::events
