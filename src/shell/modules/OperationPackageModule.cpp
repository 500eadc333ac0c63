/*
 * Turns the server's offer record and the channel's offer tables into a state and a countdown per
 * offer kind, and sends the purchases. The record arrives as text through the player module's
 * receiver, and ChangeJsonData must have filled the tables before a package id can be matched to
 * its row. Day changes and server time recompute the states, while the one-second event refreshes
 * the countdowns and closes condition offers that ran out. Both paths broadcast the main refresh
 * only when a state changed. Purchases leave as a payment or as a direct request, and the lobby's
 * push about one is applied in the nested handler.
 */
#include "shell/modules/OperationPackageModule.h"

#include <array>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/PurchaseRoad.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/ShopMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace Tandu::Game {

namespace {
using T = ActivityTimeType;
// Both kind arrays are walked with an unchecked *StateOf(kind), so a kind added to either needs
// its own case in StateOf first, or a null pointer is dereferenced.
constexpr std::array<T, 3> kConditionKinds = {T::ConditionPower, T::ConditionLevelItem, T::ConditionGooseLevelItem};
constexpr std::array<T, 5> kOfferKinds = {T::EndlessOperation, T::LimitTimeOperation, T::ConditionPower,
                                          T::ConditionLevelItem, T::ConditionGooseLevelItem};
constexpr std::string_view kMainRefresh = MessageName::MN_MainRefresh;
// Sent together for every pushed purchase of this role, since the push handler does not tell the
// offer kinds apart.
constexpr std::string_view kReturnEvents[] = {MessageName::MN_ConditionGiftPackBuy_Return,
                                              MessageName::MN_LimitTimeGiftPackBuy_Return,
                                              MessageName::MN_EndlessGiftPackBuy_Return};

// Without a TimeModule the time is 0, so an endless or limited-time offer with positive times
// reads as not yet started.
std::int64_t Now() {
    const auto* time = Game::Instance().GetModule<TimeModule>();
    return time ? time->PresentTime : 0;
}

/// The text a refused offer purchase goes by, by the reply's code.
std::string OfferError(std::int32_t code) {
    // These texts go only to the log, from the push handler; the player's toast carries the common
    // text. Code 0 is success and is filtered out before the call.
    switch (code) {
        case 3:
            return ServerError::BuyOperationPackageError_3;
        case 4:
            return ServerError::BuyOperationPackageError_4;
        case 5:
            return ServerError::BuyOperationPackageError_5;
        case 6:
            return ServerError::BuyOperationPackageError_6;
        default:
            return ServerError::Common_Error_1;
    }
}

// The endless and limited-time items are held by value in the record, so there is no null to test:
// one whose id and both times are all 0 counts as absent, and a single non-zero value makes it
// present.
bool Present(const BaseOperationPackageItem& item) {
    return item.OperationPackageId != 0 || item.StartTime != 0 || item.EndTime != 0;
}

/// The state of the endless or limited-time offer: closed without both times, ended from its end, open after its
/// start.
int TimedState(const BaseOperationPackageItem& item, std::int64_t now) {
    // Must come before the end test: an EndTime of 0 would otherwise make any current time count
    // as ended.
    if (item.StartTime == 0 || item.EndTime == 0) return OperationPackageModule::kClosed;
    if (now >= item.EndTime) return OperationPackageModule::kEnded;
    // The start is exclusive and the end inclusive. With start 100 and end 200, time 100 is still
    // closed, 101 to 199 are open and 200 is ended.
    if (now > item.StartTime) return OperationPackageModule::kOpen;
    return OperationPackageModule::kClosed;
}
}  // namespace

void OperationPackageModule::Inited() {
    GameModuleBase::Inited();
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [this] { secondTimeRefResh(); });
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefresh, [this] { setOperationPackageState(); });
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish, [this] { setOperationPackageState(); });
    // A level result hands out the offers before the unlocks; once the offers' function opens they open with it,
    // not at the next day's change. A recompute that changes nothing broadcasts nothing, so this ends.
    subscriptions_.Listen<>(std::string(kMainRefresh), [this] {
        // setOperationPackageState sends this same event, so recomputing on each one could loop.
        // The flag is stored before that send, so the echo finds both sides equal. While no record
        // has arrived the recompute returns at once and the flag stays as it was.
        if (OffersUnlocked() != offersWereUnlocked_) setOperationPackageState();
    });
    // The five values are ignored because Now() reads the time from TimeModule.
    subscriptions_.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        MessageName::ServerTimeRefresh,
        [this](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { setOperationPackageState(); });
    activityDownTimeDic.clear();
    // The zeros make GetActivityDownTime return 0 for the five offer kinds until the first
    // countdown is written; -1 stays reserved for kinds that have no entry.
    for (T kind : kOfferKinds) activityDownTimeDic[kind] = 0;
    // Loaded before the receiver is set, so that a record delivered through it can be joined with
    // its rows.
    ChangeJsonData();
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("OperationPackageData", [this](const std::string& text) { SetOperationPackageData(text); });
    // A push without a body is handed on as the text "null", so the handler's text overload gets a
    // string in either case.
    LobbyWSCnt::Inst().SetHandler(
        ContractType::BuyOperationPackagePurchased2Lobby,
        [this](const std::optional<std::string>& body) { purchased_.ProcessMessage(body.value_or("null")); });
}

