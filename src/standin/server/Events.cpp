// The timed events: windows, the daily gift, star progress and the two leaderboards.
#include "standin/server/Events.h"

#include <algorithm>
#include <array>
#include <random>

#include "shell/net/records/DailyGiftPackData.h"
#include "shell/net/records/EventMessages.h"
#include "shell/net/records/FlowerRankData.h"
#include "shell/net/records/HundredTreasureData.h"
#include "shell/net/records/HundredfoldCollectionData.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/PlayerCompetitionData.h"
#include "shell/net/records/RoleData.h"
#include "shell/net/records/StarProgressData.h"
#include "standin/server/EventRivals.h"
#include "standin/server/Goods.h"
#include "standin/server/Offers.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"

namespace standin {
namespace {

using Type = ActivityTimeType;
using namespace events;

// Shared by the joined events for a request with nothing behind it: the event is not running, the
// player has not joined, or no reward waits.
constexpr std::int32_t kNoRewardCode = 4;
// Something exists but does not fit the request: a waiting reward that matches no table row or not
// the climb's last platform, or a race reported lost that no rival has won or that the player
// finished first.
constexpr std::int32_t kWrongRewardCode = 5;
// Star progress: every milestone reached, and stars that no won level gave.
constexpr std::int32_t kStarsDoneCode = 2;
constexpr std::int32_t kStarsRefusedCode = 3;
// The daily gift: nothing to claim now, and a day that is not the one to claim.
constexpr std::int32_t kNoGiftCode = 5;
constexpr std::int32_t kWrongDayCode = 6;

// One entry of DayStateLsit per day. An entry is 0 until its day comes, then kDayOpen, then
// kDayClaimed; RefreshGift keeps at most one day open by opening another only when it finds none.
constexpr std::size_t kGiftDays = 7;
constexpr std::size_t kGiftRegularDays = 6;
constexpr std::int32_t kDayOpen = 1;
constexpr std::int32_t kDayClaimed = 2;

// Stars a main-line win can drop, and on the guided level only one.
constexpr std::int32_t kMostStarsOfALevel = 4;
constexpr std::int32_t kGuidedStarLevel = 10;
constexpr std::int32_t kGuidedStars = 1;

// Leaderboard scores of a win: flowers, and the hundredfold points before the streak's multiplier.
constexpr std::int32_t kFlowersOfAWin = 10;
constexpr std::int32_t kHundredfoldPointsOfAWin = 1;
// Indexed by the wins in a row before this one, with the last entry for every longer streak. Five
// wins running score 1, 5, 10, 20 and 100, a total of 136; a sixth adds 100 more.
constexpr std::array<std::int32_t, 5> kStreakMultipliers = {1, 5, 10, 20, 100};

// Holds the day number, as Today counts it, of the last claimed gift. RefreshGift compares it with
// the current day to keep the next gift shut until tomorrow.
constexpr std::string_view kGiftDayNote = "gift.day";
// Holds the most stars the last won level can have dropped. ScoreLevelResult writes it and
// UpdateStarProgress takes it away, so one win pays for one star request.
constexpr std::string_view kStarAllowanceNote = "stars.allowance";

// ---- Records by type --------------------------------------------------------------------------------------------

const char* RecordName(Type type) {
    // These names are the keys the records are stored under, so changing one would cut players off
    // from what was saved. Types without a case of their own fall to the race record.
    switch (type) {
        case Type::StarProgress:
            return "StarProgressData";
        case Type::FlowerRank:
            return "FlowerRankData";
        case Type::HundredfoldCollection:
            return "HundredfoldCollectionData";
        case Type::HundredTreasure:
            return "HundredTreasureData";
        default:
            return "PlayerCompetitionData";
    }
}

// The caller must pair Record with the right type: the name comes from the type alone, so a wrong
// pair still compiles and would read one event's text as another's record.
template <class Record>
Record Read(const Player& player, Type type) {
    return player.Get<Record>(RecordName(type));
}

// ---- Granting -----------------------------------------------------------------------------------------------------

std::vector<ItemData> PairGoods(const std::vector<int>& pair) {
    // The tables write goods as item id, then count: {7, 3} becomes three of item 7. A pair of
    // another length, or with a count of zero or less, gives no goods, so a row without a usable
    // reward grants nothing and raises no error.
    if (pair.size() != 2 || pair[1] <= 0) return {};
    return {{.ItemCount = pair[1], .ItemId = pair[0]}};
}
// For table cells that may be absent: no list gives no goods.
std::vector<ItemData> PairGoods(const Tandu::Game::Conf::IntList& pair) {
    return pair ? PairGoods(*pair) : std::vector<ItemData>{};
}

/// Puts goods into the inventory and the reply's records; `Reply` has the members of a reward reply.
template <class Reply>
void Grant(Operation& operation, const std::vector<ItemData>& goods, Reply& reply) {
    // Inventory and buffs are read here and written back here, so a caller must not hold its own
    // copy of either across this call and put it afterwards, or the granted goods would be lost.
    Player& player = operation.player;
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    LimitTimeItemUseData buffs = player.Get<LimitTimeItemUseData>("LimitTimeItemUseData");
    const bool buffed = rules::Grant(items, buffs, operation.tables, goods, operation.now);
    reply.ItemData = player.Put("ItemData", items);
    // The reply's member is spelled with a small "i" in "item", unlike the record's name. The test
    // looks for exactly that spelling; a reply without it still gets its buffs stored, they are
    // just not sent along.
    if constexpr (requires { reply.LimitTimeitemUseData; }) {
        reply.LimitTimeitemUseData = buffed ? player.Put("LimitTimeItemUseData", buffs) : "";
    } else if (buffed) {
        player.Put("LimitTimeItemUseData", buffs);
    }
    // The remaining members of a reward reply are filled for every reply type, with empty text for
    // records a grant does not touch. A new reply type must therefore have all of them to compile.
    reply.ShowItemData = ShownGoods(goods);
    reply.ShowCardData = "";
    reply.ShowChestItem = "";
    reply.CodexData = "";
    reply.RoleData = "";
}

// ---- The daily gift ---------------------------------------------------------------------------------------------

std::int64_t Today(std::int64_t now) {
    // A day number counted from time zero, changing where DayStart does: 172805 lies in day 2,
    // because its day starts at 172800. Gifts and event windows both count in these days.
    return DayStart(now) / kDaySeconds;
}

/// Opens the next day of the gift when none is open and none was claimed today; a new cycle after the seventh.
void RefreshGift(Operation& operation) {
    // An open day stays open until it is claimed, so a player who stays away loses no day and the
    // cycle simply waits. With days 1 to 3 claimed, day 4 opens on the first refresh of a later
    // day.
    Player& player = operation.player;
    DailyGiftPackData gift = player.Get<DailyGiftPackData>("DailyGiftPackData");
    const DailyGiftPackData before = gift;
    // Brings a new or odd-sized list to seven entries, so that the day indexes used below and in
    // GetDailyGiftPackReward stay in range. Added days start at 0.
    gift.DayStateLsit.resize(kGiftDays, 0);
    const auto lastClaim = operation.store.Note(player.Uid(), kGiftDayNote);
    // Compared with "at least" and not "equal", so a clock set back to before the last claim does
    // not open a second gift.
    const bool claimedToday = lastClaim && std::stoll(*lastClaim) >= Today(operation.now);
    const bool anyOpen =
        std::find(gift.DayStateLsit.begin(), gift.DayStateLsit.end(), kDayOpen) != gift.DayStateLsit.end();
    if (!claimedToday && !anyOpen) {
        // The first day not yet claimed is next. When all seven are claimed the list is cleared
        // and day 1 opens, on the day after the seventh claim at the earliest, since claimedToday
        // holds it back until then.
        auto next = std::find_if(gift.DayStateLsit.begin(), gift.DayStateLsit.end(),
                                 [](std::int32_t state) { return state != kDayClaimed; });
        if (next == gift.DayStateLsit.end()) {
            std::fill(gift.DayStateLsit.begin(), gift.DayStateLsit.end(), 0);
            next = gift.DayStateLsit.begin();
        }
        *next = kDayOpen;
    }
    // Written only when something changed or no record exists yet, because this runs at the start
    // of nearly every request.
    if (gift != before || player.Text("DailyGiftPackData").empty()) player.Put("DailyGiftPackData", gift);
}

/// The reward row of a day, as the gift panel shows it: the big seventh day reads the row after its own.
const Tandu::Game::Conf::Daily_reward* GiftRow(const Tables& tables, std::size_t day) {
    // Days count from 0 here: days 0 to 5 read rows 0 to 5, and day 6 reads row 7, leaving row 6
    // out. A table too short for that falls back to its last row, and an empty one gives null,
    // which the caller must check.
    const std::size_t row = day < kGiftRegularDays ? day : kGiftRegularDays + 1;
    if (row < tables.dailyRewards.size()) return &tables.dailyRewards[row];
    return tables.dailyRewards.empty() ? nullptr : &tables.dailyRewards.back();
}

// ---- Windows and runs ---------------------------------------------------------------------------------------------

/// What the server keeps of the run an event record belongs to.
EventWindow RunOf(Store& store, std::int64_t uid, Type type) {
    // Reads back what PutRun wrote, the start and end joined by a comma. Without a note the result
    // is a default window, so a caller that must tell "no run" from a real one has to look at the
    // note itself, as RefreshRuns does.
    const auto note = store.Note(uid, RunNote(type));
    if (!note) return {};
    const std::size_t comma = note->find(',');
    return {std::stoll(note->substr(0, comma)), std::stoll(note->substr(comma + 1))};
}

// The run is stored apart from the event's record because the rivals are drawn again from its
// start and length each time they are needed. Keeping both here holds them steady even when the
// time table changes during a run.
void PutRun(Store& store, std::int64_t uid, Type type, const EventWindow& run) {
    store.PutNote(uid, RunNote(type), std::to_string(run.start) + "," + std::to_string(run.end));
}

// The text differs by event: a rank for the leaderboards, the track's number for the race, an
// amount of coins for the treasure. Empty means that no reward waits, which is what star progress
// gives, as it pays at once.
std::string RewardOf(const Player& player, Type type) {
    switch (type) {
        case Type::FlowerRank:
            return Read<FlowerRankData>(player, type).ActivityReward;
        case Type::HundredfoldCollection:
            return Read<HundredfoldCollectionData>(player, type).ActivityReward;
        case Type::HundredTreasure:
            return Read<HundredTreasureData>(player, type).ActivityReward;
        case Type::PlayerCompetition:
            return Read<PlayerCompetitionData>(player, type).ActivityReward;
        default:
            return "";
    }
}

// Reads the record afresh and changes just the reward. A caller with its own changed copy must put
// it before offering a reward, or one of the two writes would undo the other.
template <class Record>
std::string PutReward(Player& player, Type type, const std::string& reward) {
    Record record = Read<Record>(player, type);
    record.ActivityReward = reward;
    return player.Put(RecordName(type), record);
}

/// Makes a won reward wait for its claim; while the partner's reward waits it is held back, since the game would
/// show only one of the two. The record's new text, or empty when the reward is held.
std::string OfferReward(Operation& operation, Type type, const std::string& reward) {
    Player& player = operation.player;
    // Looks at the partner's record alone, not at its held note: a held reward is not shown and so
    // does not stand in the way.
    if (!RewardOf(player, PartnerOf(type)).empty()) {
        operation.store.PutNote(player.Uid(), HeldNote(type), reward);
        return "";
    }
    switch (type) {
        case Type::FlowerRank:
            return PutReward<FlowerRankData>(player, type, reward);
        case Type::HundredfoldCollection:
            return PutReward<HundredfoldCollectionData>(player, type, reward);
        case Type::HundredTreasure:
            return PutReward<HundredTreasureData>(player, type, reward);
        default:
            return PutReward<PlayerCompetitionData>(player, type, reward);
    }
}

/// A reward held back for its partner's comes forward once the partner's has been claimed.
void ReleaseHeld(Operation& operation) {
    // Rewards are read again on each turn of the loop. If both events of a pair had one held, the
    // first in kJoinedEvents would come forward, and the second would then find its partner
    // waiting and stay held.
    for (Type type : kJoinedEvents) {
        const auto held = operation.store.Note(operation.player.Uid(), HeldNote(type));
        if (!held || !RewardOf(operation.player, PartnerOf(type)).empty()) continue;
        // The note goes first, since OfferReward writes it anew if it has to hold the reward
        // again. Removing it afterwards could drop a reward.
        operation.store.PutNote(operation.player.Uid(), HeldNote(type), std::nullopt);
        OfferReward(operation, type, *held);
    }
}

// True for a shown reward and for a held one. RefreshRuns uses it to keep an old run alive, and
// the race to refuse further steps, so a reward the player cannot see yet still counts.
bool Waiting(Operation& operation, Type type) {
    return !RewardOf(operation.player, type).empty() || operation.store.Note(operation.player.Uid(), HeldNote(type));
}

// ---- Leaderboards -------------------------------------------------------------------------------------------------

/// The player's own record of a leaderboard, as the rivals' records are laid out.
template <class Own>
Own OwnRecord(const Player& player, std::int32_t serverId) {
    // Times and counts are left empty: the player joins with no wins, and the scoring functions
    // append to both lists.
    const RoleData role = player.Get<RoleData>("RoleData");
    Own own;
    own.RoleAvatar = role.CurAvatar;
    own.RoleAvatarBoxs = role.CurAvatarBox;
    own.SId = serverId;
    own.UserName = role.NickName.value_or("");
    own.UserRoleId = player.Uid();
    return own;
}

// The two leaderboards lay out their records alike except for the name of the count list. Picking
// it here lets RivalRecord and FinalRank serve both.
template <class Own>
std::vector<std::int32_t>& CountsOf(Own& record) {
    if constexpr (requires { record.RecordFlowerCount; }) {
        return record.RecordFlowerCount;
    } else {
        return record.RecordHundredfoldCollectionCount;
    }
}

template <class Own>
Own RivalRecord(const Rival& rival) {
    Own record;
    // Times and counts are parallel lists, entry for entry, and have to be copied together.
    record.RecordTime = rival.times;
    CountsOf(record) = rival.counts;
    record.RoleAvatar = rival.avatar;
    record.RoleAvatarBoxs = rival.frame;
    record.SId = rival.serverId;
    record.UserName = rival.name;
    record.UserRoleId = rival.roleId;
    return record;
}

/// The rank at the end of a run by the game's rule: the higher count first, and of equal counts the later one.
template <class Own>
std::int32_t FinalRank(const Own& own, const std::vector<Rival>& rivals) {
    // A copy, because CountsOf hands out a reference that can be written through and so takes no
    // const record.
    Own mine = own;
    const Score score{CountsOf(mine).empty() ? 0 : CountsOf(mine).back(),
                      mine.RecordTime.empty() ? 0 : mine.RecordTime.back()};
    // One more than the number of rivals ahead. With 30 points reached at 500, rivals with 40
    // points, with 30 at 600 and with 30 at 400 leave the player third: the first two rank before,
    // the last does not. A player without wins competes as 0 points at time 0.
    std::int32_t rank = 1;
    for (const Rival& rival : rivals) {
        if (RanksBefore(rival.Final(), score)) rank += 1;
    }
    return rank;
}

template <class Record, class Rows>
void SettleLeaderboard(Operation& operation, Type type, const Rows& rows) {
    Player& player = operation.player;
    Record record = Read<Record>(player, type);
    const EventWindow run = RunOf(operation.store, player.Uid(), type);
    // Settles a joined run once, at the first refresh after its end: IsEnd, set below, turns later
    // calls away. A player who never joined has nothing to settle.
    if (!record.IsStart || record.IsEnd || operation.now < run.end) return;
    std::int32_t rank = 0;
    if constexpr (requires { record.FlowerRankRecordData; }) {
        // The rivals are not stored with their progress but drawn again from the same player, run
        // start and length as when the player joined. Other arguments here would rank the player
        // against a different field than the one shown.
        rank = FinalRank(record.FlowerRankRecordData,
                         LeaderboardRivals(operation.tables, player.Uid(), type, run.start, run.end - run.start));
    } else {
        rank = FinalRank(record.HundredfoldCollectionRecordData,
                         LeaderboardRivals(operation.tables, player.Uid(), type, run.start, run.end - run.start));
    }
    // Put before OfferReward, which reads the record back from the player to add the reward.
    // Offered first, the reward would be overwritten by this copy.
    record.IsEnd = true;
    player.Put(RecordName(type), record);
    // A rank without a row in the reward table ends the run with no reward, so the record is free
    // to start over with the next run.
    const bool rewarded = std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.ID == rank; });
    if (rewarded) OfferReward(operation, type, std::to_string(rank));
}

