/*
 * Turns the end times in the player's buff record into seconds left. The countdowns are recomputed
 * on each second message and as soon as a readable record arrives, and other modules read the last
 * computed value instead of doing the clock arithmetic themselves.
 */
#include "shell/modules/LimitTimeItemUseModule.h"

#include "engine/core/Broadcast.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/TimeModule.h"

namespace Tandu::Game {

namespace {
constexpr LimitTimeItemType kKinds[] = {LimitTimeItemType::Power, LimitTimeItemType::Rocket,
                                        LimitTimeItemType::ExtraTime, LimitTimeItemType::DoubleReward};
}  // namespace

void LimitTimeItemUseModule::Inited() {
    GameModuleBase::Inited();
    limitTimeItemDowmTimeDic.clear();
    // Seeds the keys before anything can tick: timeRefResh walks only the entries present here, so
    // a kind left out of kKinds never gets a countdown.
    for (LimitTimeItemType kind : kKinds) limitTimeItemDowmTimeDic[kind] = 0;
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [this] { timeRefResh(); });
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("LimitTimeItemUseData", [this](const std::string& text) { SetLimitTimeItemUseData(text); });
}

void LimitTimeItemUseModule::SetLimitTimeItemUseData(const std::string& text) {
    if (!road::ReadRecordInto(text, limitTimeItemUseData)) return;
    timeRefResh();
    // Sent after the recompute, so that listeners already read the new countdowns.
    engine::Broadcast::Send(std::string(MessageName::MN_RefreshLimitItem));
}

std::int64_t LimitTimeItemUseModule::GetLimitItemTime(LimitTimeItemType type) const {
    auto found = limitTimeItemDowmTimeDic.find(type);
    return found == limitTimeItemDowmTimeDic.end() ? 0 : found->second;
}

void LimitTimeItemUseModule::timeRefResh() {
    if (!limitTimeItemUseData) return;
    const auto* time = Game::Instance().GetModule<TimeModule>();
    const std::int64_t now = time ? time->PresentTime : 0;
    const auto& owned = limitTimeItemUseData->LimitTimeItemUseInfoDic;
    for (auto it = limitTimeItemDowmTimeDic.begin(); it != limitTimeItemDowmTimeDic.end(); ++it) {
        // A kind that the record no longer lists has ended: it must not keep its last countdown.
        auto info = owned.find(it->first);
        // An EndTime of 1000 gives 60 at 940 and -10 at 1010; the next line turns the negative
        // value into 0.
        const std::int64_t left = info == owned.end() ? 0 : info->second.EndTime - now;
        it.value() = left > 0 ? left : 0;
    }
}

}  // namespace Tandu::Game