// Rebuilds everything and can be run again. The containers filled by push_back or by id are
// cleared first, since a second run would append duplicates or keep dropped ids; the two row lists
// are replaced by assignment.
void OperationPackageModule::ChangeJsonData() {
    conditionDic.clear();
    conditionJsonDic.clear();
    conditionItemDataDic.clear();
    endlessItemDataList.clear();
    timeLimitedItemDataList.clear();
    ConfigManager& config = ConfigManager::Instance();
    for (const auto& row :
         config.Channel_ConditionList.value_or(std::vector<std::shared_ptr<Conf::Shop_condition>>{})) {
        if (!row) continue;
        // Rows of one Type gather here in table order. Should two rows share an ID, both stay in
        // this list, while the two maps by ID keep the later one.
        conditionDic[row->Type].push_back(row);
        conditionJsonDic[row->ID] = row;
        conditionItemDataDic[row->ID] = purchase::RewardList(row->Content);
    }
    endlessList = config.Channel_Shop_Endless.value_or(std::vector<std::shared_ptr<Conf::Shop_endless>>{});
    // Rewards are stored at the same index as their row. A null row therefore still gets an empty
    // list; skipping it would shift the rewards of all rows after it.
    for (const auto& row : endlessList)
        endlessItemDataList.push_back(row ? purchase::RewardList(row->Content) : ItemList{});
    timeLimitedList =
        config.Channel_Shop_Time_Limited.value_or(std::vector<std::shared_ptr<Conf::Shop_time_limited>>{});
    // Same index pairing as for the endless rows; GetLimitTimeOperationActivityItemList finds the
    // row and returns the rewards by that index.
    for (const auto& row : timeLimitedList)
        timeLimitedItemDataList.push_back(row ? purchase::RewardList(row->Content) : ItemList{});
}

void OperationPackageModule::SetOperationPackageData(const std::string& text) {
    // Text that cannot be read leaves the states untouched and sends no refresh.
    if (!road::ReadRecordInto(text, operationPackageData)) return;
    setOperationPackageState();
}

// Returns a pointer into the module's own state fields, so callers read and write a state by its
// kind; null for any kind that is not an offer.
int* OperationPackageModule::StateOf(ActivityTimeType type) {
    switch (type) {
        case T::EndlessOperation:
            return &endlessOperationState;
        case T::LimitTimeOperation:
            return &limitTimeOperationState;
        case T::ConditionPower:
            return &conditionPowerOperationState;
        case T::ConditionLevelItem:
            return &conditionLevelItemOperationState;
        case T::ConditionGooseLevelItem:
            return &conditionGooseLevelItemOperationState;
        default:
            return nullptr;
    }
}

int OperationPackageModule::GetOperationPackageState(ActivityTimeType type) const {
    // The cast only lets the const getter share StateOf; nothing is written through the pointer.
    int* state = const_cast<OperationPackageModule*>(this)->StateOf(type);
    return state ? *state : kClosed;
}

std::int64_t OperationPackageModule::GetActivityDownTime(ActivityTimeType type) const {
    auto found = activityDownTimeDic.find(type);
    return found == activityDownTimeDic.end() ? -1 : found->second;
}

bool OperationPackageModule::OffersUnlocked() const {
    // A missing unlock module counts as locked.
    const auto* unlocks = Game::Instance().GetModule<SystemUnlockModule>();
    return unlocks && unlocks->IsSystemUnlock(SystemFunction::OperationPackage);
}