// ---- Runs begun and ended -----------------------------------------------------------------------------------------

/// A fresh record of a new run, the rivals' list of a joined record aside.
void BeginRun(Operation& operation, Type type, const EventWindow& window) {
    Player& player = operation.player;
    switch (type) {
        case Type::StarProgress: {
            StarProgressData stars;
            stars.ActivityEndTime = window.end;
            player.Put(RecordName(type), stars);
            break;
        }
        case Type::FlowerRank: {
            FlowerRankData record;
            record.ActivityEndTime = window.end;
            player.Put(RecordName(type), record);
            break;
        }
        case Type::HundredfoldCollection: {
            HundredfoldCollectionData record;
            record.ActivityEndTime = window.end;
            // Ladder levels count from 1, because Climb reads the row at level minus one and 0 is
            // kept to mean "no mark" for the claim.
            record.HundredfoldCollectionProgressInfo.HundredfoldCollectionProgressLevel = 1;
            player.Put(RecordName(type), record);
            break;
        }
        case Type::HundredTreasure: {
            HundredTreasureData record;
            record.ActivityEndTime = window.end;
            // The whole field stands at the bottom before the first climb; each later number is
            // drawn from the one before it.
            record.ResidualNumber = operation.tables.settings.treasureField;
            player.Put(RecordName(type), record);
            break;
        }
        default: {
            // The race keeps its stage through a change of run, so a player goes on from the track
            // already reached. The rest starts over, including a race under way.
            PlayerCompetitionData record = Read<PlayerCompetitionData>(player, type);
            const auto stage = record.PlayerCompetitionProgressInfo;
            record = {};
            record.PlayerCompetitionProgressInfo = stage;
            player.Put(RecordName(type), record);
            break;
        }
    }
    // Marks the run as begun. RefreshRuns compares this start with the current window, so without
    // the note each refresh would wipe the record again.
    PutRun(operation.store, player.Uid(), type, window);
}

