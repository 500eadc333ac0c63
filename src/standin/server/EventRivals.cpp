// The made-up rivals of the timed events. Every draw is seeded by the player and the run, so a rival is the same at
// every request and its progress is fixed when the run begins.
#include "standin/server/EventRivals.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace standin::events {
namespace {

using Type = ActivityTimeType;

constexpr const char* kRivalNames[] = {"Mila",  "Kenji", "Amara", "Lukas", "Sofia", "Omar", "Hana",  "Diego",
                                       "Zoe",   "Ravi",  "Ines",  "Tomas", "Leila", "Yuki", "Felix", "Nadia",
                                       "Arjun", "Elsa",  "Malik", "Chloe", "Bruno", "Aiko", "Pavel", "Lina"};
constexpr std::int64_t kRivalIdBase = 9'000'000'000;
constexpr std::int32_t kRivalServerId = 1;
constexpr std::int32_t kRivalLevels = 5;
constexpr std::int32_t kDefaultLeaderboardRivals = 9;
constexpr std::int32_t kRaceRivals = 4;
// Samples of a leaderboard rival's progress over its run, and the shortest gap between two.
constexpr std::int64_t kLeaderboardSamples = 48;
constexpr std::int64_t kShortestSampleGap = 60;
// The final count of a rival of level 1, by leaderboard; higher levels collect more.
constexpr std::int32_t kFlowersOfLevelOne = 40;
constexpr std::int32_t kHundredfoldOfLevelOne = 30;
// A race rival of a ten-step track finishes within these hours.
constexpr double kRaceFastestHours = 2.0;
constexpr double kRaceSlowestHours = 8.0;
constexpr std::int32_t kRaceReferenceSteps = 10;
// Rivals around the player on a treasure platform.
constexpr std::int32_t kFewestShownRivals = 14;
constexpr std::int32_t kMostShownRivals = 20;
constexpr std::int32_t kTreasureCoins = 1000;

// The splitmix64 mixing step: neighbouring inputs, such as run starts a second apart, give
// unrelated values. Unsigned arithmetic wraps, so overflow is well defined.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Builds the generator from its arguments alone, with no stored state: the same four values give
// the same sequence. Callers must therefore keep the order and number of their draws, since one
// draw more shifts everything drawn after it.
std::mt19937_64 Draws(std::int64_t uid, std::int64_t kind, std::int64_t start, std::int64_t step = 0) {
    return std::mt19937_64{Mix(Mix(Mix(static_cast<std::uint64_t>(uid)) ^ static_cast<std::uint64_t>(kind)) ^
                               static_cast<std::uint64_t>(start)) ^
                           static_cast<std::uint64_t>(step)};
}

template <class Rows>
std::int32_t PickId(const Rows& rows, std::mt19937_64& draws) {
    if (rows.empty()) return 1;
    std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
    return rows[pick(draws)].ID;
}

Rival Someone(const Tables& tables, std::mt19937_64& draws, std::size_t index) {
    Rival rival;
    std::uniform_int_distribution<std::size_t> name(0, std::size(kRivalNames) - 1);
    std::uniform_int_distribution<std::int32_t> level(1, kRivalLevels);
    // The index shifts the drawn name but doesn't make names unique: a draw of 22 with index 3
    // gives 25 % 24 = 1, Kenji.
    rival.name = kRivalNames[(name(draws) + index) % std::size(kRivalNames)];
    rival.avatar = PickId(tables.avatars, draws);
    rival.frame = PickId(tables.frames, draws);
    rival.serverId = kRivalServerId;
    rival.level = level(draws);
    rival.roleId = kRivalIdBase + static_cast<std::int64_t>(draws() % 1'000'000'000);
    return rival;
}

}  // namespace

ActivityTimeType PartnerOf(ActivityTimeType type) {
    switch (type) {
        case Type::FlowerRank:
            return Type::HundredfoldCollection;
        case Type::HundredfoldCollection:
            return Type::FlowerRank;
        case Type::HundredTreasure:
            return Type::PlayerCompetition;
        case Type::PlayerCompetition:
            return Type::HundredTreasure;
        default:
            return type;
    }
}

// Both members of a pair give the same list, so the order doesn't depend on which one is asked
// about; a type without a partner stands alone.
std::vector<ActivityTimeType> TurnOrder(ActivityTimeType type) {
    switch (type) {
        case Type::FlowerRank:
        case Type::HundredfoldCollection:
            return {Type::FlowerRank, Type::HundredfoldCollection};
        case Type::HundredTreasure:
        case Type::PlayerCompetition:
            return {Type::HundredTreasure, Type::PlayerCompetition};
        default:
            return {type};
    }
}

std::string RunNote(ActivityTimeType type) {
    return "event." + std::to_string(static_cast<int>(type)) + ".run";
}

std::string HeldNote(ActivityTimeType type) {
    return "event." + std::to_string(static_cast<int>(type)) + ".held";
}

std::vector<Rival> LeaderboardRivals(const Tables& tables, std::int64_t uid, ActivityTimeType type,
                                     std::int64_t runStart, std::int64_t duration) {
    const bool flowers = type == Type::FlowerRank;
    const std::size_t ranks = flowers ? tables.flowerRanks.size() : tables.hundredfoldRanks.size();
    // One rival fewer than the table has ranks, so 10 rows give 9; a table with no row or one row
    // falls back to the default.
    const std::int32_t count = ranks > 1 ? static_cast<std::int32_t>(ranks) - 1 : kDefaultLeaderboardRivals;
    const std::int32_t levelOne = flowers ? kFlowersOfLevelOne : kHundredfoldOfLevelOne;
    // A one-hour run is sampled every 3600 / 48 = 75 seconds, a half-hour run every 60 instead of
    // 37. A run shorter than 60 seconds gets no samples, so its rivals have empty times and
    // counts.
    const std::int64_t gap = std::max(kShortestSampleGap, duration / kLeaderboardSamples);
    auto draws = Draws(uid, static_cast<std::int64_t>(type), runStart);
    std::uniform_real_distribution<double> spread(0.6, 1.4);
    std::uniform_real_distribution<double> pace(0.7, 1.6);
    std::vector<Rival> rivals;
    for (std::int32_t index = 0; index < count; ++index) {
        Rival rival = Someone(tables, draws, static_cast<std::size_t>(index));
        // For flowers this ranges from 40 * 1 * 0.6 = 24 to about 40 * 5 * 1.4 = 280.
        const double target = levelOne * rival.level * spread(draws);
        const double curve = pace(draws);
        // A rising count, sampled over the run; only the samples at which it grew are kept.
        for (std::int64_t at = gap; at <= duration; at += gap) {
            // An exponent below 1 gains early, one above 1 gains late: halfway through the run 0.7
            // gives about 62% of the target and 1.6 about 33%.
            const double share = std::pow(static_cast<double>(at) / static_cast<double>(duration), curve);
            const auto reached = static_cast<std::int32_t>(std::lround(target * share));
            if (reached > (rival.counts.empty() ? 0 : rival.counts.back())) {
                // Moved back by less than one gap, so times needn't fall on the sampling grid yet
                // still rise strictly: with a gap of 75, the sample at 150 lands between 76 and
                // 150.
                rival.times.push_back(static_cast<std::int32_t>(at - static_cast<std::int64_t>(draws() % gap)));
                rival.counts.push_back(reached);
            }
        }
        rivals.push_back(std::move(rival));
    }
    return rivals;
}

std::vector<Rival> RaceRivals(const Tables& tables, std::int64_t uid, std::int64_t raceStart, std::int32_t steps) {
    auto draws = Draws(uid, static_cast<std::int64_t>(Type::PlayerCompetition), raceStart);
    std::uniform_real_distribution<double> hours(kRaceFastestHours, kRaceSlowestHours);
    std::uniform_real_distribution<double> stride(0.5, 1.5);
    std::vector<Rival> rivals;
    for (std::int32_t index = 0; index < kRaceRivals; ++index) {
        Rival rival = Someone(tables, draws, static_cast<std::size_t>(index));
        // Hours scale with the track: 5 steps halve the range to 1 to 4 hours. Zero or negative
        // steps count as one, which also keeps the total below above zero.
        const double finish = hours(draws) * 3600.0 * std::max(1, steps) / kRaceReferenceSteps;
        std::vector<double> gaps(static_cast<std::size_t>(std::max(1, steps)));
        for (double& one : gaps) one = stride(draws);
        double total = 0;
        for (double one : gaps) total += one;
        double walked = 0;
        for (double one : gaps) {
            walked += one;
            // Strides are scaled so that the last step lands on the finish: strides of 0.5 and 1.5
            // with a finish of 3600 give 900 and 3600.
            auto at = static_cast<std::int32_t>(std::lround(finish * walked / total));
            // Rounding can put two steps on the same second; this keeps the times strictly rising.
            if (!rival.times.empty()) at = std::max(at, rival.times.back() + 1);
            rival.times.push_back(at);
            rival.counts.push_back(static_cast<std::int32_t>(rival.times.size()));
        }
        rivals.push_back(std::move(rival));
    }
    return rivals;
}

// The level enters the seed as the step, so each level has its own draws, whatever was asked for
// earlier.
std::int32_t TreasureSurvivors(const Tables& tables, std::int64_t uid, std::int64_t runStart, std::int32_t level,
                               std::int32_t before) {
    auto draws = Draws(uid, static_cast<std::int64_t>(Type::HundredTreasure), runStart, level);
    // Used when no row gives a two-number range for the level: 100 before leaves 66.
    std::int32_t left = std::max(1, before * 2 / 3);
    for (const auto& row : tables.treasureSteps) {
        if (row.ID != level || !row.RemainPeople || row.RemainPeople->size() != 2) continue;
        const auto [low, high] = std::minmax((*row.RemainPeople)[0], (*row.RemainPeople)[1]);
        left = std::uniform_int_distribution<std::int32_t>(low, high)(draws);
    }
    // At least one player drops out and at least one stays: with 60 before, a draw of 70 becomes
    // 59, while 1 before stays 1.
    return std::clamp(left, 1, std::max(1, before - 1));
}

std::vector<HundredTreasureAIItem> TreasureField(const Tables& tables, std::int64_t uid, std::int64_t runStart,
                                                 std::int32_t level, std::int32_t survivors) {
    // The added 100 separates this seed from the one TreasureSurvivors uses for the same level.
    auto draws = Draws(uid, static_cast<std::int64_t>(Type::HundredTreasure) + 100, runStart, level);
    // One survivor, the player, is taken off before the limits apply: 18 survivors show 17 rivals,
    // 5 still show 14 and 100 show 20.
    const std::int32_t shown = std::clamp(survivors - 1, kFewestShownRivals, kMostShownRivals);
    std::vector<HundredTreasureAIItem> field;
    for (std::int32_t index = 0; index < shown; ++index)
        field.push_back({.Avatar = PickId(tables.avatars, draws), .AvatarBox = PickId(tables.frames, draws)});
    return field;
}

// Whole-number division drops the rest: 3 survivors get 333 each, and more than 1000 get 0.
std::int32_t TreasureShare(std::int32_t survivors) {
    return kTreasureCoins / std::max(1, survivors);
}

}  // namespace standin::events
