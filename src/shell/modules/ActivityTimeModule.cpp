/*
 * Holds the server's event windows, refreshes their countdowns on the second tick and decides
 * which event may pop up. Inited restores the pop-up memory and hooks the module to the player
 * module, which delivers new window lists, and to the unlock module, which asks for the time left.
 * Each accepted list rebuilds the tables and refreshes them at once. IsShowActivitiPop combines
 * the remembered run start, the event module's state and the unlock gate, and writes the memory
 * when it grants a pop-up for a known run.
 */
#include "shell/modules/ActivityTimeModule.h"

#include <ctime>

#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/EventRules.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

namespace Tandu::Game {

namespace {
using T = ActivityTimeType;
constexpr int kDailyGiftKey = 0;
constexpr int kLastPopKey = 7;

[[maybe_unused]] const bool kStored = (Kvt::StoredClasses::RegisterMap<ActivityTimeModule::PopMemory>(), true);

int DeviceDayOfMonth() {
    if (ActivityTimeModule::localDayOfMonth) return ActivityTimeModule::localDayOfMonth();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

/// The function that gates an event's pop-up.
SystemFunction GateOf(T type) {
    // Both operation offers share one gate. A type not listed maps to None.
    switch (type) {
        case T::DailyGiftPack:
            return SystemFunction::DailyLogin;
        case T::StarProgress:
            return SystemFunction::StarProgress;
        case T::FlowerRank:
            return SystemFunction::FlowerRank;
        case T::HundredfoldCollection:
            return SystemFunction::HundredfoldCollection;
        case T::HundredTreasure:
            return SystemFunction::HundredTreasure;
        case T::PlayerCompetition:
            return SystemFunction::PlayerCompetition;
        case T::EndlessOperation:
        case T::LimitTimeOperation:
            return SystemFunction::OperationPackage;
        default:
            return SystemFunction::None;
    }
}

bool Unlocked(SystemFunction function) {
    // A missing unlock module counts as locked.
    const auto* unlocks = Game::Instance().GetModule<SystemUnlockModule>();
    return unlocks && unlocks->IsSystemUnlock(function);
}

/// Whether the event runs now and, for the events that are joined, the player has not joined this run yet.
bool RunsUnjoined(T type) {
    Game& game = Game::Instance();
    switch (type) {
        // This event has no joined check here: running is enough. The cases with an IsStart flag
        // also need their data to be present, and a missing module answers false throughout.
        case T::StarProgress: {
            const auto* module = game.GetModule<StarProgressModule>();
            return module && module->GetStarProgressState() == events::kRunning;
        }
        case T::FlowerRank: {
            const auto* module = game.GetModule<FlowerRankModule>();
            return module && module->GetFlowerRankState() == events::kRunning && module->GetFlowerRankData() &&
                   !module->GetFlowerRankData()->IsStart;
        }
        case T::HundredfoldCollection: {
            const auto* module = game.GetModule<HundredfoldCollectionModule>();
            return module && module->GetHundredfoldCollectionState() == events::kRunning &&
                   module->GetHundredfoldCollectionData() && !module->GetHundredfoldCollectionData()->IsStart;
        }
        case T::HundredTreasure: {
            const auto* module = game.GetModule<HundredTreasureModule>();
            return module && module->GetHundredTreasureState() == events::kRunning &&
                   module->GetHundredTreasureData() && !module->GetHundredTreasureData()->IsStart;
        }
        case T::PlayerCompetition: {
            const auto* module = game.GetModule<PlayerCompetitionModule>();
            return module && module->GetPlayerCompetitionState() == events::kRunning &&
                   module->GetPlayerCompetitionData() && !module->GetPlayerCompetitionData()->IsStart;
        }
        case T::EndlessOperation:
        case T::LimitTimeOperation: {
            const auto* module = game.GetModule<OperationPackageModule>();
            return module && module->GetOperationPackageState(type) == OperationPackageModule::kOpen;
        }
        default:
            return false;
    }
}
}  // namespace

void ActivityTimeModule::Init() {
    GameModuleBase::Init();
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [this] { timeRefResh(); });
}

void ActivityTimeModule::Inited() {
    GameModuleBase::Inited();
    activityTimeDic.clear();
    activityDownTimeDic.clear();
    try {
        // A record that cannot be read must not stop start-up: the memory is emptied and then
        // filled with the zeros below.
        activityPopDic = Kvt::Vlt::GetObject<PopMemory>(kPopKey, PopMemory{});
    } catch (const std::exception&) {
        activityPopDic.clear();
    }
    // Zero matches no day of the month, so the first daily gift check is not blocked. For the
    // other keys it equals the run start of an event whose start is unknown, which
    // IsShowActivitiPop then refuses.
    if (activityPopDic.empty())
        for (int key = kDailyGiftKey; key <= kLastPopKey; ++key) activityPopDic[key] = 0;
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("ActivityTimeData", [this](const std::string& text) { SetActivityTimeData(text); });
    if (auto* unlocks = Game::Instance().GetModule<SystemUnlockModule>())
        unlocks->SetEventTimeLeft([this](int type) { return GetActivityDownTime(static_cast<T>(type)); });
}

void ActivityTimeModule::SetActivityTimeData(const std::string& data) {
    if (!road::ReadRecordInto(data, activityTimeData)) return;
    // Every new list is the server's whole table: the day's reload brings the new windows at once. A window that
    // goes on keeps its countdown.
    engine::OrderedMap<T, std::int64_t> countdowns;
    activityTimeDic.clear();
    for (const ActivityTimeItem& item : activityTimeData->ActivityTimeList) {
        activityTimeDic[item.ActivityTimeId] = item;
        auto kept = activityDownTimeDic.find(item.ActivityTimeId);
        // Looked up in the old countdowns, which are replaced only after the loop. A type that is
        // new to the list starts at 0, and one that has left the list is dropped.
        countdowns[item.ActivityTimeId] = kept == activityDownTimeDic.end() ? 0 : kept->second;
    }
    activityDownTimeDic = std::move(countdowns);
    // Run at once so that new windows do not show 0 until the next tick.
    timeRefResh();
}

void ActivityTimeModule::timeRefResh() {
    if (!activityTimeData) return;
    const std::int64_t now = events::Now();
    for (const auto& [type, item] : activityTimeDic) {
        // Worked out from the end time on each tick rather than counted down, so late or missed
        // ticks add no drift: an EndTime of 1000 at time 940 leaves 60.
        const std::int64_t left = item.EndTime - now;
        if (left >= 1) activityDownTimeDic[type] = left;
    }
}

// The pointer leads into activityTimeDic, which the next accepted list clears, so callers should
// not keep it.
const ActivityTimeItem* ActivityTimeModule::GetActivityTime(ActivityTimeType type) const {
    auto found = activityTimeDic.find(type);
    return found == activityTimeDic.end() ? nullptr : &found->second;
}

std::int64_t ActivityTimeModule::GetActivityDownTime(ActivityTimeType type) const {
    auto found = activityDownTimeDic.find(type);
    // -1 means that the type has no entry, while 0 can belong to a listed window whose countdown
    // has not been set yet.
    return found == activityDownTimeDic.end() ? -1 : found->second;
}

void ActivityTimeModule::SavePops() {
    Kvt::Vlt::SetObject(kPopKey, activityPopDic);
}

bool ActivityTimeModule::IsShowActivitiPop(ActivityTimeType type) {
    const int key = static_cast<int>(type);
    if (type == T::DailyGiftPack) {
        // Tested before the day is recorded, so a check made while the gift is locked does not use
        // up that day's pop-up.
        if (!Unlocked(SystemFunction::DailyLogin)) return false;
        const int day = DeviceDayOfMonth();
        auto shown = activityPopDic.find(kDailyGiftKey);
        if (shown != activityPopDic.end() && shown->second == day) return false;
        activityPopDic[kDailyGiftKey] = day;
        SavePops();
        return true;
    }
    // Keeps types outside 1 to 7 away from the memory; the daily gift, under key 0, has been
    // answered above.
    if (key < 1 || key > kLastPopKey) return false;
    std::int64_t runStart = 0;
    // The two offers take their start from the package record, not from the window table. While
    // the function is locked or the record is absent, the start stays 0.
    if (type == T::EndlessOperation || type == T::LimitTimeOperation) {
        const auto* offers = Game::Instance().GetModule<OperationPackageModule>();
        const auto record = offers ? offers->GetOperationPackageData() : nullptr;
        if (Unlocked(SystemFunction::OperationPackage) && record)
            runStart = type == T::EndlessOperation ? record->EndlessOperationPackageItem.StartTime
                                                   : record->LimitTimeOperationPackageItem.StartTime;
    } else if (const ActivityTimeItem* window = GetActivityTime(type)) {
        runStart = window->StartTime;
    }
    auto shown = activityPopDic.find(key);
    // The start time identifies a run. With 0 remembered and a start of 5000, the check passes and
    // 5000 is stored if the event is granted; the next call finds 5000 and refuses, until a run
    // with another start arrives.
    if (shown != activityPopDic.end() && shown->second == runStart) return false;
    if (!RunsUnjoined(type)) return false;
    // The state and the gate come before the write below, so an event refused here can still pop
    // up later in the same run, once it unlocks.
    if (!Unlocked(GateOf(type))) return false;
    // Only a known start is remembered, as 0 identifies no run.
    if (runStart > 0) {
        activityPopDic[key] = runStart;
        SavePops();
    }
    return true;
}

}  // namespace Tandu::Game
