/*
 * Runs two timed ranking events along the same path. Record text from the server, pushed through a
 * PlayerModule receiver or carried by a reply, replaces the held record, and the event state is
 * then worked out again from record, event window and clock. Rivals are fetched separately and
 * kept with the player's own record as the last element, an order the standings code depends on.
 * Once they are held, standings are rebuilt on each call, so ranks move with the clock without
 * further requests. Rank claims are checked locally before they are sent.
 */
#include "shell/modules/LeaderboardModules.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/EventRules.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/EventMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace Tandu::Game {

namespace {

template <class Row>
std::vector<std::shared_ptr<Row>> Rows(const ConfigManager::Loader<Row>& loader) {
    return loader.GetAllItems().value_or(std::vector<std::shared_ptr<Row>>{});
}

// Reads the rank from a record's reward text and accepts it only when the number takes up the
// whole text: "12" gives 12, while "12a" stops after two of three characters and gives nothing.
std::optional<int> RankOf(const std::string& reward) {
    try {
        std::size_t used = 0;
        const int rank = std::stoi(reward, &used);
        return used == reward.size() ? std::optional<int>(rank) : std::nullopt;
    } catch (const std::exception&) {
        // std::stoi throws for text that does not begin with a number and for one too large for
        // int; both become "no rank", which the claims refuse.
        return std::nullopt;
    }
}

/// The standings of a leaderboard at `elapsed` seconds into the run: each record stands at its last recorded step
/// strictly before then; more first, and of equal counts the one who got there later first.
template <class Show, class Record>
std::vector<Show> Standings(const std::vector<Record>& records, const std::vector<std::int32_t> Record::*counts,
                            int Show::*count, std::int64_t elapsed) {
    std::vector<Show> rows;
    for (const Record& record : records) {
        Show row;
        const auto& reached = record.*counts;
        // There is no early exit and the last match wins, so RecordTime has to rise for this to
        // find the latest step. With times 10, 50, 90, counts 1, 3, 6 and elapsed 60 the row ends
        // at time 50 and count 3; with elapsed 10 nothing matches and both stay 0.
        for (std::size_t i = 0; i < record.RecordTime.size() && i < reached.size(); ++i) {
            if (record.RecordTime[i] < elapsed) {
                row.Time = record.RecordTime[i];
                row.*count = reached[i];
            }
        }
        row.RoleAvatar = record.RoleAvatar;
        row.RoleAvatarBoxs = record.RoleAvatarBoxs;
        row.SId = record.SId;
        row.UserName = record.UserName;
        row.UserRoleId = record.UserRoleId;
        rows.push_back(std::move(row));
    }
    // The member pointer lets one comparison serve both row types. Rows of 5 at time 30, 7 at 10
    // and 5 at 40 come out as 7, then 5 at 40, then 5 at 30.
    std::sort(rows.begin(), rows.end(), [count](const Show& a, const Show& b) {
        if (a.*count != b.*count) return a.*count > b.*count;
        return a.Time > b.Time;
    });
    return rows;
}

// A missing unlock module counts as locked, so the automatic fetches do not run without it.
bool Unlocked(SystemFunction function) {
    const auto* unlocks = Game::Instance().GetModule<SystemUnlockModule>();
    return unlocks && unlocks->IsSystemUnlock(function);
}

}  // namespace

// The flower leaderboard.

void FlowerRankModule::Inited() {
    GameModuleBase::Inited();
    flower_Leaderboards = Rows(ConfigManager::Instance().flower_leaderboardLoader);
    // The state depends on the clock as well as on the record, so it also has to be worked out
    // when no new record arrives. The callback captures this and must not run after the module is
    // gone.
    events::OnStateMoments(subscriptions_, [this] { setFlowerRankState(); });
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("FlowerRankData", [this](const std::string& text) { SetFlowerRankData(text); });
}

void FlowerRankModule::SetFlowerRankData(const std::string& text) {
    if (road::ReadRecordInto(text, flowerRankData)) setFlowerRankState();
}

// Before the first record the state keeps its declared value. After that a non-empty
// ActivityReward counts as a reward waiting and IsStart as having joined, and StateOf weighs both
// against the window and the current time.
void FlowerRankModule::setFlowerRankState() {
    if (!flowerRankData) return;
    flowerRankState =
        events::StateOf({.rewardWaiting = !flowerRankData->ActivityReward.empty(), .joined = flowerRankData->IsStart},
                        events::Window(ActivityTimeType::FlowerRank), events::Now());
}

