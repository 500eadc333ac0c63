/*
 * Syncs the game's clock with the server, fetches the player's records as texts and passes each
 * text to the module that registered for it. `GetPlayerData` runs the sync, then `ApplyPlayerData`
 * walks the record table and `ConverStringToModuleData` looks up the receiver stored at the same
 * index. Receivers have to be set before a reply is applied, or the text is dropped with a
 * warning. The midnight event repeats the load and announces its end whether it worked or not.
 */
#include "shell/modules/PlayerModule.h"

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/MallModule.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace Tandu::Game {

namespace {
constexpr float kMainRefreshDelaySeconds = 0.5f;

// Falls back to a default-built object when there is no instance, so callers can dereference the
// result unchecked.
std::shared_ptr<GameInfoDef> Settings() {
    auto settings = GameInfoDef::Instance();
    return settings ? settings : std::make_shared<GameInfoDef>();
}
}  // namespace

const std::array<PlayerModule::RecordSlot, PlayerModule::kRecordCount>& PlayerModule::RecordTable() {
    using R = GetPlayerDataResponse;
    // `receivers_` runs parallel to this table: `ItemData` sits at index 7, so its receiver is
    // `receivers_[7]`. Change `kRecordCount` together with the rows; a larger count would leave
    // entries with a null member pointer for `ApplyPlayerData` to dereference.
    static const std::array<RecordSlot, kRecordCount> table = {{
        {"SystemUnlockData", &R::SystemUnlockData},
        {"ActivityTimeData", &R::ActivityTimeData},
        {"CodexData", &R::CodexData},
        {"DailyGiftPackData", &R::DailyGiftPackData},
        {"FlowerRankData", &R::FlowerRankData},
        {"HundredfoldCollectionData", &R::HundredfoldCollectionData},
        {"HundredTreasureData", &R::HundredTreasureData},
        {"ItemData", &R::ItemData},
        {"LevelData", &R::LevelData},
        {"LimitTimeItemUseData", &R::LimitTimeItemUseData},
        {"MallData", &R::MallData},
        {"OperationPackageData", &R::OperationPackageData},
        {"PlayerCompetitionData", &R::PlayerCompetitionData},
        {"RoleData", &R::RoleData},
        {"StarProgressData", &R::StarProgressData},
        {"GooseLevelData", &R::GooseLevelData},
        {"PublicData", &R::PublicData},
    }};
    return table;
}

// A second receiver for the same record replaces the first.
void PlayerModule::SetReceiver(std::string_view recordName, Receiver receiver) {
    const auto& table = RecordTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == recordName) receivers_[i] = std::move(receiver);
}

void PlayerModule::ConverStringToModuleData(std::string_view recordName, const std::string& text) {
    const auto& table = RecordTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name != recordName) continue;
        // Calling an empty `std::function` would throw, so a record without a receiver is logged
        // and the remaining records still get through.
        if (receivers_[i])
            receivers_[i](text);
        else
            engine::LogWarning("{} has no owner in this build yet", recordName);
        return;
    }
}

engine::Promise<> PlayerModule::TimeServerSync() {
    engine::Promise<> done;
    TimeServerSyncRequest request;
    request.SId = Settings()->ServerId;
    ShellServices::RequestData(WebApiProtocol::DORV_TimeServerSync, engine::ToJson(request))
        .Then([done](const std::string& text) {
            const auto reply = engine::FromJson<TimeServerSyncResponse>(text);
            if (reply.Code != 0) return done.Reject("服务器时间同步," + reply.Msg);
            engine::Broadcast::Send<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
                MessageName::ServerTimeRefresh, reply.PresentUTCTime, reply.PresentTime, reply.TodayZeroTime,
                reply.TomorrowZeroTime, reply.WeekZeroTime);
            // `done` resolves without waiting for this main refresh, which follows half a second
            // later.
            Qv::RDCenter::TimerMgr::Instance().Register(kMainRefreshDelaySeconds, Qv::RDCenter::ETimerUnitType::Second,
                                                        1, false, {},
                                                        [] { engine::Broadcast::Send(MessageName::MN_MainRefresh); });
            done.Resolve();
        })
        .Catch([done](std::exception_ptr error) { done.Reject(error); });
    return done;
}

engine::Promise<> PlayerModule::GetPlayerData() {
    engine::Promise<> done;
    // The clock comes first because records are measured against it as they arrive:
    // `RoleModule::SetRoleData` compares the recovery time with the present time at once.
    TimeServerSync()
        .Then([this, done] {
            GetPlayerDataRequest request;
            request.SId = Settings()->ServerId;
            request.ChannelId = Settings()->ChannelID;
            // Returning the inner promise ties it to the outer chain, so a failed request also
            // reaches the `Catch` below and `done` is not left pending.
            return ShellServices::RequestData(WebApiProtocol::DORV_GetPlayerData, engine::ToJson(request))
                .Then([this, done](const std::string& text) {
                    const auto reply = engine::FromJson<GetPlayerDataResponse>(text);
                    if (reply.Code != 0) return done.Reject(text + "获得玩家数据," + reply.Msg);
                    ApplyPlayerData(reply);
                    done.Resolve();
                });
        })
        .Catch([done](std::exception_ptr error) { done.Reject(error); });
    return done;
}

void PlayerModule::ApplyPlayerData(const GetPlayerDataResponse& reply) {
    // Every text goes over, empty ones too: each owner knows what an empty text means for its record.
    for (const RecordSlot& slot : RecordTable())
        ConverStringToModuleData(slot.name, (reply.*slot.member).value_or(std::string()));
}

void PlayerModule::GameChannelChange(int channel) {
    // The configuration switches first, because the modules below reload their rows from it.
    ConfigManager::Instance().ChangeJsonData(channel);
    // The shop and the offers keep rows of their own, taken from the channel's lists.
    if (auto* mall = Game::Instance().GetModule<MallModule>()) mall->ChangeJsonData();
    if (auto* offers = Game::Instance().GetModule<OperationPackageModule>()) offers->ChangeJsonData();
}

void PlayerModule::Inited() {
    GameModuleBase::Inited();
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefresh, [this] {
        // `GetPlayerData` syncs the clock itself, so a successful reload syncs both before and
        // after the records are applied. When the load fails, the second sync is skipped, the
        // error is logged and the finish message still goes out.
        GetPlayerData()
            .Then([this] { return TimeServerSync(); })
            .Catch([](const std::string& message) { engine::LogError("midnight reload: {}", message); })
            .Finally([] { engine::Broadcast::Send(MessageName::ZeroPointTimeRefreshFinish); });
    });
}

}  // namespace Tandu::Game