/// Settles what ended, begins what started and gives the windows the game is to see.
ActivityTimeData RefreshRuns(Operation& operation) {
    Player& player = operation.player;
    // The order matters. Ended runs are settled first, while their records and run notes still
    // exist, since BeginRun replaces both. Held rewards come forward next, before the loop asks
    // which runs still have a reward waiting.
    SettleLeaderboard<FlowerRankData>(operation, Type::FlowerRank, operation.tables.flowerRanks);
    SettleLeaderboard<HundredfoldCollectionData>(operation, Type::HundredfoldCollection,
                                                 operation.tables.hundredfoldRanks);
    ReleaseHeld(operation);

    ActivityTimeData times;
    for (Type type : kTimedEvents) {
        // The window may lie ahead as well as be running: when an event's turn is over, this
        // already gives the next one. BeginRun can thus prepare a record before its start, and
        // InWindow keeps it from being joined or scored until then.
        const auto window = WindowAt(operation.tables, type, operation.now);
        if (!window) continue;
        const EventWindow run = RunOf(operation.store, player.Uid(), type);
        // Asked for separately because RunOf also returns a window when there is no note. Runs are
        // told apart by their start alone, so a new duration in the time table does not throw away
        // progress in a running event.
        const bool known = operation.store.Note(player.Uid(), RunNote(type)).has_value();
        if (!known || run.start != window->start) {
            // A run whose reward waits stays, and the game sees its window, until the reward is claimed.
            if (known && type != Type::StarProgress && Waiting(operation, type)) {
                times.ActivityTimeList.push_back({.ActivityTimeId = type, .EndTime = run.end, .StartTime = run.start});
                continue;
            }
            BeginRun(operation, type, *window);
        }
        times.ActivityTimeList.push_back({.ActivityTimeId = type, .EndTime = window->end, .StartTime = window->start});
    }
    return times;
}

// Tests the stored run, not the table's window, so RefreshEvents has to come first. The start
// belongs to the run and the end does not. A run kept past its end for a waiting reward counts as
// closed, which stops joins and scoring.
bool InWindow(Operation& operation, Type type) {
    const EventWindow run = RunOf(operation.store, operation.player.Uid(), type);
    return operation.now >= run.start && operation.now < run.end;
}

// ---- Scoring --------------------------------------------------------------------------------------------------------

std::int32_t Elapsed(Operation& operation, Type type) {
    // Seconds since the run began, the scale on which the leaderboard rivals' times are given, so
    // FinalRank can compare the two directly.
    return static_cast<std::int32_t>(operation.now - RunOf(operation.store, operation.player.Uid(), type).start);
}

/// The player's own latest count on a leaderboard.
std::int32_t OwnCount(Operation& operation, Type type) {
    // Counts are running totals, so the last entry is the whole score. ScoreLevelResult takes it
    // before and after scoring to learn what a win added.
    if (type == Type::FlowerRank) {
        const auto counts = Read<FlowerRankData>(operation.player, type).FlowerRankRecordData.RecordFlowerCount;
        return counts.empty() ? 0 : counts.back();
    }
    const auto counts = Read<HundredfoldCollectionData>(operation.player, type)
                            .HundredfoldCollectionRecordData.RecordHundredfoldCollectionCount;
    return counts.empty() ? 0 : counts.back();
}

std::string ScoreFlowers(Operation& operation, bool win) {
    constexpr Type type = Type::FlowerRank;
    FlowerRankData record = Read<FlowerRankData>(operation.player, type);
    // An empty text tells the reply that this record did not change. A loss costs no flowers, so
    // it ends here too.
    if (!win || !record.IsStart || record.IsEnd || !InWindow(operation, type)) return "";
    FlowerRankRecordData& own = record.FlowerRankRecordData;
    // Each win adds one time and one new total, never the gain alone: three wins leave 10, 20, 30.
    // Both lists must grow together, since FinalRank reads the last entry of each.
    own.RecordTime.push_back(Elapsed(operation, type));
    own.RecordFlowerCount.push_back((own.RecordFlowerCount.empty() ? 0 : own.RecordFlowerCount.back()) +
                                    kFlowersOfAWin);
    return operation.player.Put(RecordName(type), record);
}