void OperationPackageModule::setOperationPackageState() {
    if (!operationPackageData) return;
    // The states are compared as a whole before and after, so the passing reset to closed below
    // does not cause a broadcast by itself.
    const std::array<int, 5> before = {endlessOperationState, limitTimeOperationState, conditionPowerOperationState,
                                       conditionLevelItemOperationState, conditionGooseLevelItemOperationState};
    const std::int64_t now = Now();
    const OperationPackageData& data = *operationPackageData;
    // Stored before the broadcast at the end, because the main refresh listener compares against
    // it.
    offersWereUnlocked_ = OffersUnlocked();
    if (offersWereUnlocked_ && Present(data.EndlessOperationPackageItem) &&
        Present(data.LimitTimeOperationPackageItem)) {
        // Clears all five kinds, so a condition offer that has left the record does not stay open.
        // The condition kinds still running are opened again by the loop below.
        for (T kind : kOfferKinds) *StateOf(kind) = kClosed;
        endlessOperationState = TimedState(data.EndlessOperationPackageItem, now);
        limitTimeOperationState = TimedState(data.LimitTimeOperationPackageItem, now);
    }
    for (T kind : kConditionKinds) {
        auto offer = data.ConditionOperationPackageDic.find(kind);
        // With an end of 200 the offer is open at 199 and no longer opened at 200, which is the
        // moment secondTimeRefResh closes it.
        if (offer != data.ConditionOperationPackageDic.end() && offer->second.EndTime - now >= 1)
            *StateOf(kind) = kOpen;
    }
    const std::array<int, 5> after = {endlessOperationState, limitTimeOperationState, conditionPowerOperationState,
                                      conditionLevelItemOperationState, conditionGooseLevelItemOperationState};
    if (before != after) engine::Broadcast::Send(std::string(kMainRefresh));
}

void OperationPackageModule::secondTimeRefResh() {
    if (!operationPackageData) return;
    const std::int64_t now = Now();
    const OperationPackageData& data = *operationPackageData;
    if (Present(data.EndlessOperationPackageItem) && Present(data.LimitTimeOperationPackageItem) && OffersUnlocked()) {
        // These two countdowns are plain differences and turn negative past the end. The matching
        // states are not changed here but in setOperationPackageState.
        activityDownTimeDic[T::EndlessOperation] = data.EndlessOperationPackageItem.EndTime - now;
        activityDownTimeDic[T::LimitTimeOperation] = data.LimitTimeOperationPackageItem.EndTime - now;
    }
    bool closed = false;
    for (T kind : kConditionKinds) {
        auto offer = data.ConditionOperationPackageDic.find(kind);
        if (offer == data.ConditionOperationPackageDic.end()) continue;
        // Written only up to the end, where it reaches 0, so a condition countdown does not turn
        // negative.
        if (offer->second.EndTime >= now) activityDownTimeDic[kind] = offer->second.EndTime - now;
        // An offer whose end has passed closes, even when the clock jumped over its last second.
        if (offer->second.EndTime <= now && *StateOf(kind) != kClosed) {
            *StateOf(kind) = kClosed;
            closed = true;
        }
    }
    // Sent once after the loop, however many offers closed in this second. The test for an already
    // closed state keeps later seconds from sending it again.
    if (closed) engine::Broadcast::Send(std::string(kMainRefresh));
}

std::tuple<bool, std::shared_ptr<Conf::Shop_endless>, ItemList> OperationPackageModule::GetEndlessListOperationData(
    int index) const {
    // An index outside the list gives "not current" with no row and no rewards, so callers must
    // check the row before using it.
    if (index < 0 || static_cast<std::size_t>(index) >= endlessList.size()) return {true, nullptr, {}};
    const auto& row = endlessList[static_cast<std::size_t>(index)];
    // Without a record the current id is 0. With rows 11, 12 and 13 and current id 12, index 1
    // gives false and the other two give true.
    const int current = operationPackageData ? operationPackageData->EndlessOperationPackageItem.OperationPackageId : 0;
    return {!row || row->ID != current, row, endlessItemDataList[static_cast<std::size_t>(index)]};
}

std::optional<ItemList> OperationPackageModule::GetLimitTimeOperationActivityItemList() const {
    if (!operationPackageData) return std::nullopt;
    // Nullopt means no record or no matching row; a matching row without rewards gives an empty
    // list instead.
    for (std::size_t i = 0; i < timeLimitedList.size(); ++i) {
        if (timeLimitedList[i] &&
            timeLimitedList[i]->ID == operationPackageData->LimitTimeOperationPackageItem.OperationPackageId)
            return timeLimitedItemDataList[i];
    }
    return std::nullopt;
}

std::shared_ptr<Conf::Shop_time_limited> OperationPackageModule::GetLimitTimeOperationJsonInfo() const {
    if (!operationPackageData) return nullptr;
    for (const auto& row : timeLimitedList)
        if (row && row->ID == operationPackageData->LimitTimeOperationPackageItem.OperationPackageId) return row;
    return nullptr;
}

std::optional<ItemList> OperationPackageModule::GetConditionOperationPackageItemList(ActivityTimeType type) const {
    if (!operationPackageData) return std::nullopt;
    // Two lookups: the kind gives the server's offer, and the offer's package id gives the rewards
    // prepared by ChangeJsonData. A miss in either gives nullopt.
    auto offer = operationPackageData->ConditionOperationPackageDic.find(type);
    if (offer == operationPackageData->ConditionOperationPackageDic.end()) return std::nullopt;
    auto rewards = conditionItemDataDic.find(offer->second.OperationPackageId);
    if (rewards == conditionItemDataDic.end()) return std::nullopt;
    return rewards->second;
}