// Nothing waits for this background request, so its failure is swallowed. The record list then
// stays empty, which lets a later call try again.
void FlowerRankModule::CheckFlowerRankDetails() {
    if (Unlocked(SystemFunction::FlowerRank) && flowerRankState != events::kIdle && flowerRankRecordListData.empty())
        GetFlowerRankDetails().Catch([](const std::string&) {});
}

engine::Promise<> FlowerRankModule::FlowerRankStart() {
    if (!events::MayJoin(ActivityTimeType::FlowerRank)) return road::Refuse(ServerError::FlowerRank_Error_4);
    FlowerRankStartRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<FlowerRankStartResponse>(
        WebApiProtocol::DORV_FlowerRankStart, request,
        [this](const FlowerRankStartResponse& reply) { SetFlowerRankData(reply.FlowerRankData.value_or("")); });
}

engine::Promise<> FlowerRankModule::GetFlowerRankDetails() {
    if (flowerRankState == events::kIdle || !flowerRankData || !flowerRankData->IsStart)
        return road::Refuse(ServerError::FlowerRank_Error_4);
    GetFlowerRankDetailsRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<GetFlowerRankDetailsResponse>(
        WebApiProtocol::DORV_GetFlowerRankDetails, request, [this](const GetFlowerRankDetailsResponse& reply) {
            // The list is replaced whole and the own record goes in last, where
            // GetFlowerRankRecordListData reaches it with back(). That entry also makes the list
            // non-empty after a reply without rivals, so emptiness can stand for "no details
            // received yet".
            flowerRankRecordListData = events::Rivals<FlowerRankRecordData>(reply.FlowerRankDetailsData);
            flowerRankRecordListData.push_back(flowerRankData->FlowerRankRecordData);
        });
}

const std::vector<ShowFlowerRankData>& FlowerRankModule::GetFlowerRankRecordListData() {
    // Without details this starts a request and returns at once with the previous standings, empty
    // at first; the caller has to ask again after the reply. The returned reference is to a member
    // that later calls rebuild.
    if (flowerRankRecordListData.empty()) {
        GetFlowerRankDetails().Catch([](const std::string&) {});
        return showFlowerRankRecordListData;
    }
    const auto window = events::Window(ActivityTimeType::FlowerRank);
    // Record times count from the start of the run: a start of 1000 and a clock of 1060 give 60.
    // Without a window nothing is taken off, so elapsed is the full clock value and steps recorded
    // below that count as reached.
    const std::int64_t elapsed = events::Now() - (window ? window->StartTime : 0);
    // The own entry is always the latest own record, whatever the age of the rivals'.
    if (flowerRankData) flowerRankRecordListData.back() = flowerRankData->FlowerRankRecordData;
    showFlowerRankRecordListData = Standings<ShowFlowerRankData>(
        flowerRankRecordListData, &FlowerRankRecordData::RecordFlowerCount, &ShowFlowerRankData::FlowerCount, elapsed);
    return showFlowerRankRecordListData;
}

int FlowerRankModule::getOweFlowerCount() {
    // Role ids are compared as text because GetRoleId gives a string. The count comes from the
    // standings, so it is the one reached by now, and a call without details starts the fetch and
    // can yield 0.
    const std::string& mine = MemberApiCnt::Inst().GetRoleId();
    for (const ShowFlowerRankData& row : GetFlowerRankRecordListData())
        if (std::to_string(row.UserRoleId) == mine) return row.FlowerCount;
    return 0;
}

std::shared_ptr<ItemData> FlowerRankModule::GetFlowerRankRewardJsonDataByRank(int rank) const {
    return events::RewardOf(flower_Leaderboards, rank);
}

engine::Promise<> FlowerRankModule::GetFlowerRankReward() {
    // ActivityReward holds the rank as text. Empty text means there is nothing to claim; text that
    // is not a plain number, or a rank without a reward row, gets the second error. Neither case
    // sends a request.
    if (!flowerRankData || flowerRankData->ActivityReward.empty())
        return road::Refuse(ServerError::GetFlowerRankReward_Error_4);
    const auto rank = RankOf(flowerRankData->ActivityReward);
    if (!rank || !GetFlowerRankRewardJsonDataByRank(*rank))
        return road::Refuse(ServerError::GetFlowerRankReward_Error_5);
    return road::Send<GetFlowerRankRewardResponse>(WebApiProtocol::DORV_GetFlowerRankReward,
                                                   GetFlowerRankRewardRequest{},
                                                   [this](const GetFlowerRankRewardResponse& reply) {
                                                       // The record goes in before the rewards, so code
                                                       // that reads this module during ApplyRewards finds
                                                       // it as it stands after the claim.
                                                       SetFlowerRankData(reply.FlowerRankData.value_or(""));
                                                       road::ApplyRewards(reply, true);
                                                   });
}