/// Moves the ladder on; the first move after a claim remembers where the player stood, so that the levels
/// completed since can be claimed.
void Climb(HundredfoldCollectionProgressInfo& ladder, std::int32_t points,
           const std::vector<Tandu::Game::Conf::Hundredfold_progress>& rows) {
    // Points fill the current level and the surplus carries over, through several levels if it
    // reaches. With levels of 5, 10 and 20, progress 3 on level 1 and 10 points: 13 fills level 1,
    // and 8 remain on level 2. The marks keep level 1 and progress 3 for the claim.
    if (rows.empty()) return;
    const auto size = static_cast<std::int32_t>(rows.size());
    // Brings a level outside the table, such as one saved before the table shrank, back to a row
    // that exists. Without it, need() could read past the rows.
    ladder.HundredfoldCollectionProgressLevel = std::clamp(ladder.HundredfoldCollectionProgressLevel, 1, size);
    auto need = [&](std::int32_t level) { return rows[level - 1].CollectedNum; };
    // A full ladder leaves before the marks are set; otherwise each later win would announce a
    // climb that has nothing to give.
    if (ladder.HundredfoldCollectionProgressLevel == size && ladder.HundredfoldCollectionProgress >= need(size)) return;
    // A mark already set is left alone, so several wins between two claims add up from the oldest
    // point, and no level completed in between is missed.
    if (ladder.HundredfoldCollectionRewardProgressLevel == 0) {
        ladder.HundredfoldCollectionRewardProgressLevel = ladder.HundredfoldCollectionProgressLevel;
        ladder.HundredfoldCollectionRewardProgress = ladder.HundredfoldCollectionProgress;
    }
    ladder.HundredfoldCollectionProgress += points;
    while (ladder.HundredfoldCollectionProgressLevel < size &&
           ladder.HundredfoldCollectionProgress >= need(ladder.HundredfoldCollectionProgressLevel)) {
        ladder.HundredfoldCollectionProgress -= need(ladder.HundredfoldCollectionProgressLevel);
        ladder.HundredfoldCollectionProgressLevel += 1;
    }
    // The last level fills and stays full.
    if (ladder.HundredfoldCollectionProgressLevel == size)
        ladder.HundredfoldCollectionProgress = std::min(ladder.HundredfoldCollectionProgress, need(size));
}

std::string ScoreHundredfold(Operation& operation, bool win) {
    constexpr Type type = Type::HundredfoldCollection;
    HundredfoldCollectionData record = Read<HundredfoldCollectionData>(operation.player, type);
    if (!record.IsStart || record.IsEnd || !InWindow(operation, type)) return "";
    if (!win) {
        // A loss ends the streak but takes no points and no ladder progress. Without a streak
        // nothing changes, so no record is written or sent.
        if (record.HundredfoldCollectionWinningStreakCount == 0) return "";
        record.HundredfoldCollectionWinningStreakCount = 0;
        return operation.player.Put(RecordName(type), record);
    }
    // The streak before this win picks the multiplier, so the count is raised only after this
    // line. Negative counts become 0 before the conversion to an unsigned type, where they would
    // turn huge and earn the top multiplier.
    const std::size_t streak = std::min<std::size_t>(std::max(record.HundredfoldCollectionWinningStreakCount, 0),
                                                     kStreakMultipliers.size() - 1);
    const std::int32_t points = kHundredfoldPointsOfAWin * kStreakMultipliers[streak];
    record.HundredfoldCollectionWinningStreakCount += 1;
    HundredfoldCollectionRecordData& own = record.HundredfoldCollectionRecordData;
    own.RecordTime.push_back(Elapsed(operation, type));
    own.RecordHundredfoldCollectionCount.push_back(
        (own.RecordHundredfoldCollectionCount.empty() ? 0 : own.RecordHundredfoldCollectionCount.back()) + points);
    Climb(record.HundredfoldCollectionProgressInfo, points, operation.tables.hundredfoldLadder);
    return operation.player.Put(RecordName(type), record);
}

std::string ScoreTreasure(Operation& operation, bool win) {
    constexpr Type type = Type::HundredTreasure;
    Player& player = operation.player;
    HundredTreasureData record = Read<HundredTreasureData>(player, type);
    // A lost climb has IsStart cleared and a finished one has its reward waiting or its level at
    // the top, so in each case further wins change nothing.
    if (!record.IsStart || record.IsEnd || !record.ActivityReward.empty() || !InWindow(operation, type)) return "";
    const ServerSettings& settings = operation.tables.settings;
    if (record.CurLevel >= settings.treasureLastLevel) return "";
    const EventWindow run = RunOf(operation.store, player.Uid(), type);
    if (!win) {
        // A loss leaves the player behind on the platform the field moves on from: the others climb on without the
        // player, so that the climb shows the player's fall.
        record.IsEnd = true;
        record.IsStart = false;
        // The level moves first, because the survivors and the field are drawn for the platform
        // being climbed to. The survivors come next, as the field is drawn from their new number.
        // A win below follows the same order.
        record.CurLevel += 1;
        record.ResidualNumber =
            TreasureSurvivors(operation.tables, player.Uid(), run.start, record.CurLevel, record.ResidualNumber);
        record.HundredTreasureAIList =
            TreasureField(operation.tables, player.Uid(), run.start, record.CurLevel, record.ResidualNumber);
        return player.Put(RecordName(type), record);
    }
    record.CurLevel += 1;
    record.ResidualNumber =
        TreasureSurvivors(operation.tables, player.Uid(), run.start, record.CurLevel, record.ResidualNumber);
    record.HundredTreasureAIList =
        TreasureField(operation.tables, player.Uid(), run.start, record.CurLevel, record.ResidualNumber);
    // Stored before the reward is offered, because OfferReward reads the record again. Its result
    // is empty when the reward is held for the partner's, so the text already at hand is passed to
    // Latest along with it.
    std::string text = player.Put(RecordName(type), record);
    if (record.CurLevel >= settings.treasureLastLevel) {
        // The share is worked out from those left on the last platform and saved as text, so
        // GetHundredTreasureReward pays this amount without drawing the survivors again.
        text = Latest(text, OfferReward(operation, type, std::to_string(TreasureShare(record.ResidualNumber))));
    }
    return text;
}

std::string ScoreRace(Operation& operation, bool win) {
    constexpr Type type = Type::PlayerCompetition;
    Player& player = operation.player;
    PlayerCompetitionData record = Read<PlayerCompetitionData>(player, type);
    // Waiting covers the time between finishing and claiming: IsStart stays set after the last
    // step, so without it further wins would add steps to a race already won.
    if (!win || !record.IsStart || record.IsEnd || Waiting(operation, type) || !InWindow(operation, type)) return "";
    // Counted from the start of this race, not of the event's run, since a player can race several
    // times in one run. The rivals' step times are on the same clock.
    const std::int32_t elapsed = static_cast<std::int32_t>(operation.now - record.StartActivityTime);
    // Drawn again from the start time and step count kept in the record. Both must stay as they
    // were when the race began, or the rivals would run a different race from the one the player
    // sees.
    const auto rivals = RaceRivals(operation.tables, player.Uid(), record.StartActivityTime,
                                   record.PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount);
    // A race a rival has finished is over: the game reports the defeat.
    if (std::any_of(rivals.begin(), rivals.end(), [&](const Rival& rival) { return rival.Finish() <= elapsed; }))
        return "";
    std::vector<std::int32_t>& steps = record.PlayerCompetitionRecordData.RecordTime;
    // The far-off end mark comes off before the new step goes on, so the size below counts real
    // steps. On a track of three: {mark}, {100, mark}, {100, 250, mark}, then {100, 250, 400},
    // which is the finish.
    if (!steps.empty() && steps.back() == kFarFuture) steps.pop_back();
    steps.push_back(elapsed);
    const bool finished =
        static_cast<std::int32_t>(steps.size()) >= record.PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount;
    // Until the last step the player's steps end far ahead, so that the game never takes the player's latest step
    // for a finish and stops the rivals there.
    if (!finished) steps.push_back(kFarFuture);
    std::string text = player.Put(RecordName(type), record);
    if (finished) {
        // Stages count from 0 and the ids in the reward table are matched from 1, so finishing
        // stage 0 offers reward "1".
        text =
            Latest(text, OfferReward(operation, type,
                                     std::to_string(record.PlayerCompetitionProgressInfo.PlayerCompetitionStage + 1)));
    }
    return text;
}

}  // namespace

