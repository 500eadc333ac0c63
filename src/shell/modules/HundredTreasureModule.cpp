/*
 * Keeps the latest treasure record from the server and derives the event state from it. Records
 * arrive through the receiver registered with PlayerModule, or inside the replies to joining and
 * claiming, and they all go through SetHundredTreasureData. That method replaces the record and
 * then recomputes the state, so both change together. Requests are checked locally first and are
 * rejected without being sent when the check fails.
 */
#include "shell/modules/HundredTreasureModule.h"

#include "content/config/ConfigManager.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/EventRules.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/EventMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace Tandu::Game {

// The state also depends on the clock, so it is recomputed at the subscribed moments even when no
// new record arrives. The configured maximum count has to be in place before a record is stored,
// because the record is compared with it.
void HundredTreasureModule::Inited() {
    GameModuleBase::Inited();
    events::OnStateMoments(subscriptions_, [this] { setHundredTreasureState(); });
    ConfigManager& config = ConfigManager::Instance();
    hundredTreasureMaxCount = config.HundredTreasureMaxCount;
    hundredTreasureMaxLevel = config.HundredTreasureMaxLevel;
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("HundredTreasureData", [this](const std::string& text) { SetHundredTreasureData(text); });
}

void HundredTreasureModule::SetHundredTreasureData(const std::string& text) {
    // Cleared for each incoming text, so a stale survivor count cannot replay an elimination. If
    // the full field is 100, going from 80 to 55 stores 80, while 55 to 100, an unchanged number
    // or a first record leaves 0.
    oldHundredTreasureResidualNumber = 0;
    auto read = ReadRecordText<HundredTreasureData>(text);
    if (!read) {
        // Text that yields no record keeps the previous one; an empty record is created only when
        // there is none yet, and the state is then left as it was.
        if (!hundredTreasureData) hundredTreasureData = std::make_shared<HundredTreasureData>();
        return;
    }
    // The survivors before an elimination, for its show; a return to the full field is a new run, not one.
    if (hundredTreasureData && read->ResidualNumber != hundredTreasureData->ResidualNumber &&
        read->ResidualNumber != hundredTreasureMaxCount)
        oldHundredTreasureResidualNumber = hundredTreasureData->ResidualNumber;
    hundredTreasureData = std::make_shared<HundredTreasureData>(std::move(*read));
    setHundredTreasureState();
}

void HundredTreasureModule::setHundredTreasureState() {
    // Without a record the state keeps its initial value of 1.
    if (!hundredTreasureData) return;
    hundredTreasureState = events::StateOf({.rewardWaiting = !hundredTreasureData->ActivityReward.empty(),
                                            .joined = hundredTreasureData->IsStart,
                                            .ended = hundredTreasureData->IsEnd},
                                           events::Window(ActivityTimeType::HundredTreasure), events::Now());
}

engine::Promise<> HundredTreasureModule::HundredTreasureStart() {
    if (!events::MayJoin(ActivityTimeType::HundredTreasure))
        return road::Refuse(ServerError::HundredTreasureStart_Error_4);
    HundredTreasureStartRequest request;
    request.SId = ServerIdOfSettings();
    return road::Send<HundredTreasureStartResponse>(WebApiProtocol::DORV_HundredTreasureStart, request,
                                                    [this](const HundredTreasureStartResponse& reply) {
                                                        SetHundredTreasureData(reply.HundredTreasureData.value_or(""));
                                                    });
}

// Needs both a waiting reward and a current level equal to the configured maximum; each failed
// check rejects with its own error.
engine::Promise<std::string> HundredTreasureModule::GetHundredTreasureReward() {
    if (!hundredTreasureData || hundredTreasureData->ActivityReward.empty())
        return engine::Promise<std::string>::Rejected(ServerError::GetHundredTreasureReward_Error_4);
    if (hundredTreasureData->CurLevel != hundredTreasureMaxLevel)
        return engine::Promise<std::string>::Rejected(ServerError::GetHundredTreasureReward_Error_5);
    // The treasure panels show the coins themselves: no reward show is queued.
    return MemberApiCnt::Inst().RequestData<GetHundredTreasureRewardResponse>(
        BusinessOperation::Of(WebApiProtocol::DORV_GetHundredTreasureReward), GetHundredTreasureRewardRequest{},
        [this](const GetHundredTreasureRewardResponse& reply) {
            // The new record is stored before the rewards are applied, so the event state is
            // already up to date at that point.
            SetHundredTreasureData(reply.HundredTreasureData.value_or(""));
            road::ApplyRewards(reply, false);
            return reply.ShowItemData.value_or(std::string());
        });
}

}  // namespace Tandu::Game