std::shared_ptr<Conf::Shop_condition> OperationPackageModule::GetConditionOperationPackageJsonInfo(
    ActivityTimeType type) const {
    if (!operationPackageData) return nullptr;
    auto offer = operationPackageData->ConditionOperationPackageDic.find(type);
    if (offer == operationPackageData->ConditionOperationPackageDic.end()) return nullptr;
    auto row = conditionJsonDic.find(offer->second.OperationPackageId);
    return row == conditionJsonDic.end() ? nullptr : row->second;
}

// Finds the store product in the local tables first, then branches on the price. The product must
// exist even for a free offer, or the purchase is refused before anything is sent.
engine::Promise<> OperationPackageModule::BuyOperationPackage(int operationPackageId,
                                                              ActivityTimeType operationPackageType, float price) {
    std::optional<int> goodId;
    // With no record an empty one stands in, so a condition offer finds no match and ends in the
    // refusal below.
    const OperationPackageData record = operationPackageData ? *operationPackageData : OperationPackageData{};
    switch (operationPackageType) {
        case T::ConditionPower:
        case T::ConditionLevelItem:
        case T::ConditionGooseLevelItem:
            for (const auto& [kind, offer] : record.ConditionOperationPackageDic) {
                // Both the kind and the package id must match, so an id that the record does not
                // currently offer for this kind yields no product.
                if (offer.GiftPackgeType != operationPackageType || offer.OperationPackageId != operationPackageId)
                    continue;
                auto row = conditionJsonDic.find(operationPackageId);
                if (row != conditionJsonDic.end()) goodId = row->second->GoogleMallid;
            }
            break;
        // The product comes from the row of the record's current package; operationPackageId is
        // only passed on with the purchase.
        case T::EndlessOperation:
            for (const auto& row : endlessList)
                if (row && row->ID == record.EndlessOperationPackageItem.OperationPackageId) {
                    goodId = row->GoogleMallid;
                    break;
                }
            break;
        case T::LimitTimeOperation:
            for (const auto& row : timeLimitedList)
                if (row && row->ID == record.LimitTimeOperationPackageItem.OperationPackageId) {
                    goodId = row->GoogleMallid;
                    break;
                }
            break;
        default:
            return road::Refuse(ServerError::BuyOperationPackageError_3);
    }
    if (!goodId) return road::Refuse(ServerError::BuyOperationPackageError_6);
    // Any price other than 0 goes through the payment flow; exactly 0 skips it and asks the
    // business server directly.
    if (price != 0)
        return PayPiple(operationPackageId, static_cast<int>(operationPackageType), *goodId, engine::Promise<>(),
                        price);
    BuyOperationPackageRequest request;
    request.ChannelId = ChannelIdOfSettings();
    request.OperationPackageId = operationPackageId;
    request.OperationPackageType = static_cast<std::int32_t>(operationPackageType);
    return road::Send<BuyOperationPackageResponse>(
        WebApiProtocol::DORV_BuyOperationPackage, request,
        [](const BuyOperationPackageResponse& reply) { purchase::ApplyOfferReply(reply); });
}

engine::Promise<> OperationPackageModule::PayPiple(int MallId, int BuyType, int GoodId, engine::Promise<> promise,
                                                   float price) {
    // The order of the ids is turned round here: this method takes MallId first, the purchase
    // function GoodId first. Both are int, so the compiler would not notice a swap.
    return purchase::PayPiple(GoodId, BuyType, MallId, std::move(promise), price, purchase::BuyFrom::Activity);
}

void OperationPackageModule::BuyOperationPackagePurchased2ResultCMD::ProcessMessage(
    const BuyOperationPackagePurchasedLobbyDto& body) {
    // A push for another role is dropped whole: no records, no toast and no return events.
    if (!purchase::IsForThisRole(body.RoleID)) return;
    const auto reply = ReadReply<BuyOperationPackageResponse>(body.ResponseData.value_or(std::string()));
    if (reply.Code != 0) {
        // The player gets the general text, while the log gets the one chosen by the code.
        road::Toast(ServerError::Common_Error_1);
        engine::LogError("{}", OfferError(reply.Code));
    } else {
        purchase::ApplyOfferReply(reply);
    }
    // Sent after the reply has been applied, on failure too, with true only for code 0, so
    // listeners waiting for the purchase hear of either outcome.
    for (std::string_view event : kReturnEvents) engine::Broadcast::Send(std::string(event), reply.Code == 0);
}

}  // namespace Tandu::Game