// ---- Windows ------------------------------------------------------------------------------------------------------

std::optional<EventWindow> WindowAt(const Tables& tables, ActivityTimeType type, std::int64_t now) {
    auto rowOf = [&](Type wanted) -> const Tandu::Game::Conf::Event_time* {
        // Rows without a positive duration count as absent, so such an event has no window, and
        // its partner gets the turns alone.
        for (const auto& row : tables.eventTimes) {
            if (row.EventType == static_cast<int>(wanted) && row.Duration > 0) return &row;
        }
        return nullptr;
    };
    auto slotDays = [](const Tandu::Game::Conf::Event_time& row) {
        // Duration and pause together, rounded up to whole days: 200000 seconds take 3 days. At
        // least one day is used, so an event with a row of its own never has an empty slot. A
        // negative pause counts as none.
        const std::int64_t seconds = static_cast<std::int64_t>(row.Duration) + std::max(row.CD, 0);
        return std::max<std::int64_t>(1, (seconds + kDaySeconds - 1) / kDaySeconds);
    };
    const auto* own = rowOf(type);
    if (!own) return std::nullopt;
    // The turns of a pair: the first of the two, then its partner; one alone has every turn.
    std::int64_t offset = 0;
    std::int64_t cycle = 0;
    // Walks the pair in running order, adding up slots until each event's place in the cycle is
    // known. With slots of 3 and 2 days the cycle is 5 days, the first event has offset 0 and its
    // partner offset 3.
    for (Type member : TurnOrder(type)) {
        const auto* row = rowOf(member);
        if (!row) continue;
        if (member == type) offset = cycle;
        cycle += slotDays(*row);
    }
    const std::int64_t today = Today(now);
    // Cycles are counted from day 0, so all players share the same windows and no state is needed.
    // With a 5-day cycle, day 20003 belongs to the cycle that starts on day 20000; the added cycle
    // keeps the remainder from being negative.
    const std::int64_t cycleStart = today - ((today % cycle) + cycle) % cycle;
    std::int64_t startDay = cycleStart + offset;
    // Once the slot has passed, the next turn is given. In that cycle the 3-day event, asked for
    // on day 20003, answers with day 20005. During the pause within its slot it still answers with
    // the window just ended, so the run is not replaced early.
    if (today >= startDay + slotDays(*own)) startDay += cycle;
    const std::int64_t start = startDay * kDaySeconds;
    return EventWindow{start, start + own->Duration};
}

void RefreshEvents(Operation& operation) {
    // Every request that reads an event record calls this first and reads the record afterwards. A
    // copy read earlier could be out of date, as a run may be settled or replaced here, and
    // putting it back would undo that.
    RefreshGift(operation);
    const ActivityTimeData times = RefreshRuns(operation);
    // Without a time table the record stays as it began.
    if (!times.ActivityTimeList.empty() && WriteRecordText(times) != operation.player.Text("ActivityTimeData"))
        operation.player.Put("ActivityTimeData", times);
}

void ScoreLevelResult(Operation& operation, bool win, LevelResultResponse& reply) {
    // Brings the runs up to date before the counts are taken below, so a new run's empty record is
    // not measured against the old run's total.
    RefreshEvents(operation);
    Player& player = operation.player;
    if (win) {
        // The stars that the won level can have dropped; the star request that follows spends them.
        const LevelData level = player.Get<LevelData>("LevelData");
        const std::int32_t stars = level.CurLevel == kGuidedStarLevel ? kGuidedStars : kMostStarsOfALevel;
        // Each win replaces the allowance and does not add to it, so stars not asked for before
        // the next win are gone. A loss leaves an earlier allowance as it was.
        operation.store.PutNote(player.Uid(), kStarAllowanceNote, std::to_string(stars));
    }
    const std::int32_t flowersBefore = OwnCount(operation, Type::FlowerRank);
    const std::int32_t hundredfoldBefore = OwnCount(operation, Type::HundredfoldCollection);
    reply.FlowerRankData = ScoreFlowers(operation, win);
    reply.HundredfoldCollectionData = ScoreHundredfold(operation, win);
    reply.HundredTreasureData = ScoreTreasure(operation, win);
    reply.PlayerCompetitionData = ScoreRace(operation, win);
    // The points each leaderboard gained, for the reward show to fly to their entries: "event,points" joined by "|".
    std::string points;
    const auto gained = [&](Type type, std::int32_t before) {
        // Counts that did not grow are left out, so a loss gives an empty text. A first win on
        // both boards gives two entries, with 10 points for the flowers and 1 for the hundredfold
        // board.
        const std::int32_t now = OwnCount(operation, type);
        if (now <= before) return;
        if (!points.empty()) points += '|';
        points += std::to_string(static_cast<int>(type)) + "," + std::to_string(now - before);
    };
    gained(Type::FlowerRank, flowersBefore);
    gained(Type::HundredfoldCollection, hundredfoldBefore);
    reply.ActivityDataChangeString = points;
}

// ---- The daily gift and star progress -------------------------------------------------------------------------------

OperationReply GetDailyGiftPackReward(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<GetDailyGiftPackRewardRequest>(data);
    // Opens today's gift if one is due, so a claim works even when it is the first request of the
    // day.
    RefreshEvents(operation);
    Player& player = operation.player;
    DailyGiftPackData gift = player.Get<DailyGiftPackData>("DailyGiftPackData");
    const auto open = std::find(gift.DayStateLsit.begin(), gift.DayStateLsit.end(), kDayOpen);
    if (open == gift.DayStateLsit.end())
        return Refuse<GetDailyGiftPackRewardResponse>(kNoGiftCode, "no day of the gift can be claimed now");
    const auto day = static_cast<std::size_t>(open - gift.DayStateLsit.begin());
    // The index counts from 0 and must name the open day, so a repeated or late request cannot
    // take a different day's gift.
    if (request.RewardIndex != static_cast<std::int32_t>(day))
        return Refuse<GetDailyGiftPackRewardResponse>(kWrongDayCode, "that day is not the one to claim");
    // Looked up before anything is changed: a refusal here leaves the day open.
    const auto* row = GiftRow(operation.tables, day);
    if (!row) return Refuse<GetDailyGiftPackRewardResponse>(kNoGiftCode, "the gift has no rewards");
    gift.DayStateLsit[day] = kDayClaimed;
    // Set at the first seventh-day claim and kept through later cycles.
    if (day + 1 == kGiftDays && gift.FirstGetSevenRewardTime == 0) gift.FirstGetSevenRewardTime = operation.now;
    // Shuts the gift until tomorrow. The claimed state alone would not do, since the next refresh
    // would find no open day and open the following one at once.
    operation.store.PutNote(player.Uid(), kGiftDayNote, std::to_string(Today(operation.now)));

    GetDailyGiftPackRewardResponse reply;
    std::vector<ItemData> goods;
    for (const auto& pair : row->RewardItem.value_or(std::vector<std::vector<int>>{})) {
        const auto one = PairGoods(pair);
        goods.insert(goods.end(), one.begin(), one.end());
    }
    Grant(operation, goods, reply);
    reply.DailyGiftPackData = player.Put("DailyGiftPackData", gift);
    return Answer(reply);
}