// The hundredfold collection.

void HundredfoldCollectionModule::Inited() {
    GameModuleBase::Inited();
    ConfigManager& config = ConfigManager::Instance();
    hundredfoldCollection_Leaderboards = Rows(config.hundredfold_leaderboardLoader);
    // GetHundredfoldCollectionProgressJsonData reads this table by position, so the loader's row
    // order has to follow the levels.
    hundredfoldCollection_Progress = Rows(config.hundredfold_progressLoader);
    events::OnStateMoments(subscriptions_, [this] { setHundredfoldCollectionState(); });
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("HundredfoldCollectionData",
                            [this](const std::string& text) { SetHundredfoldCollectionData(text); });
}

void HundredfoldCollectionModule::SetHundredfoldCollectionData(const std::string& text) {
    if (road::ReadRecordInto(text, hundredfoldCollectionData)) setHundredfoldCollectionState();
}

void HundredfoldCollectionModule::setHundredfoldCollectionState() {
    if (!hundredfoldCollectionData) return;
    hundredfoldCollectionState =
        events::StateOf({.rewardWaiting = !hundredfoldCollectionData->ActivityReward.empty(),
                         .joined = hundredfoldCollectionData->IsStart},
                        events::Window(ActivityTimeType::HundredfoldCollection), events::Now());
}

void HundredfoldCollectionModule::CheckHundredfoldCollectionDetails() {
    // Unlike the flower rank's check, this one also stops once the record says IsEnd.
    // GetHundredfoldCollectionDetails does not look at IsEnd itself, so a direct call can still
    // fetch an ended run while the state is not idle.
    if (Unlocked(SystemFunction::HundredfoldCollection) && hundredfoldCollectionState != events::kIdle &&
        hundredfoldCollectionRecordListData.empty() && hundredfoldCollectionData && !hundredfoldCollectionData->IsEnd)
        GetHundredfoldCollectionDetails().Catch([](const std::string&) {});
}

engine::Promise<> HundredfoldCollectionModule::HundredfoldCollectionStart() {
    if (!events::MayJoin(ActivityTimeType::HundredfoldCollection))
        return road::Refuse(ServerError::HundredfoldCollectionStart_Error_4);
    HundredfoldCollectionStartRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<HundredfoldCollectionStartResponse>(
        WebApiProtocol::DORV_HundredfoldCollectionStart, request,
        [this](const HundredfoldCollectionStartResponse& reply) {
            SetHundredfoldCollectionData(reply.HundredfoldCollectionData.value_or(""));
        });
}

engine::Promise<> HundredfoldCollectionModule::GetHundredfoldCollectionDetails() {
    if (hundredfoldCollectionState == events::kIdle || !hundredfoldCollectionData ||
        !hundredfoldCollectionData->IsStart)
        return road::Refuse(ServerError::HundredfoldCollectionStart_Error_4);
    GetHundredfoldCollectionDetailsRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<GetHundredfoldCollectionDetailsResponse>(
        WebApiProtocol::DORV_GetHundredfoldCollectionDetails, request,
        [this](const GetHundredfoldCollectionDetailsResponse& reply) {
            hundredfoldCollectionRecordListData =
                events::Rivals<HundredfoldCollectionRecordData>(reply.HundredfoldCollectionDetailsData);
            hundredfoldCollectionRecordListData.push_back(hundredfoldCollectionData->HundredfoldCollectionRecordData);
        });
}

const std::vector<ShowHundredfoldCollectionData>&
HundredfoldCollectionModule::GetHundredfoldCollectionRecordListData() {
    if (hundredfoldCollectionRecordListData.empty()) {
        GetHundredfoldCollectionDetails().Catch([](const std::string&) {});
        return showHundredfoldCollectionRecordListData;
    }
    const auto window = events::Window(ActivityTimeType::HundredfoldCollection);
    const std::int64_t elapsed = events::Now() - (window ? window->StartTime : 0);
    // Overwrites the own entry that the details reply appended, so progress made since then shows
    // without fetching the rivals again.
    if (hundredfoldCollectionData)
        hundredfoldCollectionRecordListData.back() = hundredfoldCollectionData->HundredfoldCollectionRecordData;
    showHundredfoldCollectionRecordListData = Standings<ShowHundredfoldCollectionData>(
        hundredfoldCollectionRecordListData, &HundredfoldCollectionRecordData::RecordHundredfoldCollectionCount,
        &ShowHundredfoldCollectionData::HundredfoldCollectionCount, elapsed);
    return showHundredfoldCollectionRecordListData;
}

