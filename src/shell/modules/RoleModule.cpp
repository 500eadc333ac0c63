/*
 * Keeps the player's role record and runs the operations on it: buying and changing avatars,
 * renaming, deleting the account and recovering power. Most operations check the local record
 * first and refuse without a request when the answer is already known. Replies that carry a new
 * record go through `SetRoleData`, which also restarts the recovery countdown. `timeRefResh` runs
 * that countdown on the second tick and sends the recovery when it is due, with `isSend` holding
 * back repeats until a reply or a clock sync clears it.
 */
#include "shell/modules/RoleModule.h"
#include "shell/modules/ModuleRoad.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/RoleMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Game {

namespace {
// Keys for `Localise`. Despite their names, both also serve refusals in `ChangeAvatarInfo`.
constexpr std::string_view kRenameSameTip = "Change_name_tips_3";
constexpr std::string_view kRenameLimitTip = "Change_name_tips_4";
constexpr std::string_view kAvatarRefresh = MessageName::MN_RoleAvatarInfo_Refresh;

/// A local refusal before anything is sent: the optional toast, shown as the business road shows its own, then a
/// rejected promise with the text.
engine::Promise<> Refuse(std::string_view error, std::optional<std::string_view> toast = std::nullopt) {
    if (toast) NetHooks::ShowToast(NetHooks::Localise(std::string(*toast)), BusinessOperation::kToastSeconds);
    return engine::Promise<>::Rejected(std::string(error));
}

/// Runs a role operation on the business road, with its row of the operation table.
template <class Response, class Request, class Apply>
engine::Promise<> Send(std::int32_t protocol, const Request& request, Apply apply) {
    return MemberApiCnt::Inst().RequestData<Response>(BusinessOperation::Of(protocol), request, std::move(apply));
}

bool Holds(const std::vector<std::int32_t>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void RefreshItems(const std::optional<std::string>& text) {
    if (auto* items = Game::Instance().GetModule<ItemModule>()) items->RefreshItemData(text.value_or(std::string()));
}
}  // namespace

void RoleModule::Inited() {
    GameModuleBase::Inited();
    ConfigManager& config = ConfigManager::Instance();
    changeNickNameMaxCount = config.ChangeNickNameMaxCount;
    // A table that fails to load becomes an empty list, and `BuyAvatarInfo` then finds no price
    // and refuses every purchase of that kind.
    vataras = config.vataraLoader.GetAllItems().value_or(decltype(vataras){});
    frames = config.frameLoader.GetAllItems().value_or(decltype(frames){});
    goldId = config.GoldId;
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [this] { timeRefResh(); });
    // A clock sync lifts the hold on recovery requests; `timeRefResh` relies on this after a
    // failed one.
    subscriptions_.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        MessageName::ServerTimeRefresh,
        [this](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { isSend = false; });
    subscriptions_.Listen<>(MessageName::MN_Show_PowerBuyPanel,
                            [] { Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow("PowerBuyPanel"); });
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("RoleData", [this](const std::string& text) { SetRoleData(text); });
}

void RoleModule::SetRoleData(const std::string& text) {
    if (!road::ReadRecordInto(text, roleData)) return;
    // Checks the new record at once, so a recovery already due does not wait for the next tick.
    timeRefResh();
}

RoleData& RoleModule::Role() {
    // Creates a blank record when none has arrived, so the checks below work on empty ownership
    // lists instead of a null pointer. Callers use the reference only before sending; reply
    // handlers go through `SetRoleData` instead.
    if (!roleData) roleData = std::make_shared<RoleData>();
    return *roleData;
}

std::array<std::int32_t, 2> RoleModule::GetRoleAvatarInfo() const {
    if (!roleData) return {0, 0};
    return {roleData->CurAvatar, roleData->CurAvatarBox};
}

std::int64_t RoleModule::PresentTime() const {
    const auto* time = Game::Instance().GetModule<TimeModule>();
    // Without a time module the present is 0, so any positive recovery time still lies ahead and
    // no recovery is sent.
    return time ? time->PresentTime : 0;
}

engine::Promise<> RoleModule::BuyAvatarInfo(int buyType, int avatarId) {
    // Avatars and frames have separate id lists, so the ownership check depends on the buy type.
    const RoleData& role = Role();
    if ((buyType == kFrame && Holds(role.AllAvatarBoxs, avatarId)) ||
        (buyType == kAvatar && Holds(role.AllAvatar, avatarId)))
        return Refuse(ServerError::BuyAvatarInfo_Error_3);
    // Stays empty when no row has the id, which keeps an unknown item apart from one priced 0. If
    // rows share an id, the last one counts.
    std::optional<int> price;
    if (buyType == kAvatar) {
        for (const auto& row : vataras)
            if (row && row->ID == avatarId) price = row->VataraPrice;
    } else {
        for (const auto& row : frames)
            if (row && row->ID == avatarId) price = row->FramePrice;
    }
    constexpr int kNotForSale = -1;
    if (!price || *price == kNotForSale) return Refuse(ServerError::BuyAvatarInfo_Error_4);
    const auto* items = Game::Instance().GetModule<ItemModule>();
    // The cost is passed as a negative change: a price of 300 asks about -300 of the gold item.
    // Nothing is deducted here; the new amount comes with the reply's item record.
    if (!items || !items->CheckItemData({ItemData{-*price, goldId}}))
        return Refuse(ServerError::InsufficientGoldTip, ServerError::InsufficientGoldTip);
    BuyAvatarInfoRequest request;
    request.BuyType = buyType;
    request.BuyAvatarId = avatarId;
    return Send<BuyAvatarInfoResponse>(WebApiProtocol::DORV_BuyAvatarInfo, request,
                                       [this](const BuyAvatarInfoResponse& reply) {
                                           // Role and items are updated before the broadcast, so
                                           // its listeners read the new state.
                                           SetRoleData(reply.RoleData.value_or(std::string()));
                                           RefreshItems(reply.ItemData);
                                           engine::Broadcast::Send(std::string(kAvatarRefresh));
                                       });
}