OperationReply UpdateStarProgress(Operation& operation, std::string_view data) {
    using Reply = StarProgressData::UpdateStarProgressResponse;
    const auto request = engine::FromJson<StarProgressData::UpdateStarProgressRequest>(data);
    RefreshEvents(operation);
    Player& player = operation.player;
    const auto& rows = operation.tables.starLadder;
    StarProgressData stars = Read<StarProgressData>(player, Type::StarProgress);
    // Checked before the allowance, so a player at the top keeps it unspent. It also guarantees
    // that there is a row for the current level below.
    if (stars.StarLevel >= static_cast<std::int32_t>(rows.size()))
        return Refuse<Reply>(kStarsDoneCode, "every milestone is reached");
    // Stars come only from a won level, at most as many as it could drop, and only while the event runs.
    const auto allowance = operation.store.Note(player.Uid(), kStarAllowanceNote);
    if (!allowance || request.AddCount <= 0 || request.AddCount > std::stoi(*allowance))
        return Refuse<Reply>(kStarsRefusedCode, "these stars were not won");
    // Spent as a whole, also when fewer stars are asked for than the win allowed: with 4 allowed
    // and 2 requested, the other 2 lapse. The refusals above leave the allowance in place.
    operation.store.PutNote(player.Uid(), kStarAllowanceNote, std::nullopt);
    // Between runs the stars count for nothing, without troubling the player with a refusal.
    if (!InWindow(operation, Type::StarProgress)) {
        Reply reply;
        reply.StarProgressData = "";
        reply.RewardStarCount = 0;
        return Answer(reply);
    }

    std::vector<ItemData> goods;
    stars.StarCount += request.AddCount;
    // One request can pass several milestones. With milestones at 10 and 15, 8 stars and 4 more
    // make 12: the first is reached and 2 stars remain towards the second. The level rises each
    // time round, so the loop ends at the last row at the latest.
    while (stars.StarLevel < static_cast<std::int32_t>(rows.size()) &&
           stars.StarCount >= rows[stars.StarLevel].CollectedNum) {
        // Stars beyond a milestone count towards the next one.
        stars.StarCount -= rows[stars.StarLevel].CollectedNum;
        const auto one = PairGoods(rows[stars.StarLevel].RewardItem);
        goods.insert(goods.end(), one.begin(), one.end());
        stars.StarLevel += 1;
    }
    // No milestone is left for surplus stars to count towards, so the finished ladder shows none.
    if (stars.StarLevel >= static_cast<std::int32_t>(rows.size())) stars.StarCount = 0;
    Reply reply;
    Grant(operation, goods, reply);
    reply.StarProgressData = player.Put(RecordName(Type::StarProgress), stars);
    reply.RewardStarCount = request.AddCount;
    return Answer(reply);
}

// ---- Leaderboards -------------------------------------------------------------------------------------------------

namespace {

// Joins a run once. A repeated request finds IsStart set and gets the same record back, with its
// score and rivals untouched, so a request sent twice does no harm to progress.
template <class Record, class Response, class Own>
OperationReply StartLeaderboard(Operation& operation, Type type, std::int32_t serverId) {
    RefreshEvents(operation);
    if (!InWindow(operation, type)) return Refuse<Response>(kNoRewardCode, "the event is not running");
    Player& player = operation.player;
    Record record = Read<Record>(player, type);
    if (!record.IsStart && !record.IsEnd) {
        const EventWindow run = RunOf(operation.store, player.Uid(), type);
        record.IsStart = true;
        record.ActivityEndTime = run.end;
        Own own = OwnRecord<Own>(player, serverId);
        // The record lists just each rival's level and id. DetailsText draws the same rivals again
        // for the rest, so both must use the same run start and length, or the ids would not
        // match.
        for (const Rival& rival :
             LeaderboardRivals(operation.tables, player.Uid(), type, run.start, run.end - run.start)) {
            if constexpr (requires { record.FlowerRankAIItemList; }) {
                record.FlowerRankAIItemList.push_back({.FlowerRankAILevel = rival.level, .UserRoleId = rival.roleId});
            } else {
                record.HundredfoldCollectionAIItemList.push_back(
                    {.HundredfoldCollectionAILevel = rival.level, .UserRoleId = rival.roleId});
            }
        }
        if constexpr (requires { record.FlowerRankRecordData; }) {
            record.FlowerRankRecordData = own;
        } else {
            record.HundredfoldCollectionRecordData = own;
        }
    }
    Response reply;
    if constexpr (requires { reply.FlowerRankData; }) {
        reply.FlowerRankData = player.Put(RecordName(type), record);
    } else {
        reply.HundredfoldCollectionData = player.Put(RecordName(type), record);
    }
    return Answer(reply);
}

// The standings are built for each request and not saved. They hold the rivals alone; the player's
// own line is in the event's record.
template <class Record, class Details, class Own>
std::string DetailsText(Operation& operation, Type type) {
    const EventWindow run = RunOf(operation.store, operation.player.Uid(), type);
    Details details;
    for (const Rival& rival :
         LeaderboardRivals(operation.tables, operation.player.Uid(), type, run.start, run.end - run.start))
        details.Records.push_back(RivalRecord<Own>(rival));
    return WriteRecordText(details);
}

template <class Record, class Response, class Rows>
OperationReply ClaimRank(Operation& operation, Type type, const Rows& rows) {
    // The refresh also settles a run that has just ended, so its reward can be claimed in this
    // same request. Whether the event is running is not asked, as ranks are paid after the end.
    RefreshEvents(operation);
    Player& player = operation.player;
    Record record = Read<Record>(player, type);
    if (record.ActivityReward.empty()) return Refuse<Response>(kNoRewardCode, "no reward waits");
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& candidate) {
        return std::to_string(candidate.ID) == record.ActivityReward;
    });
    if (row == rows.end()) return Refuse<Response>(kWrongRewardCode, "the reward names no rank");
    // Cleared and stored before ReleaseHeld, which looks at the stored record to decide whether
    // the partner's held reward may come forward. With the reward gone, the next refresh is also
    // free to begin a new run.
    record.ActivityReward.clear();
    player.Put(RecordName(type), record);
    Response reply;
    Grant(operation, PairGoods(row->RewardItem), reply);
    ReleaseHeld(operation);
    if constexpr (requires { reply.FlowerRankData; }) {
        // Read from the player and not from the local copy, so the reply carries the record as it
        // stands after ReleaseHeld.
        reply.FlowerRankData = player.Text(RecordName(type));
    } else {
        reply.HundredfoldCollectionData = player.Text(RecordName(type));
    }
    return Answer(reply);
}

}  // namespace

OperationReply FlowerRankStart(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<FlowerRankStartRequest>(data);
    return StartLeaderboard<FlowerRankData, FlowerRankStartResponse, FlowerRankRecordData>(operation, Type::FlowerRank,
                                                                                           request.SId);
}

OperationReply HundredfoldCollectionStart(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<HundredfoldCollectionStartRequest>(data);
    return StartLeaderboard<HundredfoldCollectionData, HundredfoldCollectionStartResponse,
                            HundredfoldCollectionRecordData>(operation, Type::HundredfoldCollection, request.SId);
}

