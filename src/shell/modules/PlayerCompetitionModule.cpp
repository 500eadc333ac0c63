/*
 * Runs the client side of a race against rivals whose step times come from the server. Each new
 * record, each rivals reply and a repeating timer lead to SetPlayerCompetitionRecordListData,
 * which works out every racer's standing at the present time. It also picks the animation state,
 * which together with the last shown standings is kept in local storage, so a screen can play what
 * changed since. Joining, claiming and losing each send a request, read the returned record and
 * only then set the animation state.
 */
#include "shell/modules/PlayerCompetitionModule.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "framework/timer/TimerMgr.h"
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
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

namespace Tandu::Game {

namespace {
constexpr const char* kRefreshTimer = "PlayerCompetitionRefresh";
// The interval in seconds at which standings are rebuilt while the event is not idle.
constexpr float kRefreshSeconds = 5;

// Registers the stored class during static initialisation; the bool exists only to make that call
// run and is not read.
[[maybe_unused]] const bool kStored =
    (Kvt::StoredClasses::Register<ShowPlayerCompetitionData>("ShowPlayerCompetitionData"), true);

}  // namespace

void PlayerCompetitionModule::Inited() {
    GameModuleBase::Inited();
    players_race = ConfigManager::Instance().players_raceLoader.GetAllItems().value_or(
        std::vector<std::shared_ptr<Conf::Players_race>>{});
    playerCompetitionRecordListData.clear();
    showPlayerCompetitionRecordListData.clear();
    // Restored from storage, so a reward already shown or a loss already reported is still known
    // after a restart.
    animactionState = Kvt::Vlt::GetInt(kAnimationKey, kNothing);
    // Stored standings that cannot be read are dropped; the race then starts with nothing to
    // compare against.
    try {
        oldShowPlayerCompetitionRecordListData =
            Kvt::Vlt::GetObject<std::vector<ShowPlayerCompetitionData>>(kShownKey, {});
    } catch (const std::exception&) {
        oldShowPlayerCompetitionRecordListData.clear();
    }
    events::OnStateMoments(subscriptions_, [this] { setPlayerCompetitionState(); });
    Qv::RDCenter::TimerMgr::Instance().Register(
        kRefreshSeconds, Qv::RDCenter::ETimerUnitType::Second, Qv::RDCenter::TimerTask::kEndless, false, {},
        [this] {
            if (playerCompetitionState != events::kIdle) SetPlayerCompetitionRecordListData();
        },
        {}, std::string(kRefreshTimer));
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("PlayerCompetitionData",
                            [this](const std::string& text) { SetPlayerCompetitionData(text); });
}

void PlayerCompetitionModule::OnDestroy() {
    // The timer's callback holds this module, so it has to be removed by the name it was
    // registered under.
    Qv::RDCenter::TimerMgr::Instance().Dispose(std::string(kRefreshTimer));
}

void PlayerCompetitionModule::SaveAnimation() {
    Kvt::Vlt::SetInt(kAnimationKey, animactionState);
}

void PlayerCompetitionModule::SetPlayerCompetitionData(const std::string& text) {
    auto read = ReadRecordText<PlayerCompetitionData>(text);
    // Unreadable text keeps the record already held. If there is none, an empty one is put in
    // place so later code finds a record; its state is not recomputed.
    if (!read) {
        if (!playerCompetitionData) playerCompetitionData = std::make_shared<PlayerCompetitionData>();
        return;
    }
    playerCompetitionData = std::make_shared<PlayerCompetitionData>(std::move(*read));
    // The rebuild still sees the state before the new record.
    SetPlayerCompetitionRecordListData();
    setPlayerCompetitionState();
}

void PlayerCompetitionModule::setPlayerCompetitionState() {
    if (!playerCompetitionData) return;
    const bool reward = !playerCompetitionData->ActivityReward.empty();
    playerCompetitionState = events::StateOf(
        {.rewardWaiting = reward, .joined = playerCompetitionData->IsStart, .ended = playerCompetitionData->IsEnd},
        events::Window(ActivityTimeType::PlayerCompetition), events::Now());
    // Once the reward has been shown the state stays kRewardShown, so this method, called at many
    // moments, does not announce it again until restAnimationInfo clears it.
    if (reward && animactionState != kRewardShown) {
        animactionState = kRewardReady;
        SaveAnimation();
    }
}

// Rebuilds the shown standings from the record times and chooses the animation. The checks run by
// weight: a rival's win first, then a waiting reward, then plain movement, and the first two
// return early.
void PlayerCompetitionModule::SetPlayerCompetitionRecordListData() {
    if (!playerCompetitionData || !playerCompetitionData->IsStart) return;
    // The rivals are not known yet, so they are requested and their reply calls this method again.
    // A refusal is swallowed, because the next timer run tries again while the list is empty.
    if (playerCompetitionRecordListData.empty()) {
        GetPlayerCompetitionDetails().Catch([](const std::string&) {});
        return;
    }
    showPlayerCompetitionRecordListData.clear();
    const std::int64_t now = events::Now();
    const std::int64_t start = playerCompetitionData->StartActivityTime;
    // Index 0 is the player's own racer, refreshed from the latest record; the rivals follow from
    // index 1 on.
    playerCompetitionRecordListData.front() = playerCompetitionData->PlayerCompetitionRecordData;
    // The race stands still from the first finish on.
    std::int64_t reference = now;
    bool finished = false;
    for (const PlayerCompetitionRecordData& racer : playerCompetitionRecordListData) {
        if (racer.RecordTime.empty()) continue;
        const std::int64_t finish = start + racer.RecordTime.back();
        // Looks for the earliest last step that has already passed. With start 1000 and now 1500,
        // last times of 400, 450 and 700 give 1400, 1450 and 1700, so the reference becomes 1400;
        // the third is still ahead.
        if (finish <= now && (!finished || finish < reference)) {
            reference = finish;
            finished = true;
        }
    }
    bool rivalWon = false;
    for (std::size_t i = 0; i < playerCompetitionRecordListData.size(); ++i) {
        const PlayerCompetitionRecordData& racer = playerCompetitionRecordListData[i];
        ShowPlayerCompetitionData line;
        // There is no break, so the last step that passes the test wins: with times in rising
        // order that is the furthest one reached, and StepCount is its index plus 1. A racer who
        // has reached none keeps the line's defaults.
        for (std::size_t k = 0; k < racer.RecordTime.size(); ++k) {
            if (start + racer.RecordTime[k] - kLeadSeconds <= reference) {
                line.StepCount = static_cast<int>(k) + 1;
                line.Time = racer.RecordTime[k];
            }
        }
        line.RoleAvatar = racer.RoleAvatar;
        line.RoleAvatarBoxs = racer.RoleAvatarBoxs;
        line.SId = racer.SId;
        line.UserName = racer.UserName;
        line.UserRoleId = racer.UserRoleId;
        // Index 0 is left out, since only a rival's finish loses the race. The empty check matters
        // too: without it a rival with no times would compare 0 with 0 and count as finished.
        if (i > 0 && !racer.RecordTime.empty() && line.StepCount == static_cast<int>(racer.RecordTime.size()))
            rivalWon = true;
        showPlayerCompetitionRecordListData.push_back(std::move(line));
    }
    // kLost is set when the server's reply arrives, and from then on the loss is not sent again.
    if (rivalWon && animactionState != kLost) {
        PlayerCompetitionActivityFail().Catch([](const std::string&) {});
        return;
    }
    if (!playerCompetitionData->ActivityReward.empty() && animactionState != kRewardShown) {
        animactionState = kRewardReady;
        return;
    }
    // Standings saved from an earlier, longer race are compared only as far as both go.
    const std::size_t shared =
        std::min(oldShowPlayerCompetitionRecordListData.size(), showPlayerCompetitionRecordListData.size());
    // Only StepCount is compared. Old counts of 2 and 3 against new ones of 2 and 4 mean movement;
    // with no old standings nothing is compared.
    for (std::size_t i = 0; i < shared; ++i) {
        if (oldShowPlayerCompetitionRecordListData[i].StepCount != showPlayerCompetitionRecordListData[i].StepCount) {
            animactionState = kMoved;
            break;
        }
    }
}

void PlayerCompetitionModule::CheckPlayerCompetitionDetails() {
    const auto* unlocks = Game::Instance().GetModule<SystemUnlockModule>();
    // Asks for the rivals only once the function is unlocked, the event is not idle and no racers
    // are loaded.
    if (unlocks && unlocks->IsSystemUnlock(SystemFunction::PlayerCompetition) &&
        playerCompetitionState != events::kIdle && playerCompetitionRecordListData.empty())
        GetPlayerCompetitionDetails().Catch([](const std::string&) {});
}

engine::Promise<> PlayerCompetitionModule::GetPlayerCompetitionDetails() {
    if (playerCompetitionState == events::kIdle || !playerCompetitionData || !playerCompetitionData->IsStart)
        return road::Refuse(ServerError::PlayerCompetition_Error_4);
    GetPlayerCompetitionDetailsRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<GetPlayerCompetitionDetailsResponse>(
        WebApiProtocol::DORV_GetPlayerCompetitionDetails, request,
        [this](const GetPlayerCompetitionDetailsResponse& reply) {
            // The player goes in first, as the rebuild expects at index 0. This also leaves the
            // list non-empty without any rivals, so the rebuild below does not request them again.
            playerCompetitionRecordListData = {playerCompetitionData->PlayerCompetitionRecordData};
            for (auto& rival : events::Rivals<PlayerCompetitionRecordData>(reply.PlayerCompetitionDetailsData))
                playerCompetitionRecordListData.push_back(std::move(rival));
            SetPlayerCompetitionRecordListData();
        });
}

engine::Promise<> PlayerCompetitionModule::PlayerCompetitionStart() {
    if (!events::MayJoin(ActivityTimeType::PlayerCompetition))
        return road::Refuse(ServerError::PlayerCompetition_Error_4);
    PlayerCompetitionStartRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<PlayerCompetitionStartResponse>(
        WebApiProtocol::DORV_PlayerCompetitionStart, request, [this](const PlayerCompetitionStartResponse& reply) {
            SetPlayerCompetitionData(reply.PlayerCompetitionData.value_or(""));
            // Comes after the record is read, because reading it may itself set the animation
            // state. It also empties the racers, so the next rebuild fetches the rivals of the new
            // race.
            restAnimationInfo();
        });
}

engine::Promise<> PlayerCompetitionModule::GetPlayerCompetitionReward() {
    const std::string reward = playerCompetitionData ? playerCompetitionData->ActivityReward : std::string();
    int stage = 0;
    try {
        // The reward is held as text. An empty or non-numeric text makes stoi throw, as does a
        // number too large for int, and all of these become the same refusal.
        stage = std::stoi(reward);
    } catch (const std::exception&) {
        return road::Refuse(ServerError::GetPlayerCompetitionReward_Error_4);
    }
    // A stage without a row in the reward table is refused before any request goes out.
    if (!GetPlayerCompetitionRewardJsonData(stage))
        return road::Refuse(ServerError::GetPlayerCompetitionReward_Error_4);
    GetPlayerCompetitionRewardRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<GetPlayerCompetitionRewardResponse>(
        WebApiProtocol::DORV_GetPlayerCompetitionReward, request,
        [this](const GetPlayerCompetitionRewardResponse& reply) {
            SetPlayerCompetitionData(reply.PlayerCompetitionData.value_or(""));
            road::ApplyRewards(reply, true);
            // The reset comes last, since reading the record can set kRewardReady again; the next
            // race then starts from kNothing.
            restAnimationInfo();
        });
}

engine::Promise<> PlayerCompetitionModule::PlayerCompetitionActivityFail() {
    PlayerCompetitionActivityFailRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<PlayerCompetitionActivityFailResponse>(
        WebApiProtocol::DORV_PlayerCompetitionActivityFail, request,
        [this](const PlayerCompetitionActivityFailResponse& reply) {
            SetPlayerCompetitionData(reply.PlayerCompetitionData.value_or(""));
            // Set after the record is read so that it overrides whatever state the reading chose,
            // and saved so the loss survives a restart.
            animactionState = kLost;
            SaveAnimation();
        });
}

std::tuple<int, std::vector<ShowPlayerCompetitionData>, std::vector<ShowPlayerCompetitionData>>
PlayerCompetitionModule::GetPlayerCompetitionInfo() const {
    return {animactionState, oldShowPlayerCompetitionRecordListData, showPlayerCompetitionRecordListData};
}

// Takes one of three steps: 1 makes the present standings the new basis for comparison, 2 clears
// the animation and 3 marks the reward as shown. Step 1 leaves the animation state alone, so a
// played movement needs step 2 as well. Other values do nothing.
void PlayerCompetitionModule::SetPlayerCompetitionInfo(int type) {
    switch (type) {
        case 1:
            oldShowPlayerCompetitionRecordListData = showPlayerCompetitionRecordListData;
            Kvt::Vlt::SetObject(kShownKey, oldShowPlayerCompetitionRecordListData);
            break;
        case 2:
            animactionState = kNothing;
            SaveAnimation();
            break;
        case 3:
            animactionState = kRewardShown;
            SaveAnimation();
            break;
        default:
            break;
    }
}

std::shared_ptr<ItemData> PlayerCompetitionModule::GetPlayerCompetitionRewardJsonData(int stage) const {
    return events::RewardOf(players_race, stage);
}

// Forgets the race in memory and in storage alike; if the stored standings stayed, a restart would
// compare the next race with this one.
void PlayerCompetitionModule::restAnimationInfo() {
    oldShowPlayerCompetitionRecordListData.clear();
    showPlayerCompetitionRecordListData.clear();
    playerCompetitionRecordListData.clear();
    Kvt::Vlt::SetObject(kShownKey, oldShowPlayerCompetitionRecordListData);
    animactionState = kNothing;
    SaveAnimation();
}

}  // namespace Tandu::Game