engine::Promise<> RoleModule::ChangeAvatarInfo(int avatarId, int avatarBoxId) {
    const RoleData& role = Role();
    // Only an unchanged pair is refused. Wearing avatar 3 with frame 1, a request for avatar 3
    // with frame 2 goes on to the ownership checks, and both ids are sent.
    if (role.CurAvatar == avatarId && role.CurAvatarBox == avatarBoxId)
        return Refuse(ServerError::ChangeAvatarInfo_Error_3, kRenameSameTip);
    if (!Holds(role.AllAvatar, avatarId)) return Refuse(ServerError::ChangeAvatarInfo_Error_4, kRenameLimitTip);
    if (!Holds(role.AllAvatarBoxs, avatarBoxId))
        return Refuse(ServerError::ChangeAvatarInfo_Error_5, ServerError::Common_Error_1);
    ChangeAvatarInfoRequest request;
    request.AvatarId = avatarId;
    request.AvatarBoxId = avatarBoxId;
    return Send<ChangeAvatarInfoResponse>(WebApiProtocol::DORV_ChangeAvatarInfo, request,
                                          [this](const ChangeAvatarInfoResponse& reply) {
                                              SetRoleData(reply.RoleData.value_or(std::string()));
                                              engine::Broadcast::Send(std::string(kAvatarRefresh));
                                          });
}

engine::Promise<> RoleModule::ChangeNickName(const std::string& newNickName) {
    const RoleData& role = Role();
    // A role without a name yet matches nothing, so its first name passes this check.
    if (role.NickName && *role.NickName == newNickName)
        return Refuse(ServerError::ChangeNickName_Error_3, kRenameSameTip);
    // The count comes from the server's record and is not raised here. With a maximum of 3, a
    // count of 2 may still rename and a count of 3 is refused.
    if (role.ChangeNickNameCount >= changeNickNameMaxCount)
        return Refuse(ServerError::ChangeNickName_Error_4, kRenameLimitTip);
    // The name is stored inside the role's record text; a separator in it would split the record for good.
    if (newNickName.find_first_of(kNickNameForbidden) != std::string::npos)
        return Refuse(kNickNameForbiddenError, ServerError::Common_Error_1);
    ChangeNickNameRequest request;
    request.NickName = newNickName;
    return Send<ChangeNickNameResponse>(WebApiProtocol::DORV_ChangeNickName, request,
                                        [this](const ChangeNickNameResponse& reply) {
                                            SetRoleData(reply.RoleData.value_or(std::string()));
                                            engine::Broadcast::Send(std::string(kAvatarRefresh));
                                        });
}

engine::Promise<> RoleModule::DeleteRole() {
    DeleteAccoutRequest request;
    // The uid hook may be unset, in which case 0 is sent. The reply handler does nothing, so the
    // local role record stays as it was.
    request.Uid = ShellServices::Get().uid ? ShellServices::Get().uid() : 0;
    const auto settings = GameInfoDef::Instance();
    request.Gid = settings ? settings->GameId : GameInfoDef{}.GameId;
    return Send<DeleteAccoutResponse>(WebApiProtocol::DORV_DelAccount, request, [](const DeleteAccoutResponse&) {});
}

engine::Promise<> RoleModule::PowerRecover() {
    const RoleData& role = Role();
    if (role.PowerRecoverTime == 0) return Refuse(ServerError::PowerRecover_Error_3);
    // The exact moment counts as due: for a recovery time of 1000, 999 is refused and 1000 goes
    // through. `timeRefResh` uses the same boundary, so the two have to change together.
    if (PresentTime() < role.PowerRecoverTime) return Refuse(ServerError::PowerRecover_Error_4);
    return Send<PowerRecoverResponse>(WebApiProtocol::DORV_PowerRecover, PowerRecoverRequest{},
                                      [this](const PowerRecoverResponse& reply) {
                                          SetRoleData(reply.RoleData.value_or(std::string()));
                                          RefreshItems(reply.ItemData);
                                          // Cleared last on purpose. When `timeRefResh` started
                                          // the request, its nested run inside `SetRoleData` still
                                          // finds the flag set, so a further recovery already due
                                          // waits for a later tick instead of being sent from
                                          // within this handler.
                                          isSend = false;
                                      });
}

void RoleModule::timeRefResh() {
    if (!roleData || roleData->PowerRecoverTime < 1) return;
    // With a recovery time of 1000 and a present of 990 this leaves 10 and returns; at 1003 it
    // gives -3, which is set to 0 below before the request goes out.
    powerRecoverDownTime = roleData->PowerRecoverTime - PresentTime();
    if (powerRecoverDownTime > 0 || isSend) return;
    powerRecoverDownTime = 0;
    // Set before the call, so ticks that arrive while the request is under way do not send
    // another.
    isSend = true;
    PowerRecover()
        .Then([] { engine::Broadcast::Send(MessageName::MN_RefreshPower); })
        .Catch([](const std::string& message) {
            engine::LogWarning("体力恢复: {}", message);
            // A failure leaves `isSend` set, so the next tick does not simply retry. The sync
            // corrects the clock that decided the recovery was due, and its `ServerTimeRefresh`
            // then clears the flag.
            if (auto* player = Game::Instance().GetModule<PlayerModule>()) player->TimeServerSync();
        });
}

}  // namespace Tandu::Game