OperationReply GetFlowerRankDetails(Operation& operation, std::string_view data) {
    engine::FromJson<GetFlowerRankDetailsRequest>(data);
    RefreshEvents(operation);
    // IsStart stays set when a leaderboard is settled, so the standings can still be opened after
    // the end, until the next run replaces the record.
    if (!Read<FlowerRankData>(operation.player, Type::FlowerRank).IsStart)
        return Refuse<GetFlowerRankDetailsResponse>(kNoRewardCode, "the player has not joined");
    GetFlowerRankDetailsResponse reply;
    reply.FlowerRankDetailsData =
        DetailsText<FlowerRankData, FlowerRankDetailsData, FlowerRankRecordData>(operation, Type::FlowerRank);
    return Answer(reply);
}

OperationReply GetHundredfoldCollectionDetails(Operation& operation, std::string_view data) {
    engine::FromJson<GetHundredfoldCollectionDetailsRequest>(data);
    RefreshEvents(operation);
    if (!Read<HundredfoldCollectionData>(operation.player, Type::HundredfoldCollection).IsStart)
        return Refuse<GetHundredfoldCollectionDetailsResponse>(kNoRewardCode, "the player has not joined");
    GetHundredfoldCollectionDetailsResponse reply;
    reply.HundredfoldCollectionDetailsData =
        DetailsText<HundredfoldCollectionData, HundredfoldCollectionDetailsData, HundredfoldCollectionRecordData>(
            operation, Type::HundredfoldCollection);
    return Answer(reply);
}

OperationReply GetFlowerRankReward(Operation& operation, std::string_view data) {
    engine::FromJson<GetFlowerRankRewardRequest>(data);
    // The rank table passed here must be the one SettleLeaderboard was given for this event, since
    // the waiting text is an id from that table.
    return ClaimRank<FlowerRankData, GetFlowerRankRewardResponse>(operation, Type::FlowerRank,
                                                                  operation.tables.flowerRanks);
}

OperationReply GetHundredfoldCollectionReward(Operation& operation, std::string_view data) {
    engine::FromJson<GetHundredfoldCollectionRewardRequest>(data);
    return ClaimRank<HundredfoldCollectionData, GetHundredfoldCollectionRewardResponse>(
        operation, Type::HundredfoldCollection, operation.tables.hundredfoldRanks);
}

OperationReply GetHundredfoldCollectionProgressReward(Operation& operation, std::string_view data) {
    using Reply = GetHundredfoldCollectionProgressRewardResponse;
    engine::FromJson<GetHundredfoldCollectionProgressRewardRequest>(data);
    RefreshEvents(operation);
    constexpr Type type = Type::HundredfoldCollection;
    Player& player = operation.player;
    HundredfoldCollectionData record = Read<HundredfoldCollectionData>(player, type);
    HundredfoldCollectionProgressInfo& ladder = record.HundredfoldCollectionProgressInfo;
    const auto& rows = operation.tables.hundredfoldLadder;
    // Level 0 means that no points came in since the last claim; Climb sets the marks at the next
    // win.
    if (ladder.HundredfoldCollectionRewardProgressLevel == 0) return Refuse<Reply>(kNoRewardCode, "nothing to claim");
    // Every level completed between the last claim's point and now gives its reward.
    std::vector<ItemData> goods;
    // Goes from the level marked at the first climb up to the current one. Marked at level 1 with
    // progress 3 and now at level 2 with 8 of 10, it pays level 1 and not level 2, which is still
    // filling.
    for (std::int32_t level = ladder.HundredfoldCollectionRewardProgressLevel;
         level <= ladder.HundredfoldCollectionProgressLevel && level <= static_cast<std::int32_t>(rows.size());
         ++level) {
        const std::int32_t need = rows[level - 1].CollectedNum;
        // Keeps a level that was already full when the mark was set from being paid twice.
        const bool completedBefore = level == ladder.HundredfoldCollectionRewardProgressLevel &&
                                     ladder.HundredfoldCollectionRewardProgress >= need;
        // Levels below the current one are complete by definition, since Climb leaves a level only
        // when it is full. The current one counts when its progress has reached the need, which
        // happens on the last level, where it stays full.
        const bool completedNow =
            level < ladder.HundredfoldCollectionProgressLevel || ladder.HundredfoldCollectionProgress >= need;
        if (completedNow && !completedBefore) {
            const auto one = PairGoods(rows[level - 1].RewardItem);
            goods.insert(goods.end(), one.begin(), one.end());
        }
    }
    // Progress within one level is acknowledged too, with nothing to grant: the ladder shows the climb since the
    // last look either way, and a refusal would leave the marks set for ever.
    ladder.HundredfoldCollectionRewardProgressLevel = 0;
    ladder.HundredfoldCollectionRewardProgress = 0;
    Reply reply;
    if (!goods.empty()) Grant(operation, goods, reply);
    reply.HundredfoldCollectionData = player.Put(RecordName(type), record);
    return Answer(reply);
}

// ---- The treasure climb -------------------------------------------------------------------------------------------

OperationReply HundredTreasureStart(Operation& operation, std::string_view data) {
    engine::FromJson<HundredTreasureStartRequest>(data);
    RefreshEvents(operation);
    constexpr Type type = Type::HundredTreasure;
    if (!InWindow(operation, type))
        return Refuse<HundredTreasureStartResponse>(kNoRewardCode, "the event is not running");
    Player& player = operation.player;
    HundredTreasureData record = Read<HundredTreasureData>(player, type);
    // One climb per run: a loss and a claimed treasure both leave IsEnd set, so a new climb waits
    // for the next run's fresh record. Such a request is answered with the record as it is.
    if (!record.IsStart && !record.IsEnd) {
        const EventWindow run = RunOf(operation.store, player.Uid(), type);
        record.IsStart = true;
        // Platform 0 is the ground, before any win, so the climb takes as many wins as
        // treasureLastLevel says. The field shown there is drawn for the full number of players.
        record.CurLevel = 0;
        record.ResidualNumber = operation.tables.settings.treasureField;
        record.ActivityEndTime = run.end;
        record.HundredTreasureAIList =
            TreasureField(operation.tables, player.Uid(), run.start, 0, record.ResidualNumber);
    }
    HundredTreasureStartResponse reply;
    reply.HundredTreasureData = player.Put(RecordName(type), record);
    return Answer(reply);
}

OperationReply GetHundredTreasureReward(Operation& operation, std::string_view data) {
    using Reply = GetHundredTreasureRewardResponse;
    engine::FromJson<GetHundredTreasureRewardRequest>(data);
    RefreshEvents(operation);
    constexpr Type type = Type::HundredTreasure;
    Player& player = operation.player;
    HundredTreasureData record = Read<HundredTreasureData>(player, type);
    if (record.ActivityReward.empty()) return Refuse<Reply>(kNoRewardCode, "no treasure waits");
    // The amount was fixed on the last platform, so a record standing anywhere else does not
    // belong to this reward and is refused, with the reward left in place.
    if (record.CurLevel != operation.tables.settings.treasureLastLevel)
        return Refuse<Reply>(kWrongRewardCode, "the treasure does not match the climb");
    const std::int32_t coins = std::max(0, std::stoi(record.ActivityReward));
    record.ActivityReward.clear();
    // Closes the climb for the rest of this run, unlike the race, which may be run again after its
    // reward.
    record.IsStart = false;
    record.IsEnd = true;
    player.Put(RecordName(type), record);
    Reply reply;
    Grant(operation, {{.ItemCount = coins, .ItemId = operation.tables.settings.goldId}}, reply);
    ReleaseHeld(operation);
    reply.HundredTreasureData = player.Text(RecordName(type));
    return Answer(reply);
}

// ---- The race -------------------------------------------------------------------------------------------------------

namespace {

std::int32_t TrackSteps(const Tables& tables, std::int32_t stage) {
    const auto& tracks = tables.settings.raceTrackSteps;
    // Stages past the end use the last track, and there is at least one step: with tracks of 5, 7
    // and 10 steps, stage 9 has 10. A missing list gives a race of a single step.
    if (tracks.empty()) return 1;
    return std::max(1, tracks[std::clamp<std::size_t>(stage, 0, tracks.size() - 1)]);
}

}  // namespace