std::shared_ptr<ItemData> HundredfoldCollectionModule::GetHundredfoldCollectionRewardJsonDataByRank(int rank) const {
    return events::RewardOf(hundredfoldCollection_Leaderboards, rank);
}

engine::Promise<> HundredfoldCollectionModule::GetHundredfoldCollectionReward() {
    if (!hundredfoldCollectionData || hundredfoldCollectionData->ActivityReward.empty())
        return road::Refuse(ServerError::GetHundredfoldCollectionReward_4);
    const auto rank = RankOf(hundredfoldCollectionData->ActivityReward);
    if (!rank || !GetHundredfoldCollectionRewardJsonDataByRank(*rank))
        return road::Refuse(ServerError::GetHundredfoldCollectionReward_5);
    return road::Send<GetHundredfoldCollectionRewardResponse>(
        WebApiProtocol::DORV_GetHundredfoldCollectionReward, GetHundredfoldCollectionRewardRequest{},
        [this](const GetHundredfoldCollectionRewardResponse& reply) {
            SetHundredfoldCollectionData(reply.HundredfoldCollectionData.value_or(""));
            road::ApplyRewards(reply, true);
        });
}

// Calls MemberApiCnt directly because the handler returns a value for the promise to resolve with;
// the handlers given to road::Send return nothing. No local check comes first, so whether a reward
// is due is left to the server.
engine::Promise<std::string> HundredfoldCollectionModule::GetHundredfoldCollectionProgressReward() {
    return MemberApiCnt::Inst().RequestData<GetHundredfoldCollectionProgressRewardResponse>(
        BusinessOperation::Of(WebApiProtocol::DORV_GetHundredfoldCollectionProgressReward),
        GetHundredfoldCollectionProgressRewardRequest{},
        [this](const GetHundredfoldCollectionProgressRewardResponse& reply) {
            SetHundredfoldCollectionData(reply.HundredfoldCollectionData.value_or(""));
            road::ApplyRewards(reply, true);
            return reply.ShowItemData.value_or(std::string());
        });
}

HundredfoldCollectionProgressInfo HundredfoldCollectionModule::GetHundredfoldCollectionProgressInfo() const {
    return hundredfoldCollectionData ? hundredfoldCollectionData->HundredfoldCollectionProgressInfo
                                     : HundredfoldCollectionProgressInfo{};
}

std::shared_ptr<ItemData> HundredfoldCollectionModule::GetHundredfoldCollectionProgressJsonData() const {
    const int level = GetHundredfoldCollectionProgressInfo().HundredfoldCollectionProgressLevel;
    // The level serves as a zero-based row index. With 5 rows, levels 0 to 4 find a reward and
    // level 5 gives null, so callers have to expect null at the ladder's end.
    if (level < 0 || static_cast<std::size_t>(level) >= hundredfoldCollection_Progress.size()) return nullptr;
    const auto& row = hundredfoldCollection_Progress[static_cast<std::size_t>(level)];
    // RewardItem is read as item id, then count: {7, 3} becomes item 7 with count 3, and {7} item
    // 7 with count 0. A missing row or an empty list gives id 0 and count 0, not null.
    const std::vector<int> reward = row ? row->RewardItem.value_or(std::vector<int>{}) : std::vector<int>{};
    return std::make_shared<ItemData>(
        ItemData{.ItemCount = reward.size() > 1 ? reward[1] : 0, .ItemId = reward.empty() ? 0 : reward[0]});
}

// The argument is the streak count, not the multiplier: 2 gives x10. Negative counts also reach
// the default.
std::string HundredfoldCollectionModule::StreakLabel(int winningStreakCount) {
    switch (winningStreakCount) {
        case 0:
            return "x1";
        case 1:
            return "x5";
        case 2:
            return "x10";
        case 3:
            return "x20";
        default:
            return "x100";
    }
}

}  // namespace Tandu::Game