OperationReply PlayerCompetitionStart(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<PlayerCompetitionStartRequest>(data);
    RefreshEvents(operation);
    constexpr Type type = Type::PlayerCompetition;
    if (!InWindow(operation, type))
        return Refuse<PlayerCompetitionStartResponse>(kNoRewardCode, "the race is not running");
    Player& player = operation.player;
    PlayerCompetitionData record = Read<PlayerCompetitionData>(player, type);
    // A race under way is not started over: the request then returns it unchanged, with its start
    // time and rivals. A waiting or held reward has to be claimed before another race.
    if (!record.IsStart && !record.IsEnd && !Waiting(operation, type)) {
        const auto tracks = static_cast<std::int32_t>(operation.tables.settings.raceTrackSteps.size());
        PlayerCompetitionProgressInfo& stage = record.PlayerCompetitionProgressInfo;
        stage.PlayerCompetitionStage = std::clamp(stage.PlayerCompetitionStage, 0, std::max(0, tracks - 1));
        // Kept in the record, so that a change to the tracks in the settings does not alter the
        // length of a race that has begun.
        stage.PlayerCompetitionStageStepCount = TrackSteps(operation.tables, stage.PlayerCompetitionStage);
        record.IsStart = true;
        record.StartActivityTime = operation.now;
        const RoleData role = player.Get<RoleData>("RoleData");
        PlayerCompetitionRecordData& own = record.PlayerCompetitionRecordData;
        own = {};
        // No step has been won, so the list holds just the far-off end mark, which ScoreRace takes
        // off and puts back with each step.
        own.RecordTime = {kFarFuture};
        own.RoleAvatar = role.CurAvatar;
        own.RoleAvatarBoxs = role.CurAvatarBox;
        own.SId = request.SId;
        own.UserName = role.NickName.value_or("");
        own.UserRoleId = player.Uid();
        record.PlayerCompetitionAIItemList.clear();
        // Saved with level and id alone; names and step times are drawn again on request from the
        // same start time and step count.
        for (const Rival& rival : RaceRivals(operation.tables, player.Uid(), record.StartActivityTime,
                                             stage.PlayerCompetitionStageStepCount))
            record.PlayerCompetitionAIItemList.push_back(
                {.PlayerCompetitionAILevel = rival.level, .UserRoleId = rival.roleId});
    }
    PlayerCompetitionStartResponse reply;
    reply.PlayerCompetitionData = player.Put(RecordName(type), record);
    return Answer(reply);
}

OperationReply GetPlayerCompetitionDetails(Operation& operation, std::string_view data) {
    engine::FromJson<GetPlayerCompetitionDetailsRequest>(data);
    RefreshEvents(operation);
    const PlayerCompetitionData record = Read<PlayerCompetitionData>(operation.player, Type::PlayerCompetition);
    if (!record.IsStart) return Refuse<GetPlayerCompetitionDetailsResponse>(kNoRewardCode, "the player has not joined");
    PlayerCompetitionDetailsData details;
    // Uses the start time and step count from the record, as the start and the scoring do, so the
    // racers shown here are the ones the player is measured against.
    for (const Rival& rival : RaceRivals(operation.tables, operation.player.Uid(), record.StartActivityTime,
                                         record.PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount)) {
        PlayerCompetitionRecordData racer;
        racer.RecordTime = rival.times;
        racer.RoleAvatar = rival.avatar;
        racer.RoleAvatarBoxs = rival.frame;
        racer.SId = rival.serverId;
        racer.UserName = rival.name;
        racer.UserRoleId = rival.roleId;
        details.Records.push_back(racer);
    }
    GetPlayerCompetitionDetailsResponse reply;
    reply.PlayerCompetitionDetailsData = WriteRecordText(details);
    return Answer(reply);
}

OperationReply PlayerCompetitionActivityFail(Operation& operation, std::string_view data) {
    using Reply = PlayerCompetitionActivityFailResponse;
    engine::FromJson<PlayerCompetitionActivityFailRequest>(data);
    RefreshEvents(operation);
    constexpr Type type = Type::PlayerCompetition;
    if (!InWindow(operation, type)) return Refuse<Reply>(kNoRewardCode, "the race is not running");
    Player& player = operation.player;
    PlayerCompetitionData record = Read<PlayerCompetitionData>(player, type);
    // The player's own finish comes before any defeat: with a reward waiting or held the race is
    // won, and resetting it here would discard that.
    if (Waiting(operation, type)) return Refuse<Reply>(kWrongRewardCode, "the player finished first");
    if (record.IsStart) {
        const std::int32_t elapsed = static_cast<std::int32_t>(operation.now - record.StartActivityTime);
        const auto rivals = RaceRivals(operation.tables, player.Uid(), record.StartActivityTime,
                                       record.PlayerCompetitionProgressInfo.PlayerCompetitionStageStepCount);
        // The game shows a step a few seconds early, so a rival that close to its finish has won.
        const bool beaten = std::any_of(rivals.begin(), rivals.end(),
                                        [&](const Rival& rival) { return rival.Finish() - kRaceStepLead <= elapsed; });
        if (!beaten) return Refuse<Reply>(kWrongRewardCode, "no rival has finished");
        // The player may race the same track again.
        record.IsStart = false;
        record.IsEnd = false;
        record.PlayerCompetitionRecordData.RecordTime.clear();
    }
    Reply reply;
    reply.PlayerCompetitionData = player.Put(RecordName(type), record);
    return Answer(reply);
}

OperationReply GetPlayerCompetitionReward(Operation& operation, std::string_view data) {
    using Reply = GetPlayerCompetitionRewardResponse;
    engine::FromJson<GetPlayerCompetitionRewardRequest>(data);
    RefreshEvents(operation);
    constexpr Type type = Type::PlayerCompetition;
    Player& player = operation.player;
    PlayerCompetitionData record = Read<PlayerCompetitionData>(player, type);
    const auto& rows = operation.tables.raceRewards;
    // The waiting text is the number of the finished track, matched against the ids of the reward
    // rows. The row lies in the tables, so it stays valid when the record is cleared below.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& candidate) {
        return std::to_string(candidate.ID) == record.ActivityReward;
    });
    if (record.ActivityReward.empty() || row == rows.end()) return Refuse<Reply>(kNoRewardCode, "no reward waits");
    // The next race runs on the next track.
    const auto tracks = static_cast<std::int32_t>(operation.tables.settings.raceTrackSteps.size());
    record.ActivityReward.clear();
    // With both marks cleared the player can start another race within the same run.
    record.IsStart = false;
    record.IsEnd = false;
    record.PlayerCompetitionRecordData.RecordTime.clear();
    PlayerCompetitionProgressInfo& stage = record.PlayerCompetitionProgressInfo;
    // Stops at the last track: with three tracks the stages go 0, 1, 2 and then stay at 2, so the
    // last one can be raced and rewarded again.
    stage.PlayerCompetitionStage = std::min(stage.PlayerCompetitionStage + 1, std::max(0, tracks - 1));
    stage.PlayerCompetitionStageStepCount = TrackSteps(operation.tables, stage.PlayerCompetitionStage);
    // Stored before ReleaseHeld, which reads the reward from the player's record and would
    // otherwise still find this one waiting and keep the partner's back.
    player.Put(RecordName(type), record);
    Reply reply;
    Grant(operation, PairGoods(row->RewardItem), reply);
    ReleaseHeld(operation);
    reply.PlayerCompetitionData = player.Text(RecordName(type));
    return Answer(reply);
}

}  // namespace standin
