/*
 * Takes a paid purchase from an order on the pay server to the platform's payment call, and
 * supplies the helpers that purchase code shares. `PayPiple` places the order through
 * `OrderOnPayServer`, builds the payment from the reply and settles the caller's promise from the
 * platform's callback. Delivery is separate: `IsForThisRole` filters pushes by role, and
 * `ApplyOfferReply` spreads a gift pack's records over the modules that own them.
 */
#include "shell/modules/PurchaseRoad.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/RoleModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/PayApiCnt.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "shell/sdk/Analytics.h"
#include "shell/sdk/AndMgr.h"

namespace Tandu::Game::purchase {

namespace {
// The platform payment is told the same amounts for every purchase; the order carries the real price.
constexpr int kPlatformPrice = 10;
constexpr int kPlatformRatio = 10;
constexpr int kPlatformCoins = 1000;
// Goes to the pay server as the order's `Pay_Type`, whereas `kPayPlatform` goes to the platform
// call.
constexpr int kPlatformPayment = 5;
constexpr int kPayPlatform = 4;

// Returns a copy, so a payment in progress keeps the values it started with.
GameInfoDef Settings() {
    const auto info = GameInfoDef::Instance();
    return info ? *info : GameInfoDef{};
}
}  // namespace

ItemList RewardList(const Conf::IntTable& content) {
    ItemList list;
    for (const auto& pair : content.value_or(std::vector<std::vector<int>>{})) {
        // A row needs both an id and a count; shorter ones are skipped. `{{5, 2}, {7}}` gives one
        // entry, two of item 5. An absent table gives an empty list.
        if (pair.size() < 2) continue;
        list.push_back(std::make_shared<ItemData>(ItemData{.ItemCount = pair[1], .ItemId = pair[0]}));
    }
    return list;
}

double PriceOf(const Conf::Decimal& price) {
    // The result is the nearest double to the decimal's text, good for comparing with zero or
    // reporting but not for exact sums.
    return std::strtod(price.ToText().c_str(), nullptr);
}

engine::Promise<KzrPayCreatederResponse> OrderOnPayServer(int goodId, const GameInfoDef& settings) {
    KzrPayCreatederRequest order;
    order.GoodsID = goodId;
    order.GameId = settings.GameId;
    order.ServerId = settings.ServerId;
    order.RoleId = MemberApiCnt::Inst().GetRoleId();
    order.ChannelID = settings.ChannelID;
    order.Pay_Type = kPlatformPayment;
    return PayApiCnt::Inst().RequestData(WebApiProtocol::DORV_GetKzrPAYOrder, order).Then([](const std::string& text) {
        auto reply = ReadReply<KzrPayCreatederResponse>(text);
        // Throwing inside `Then` rejects the returned promise, so callers see a refused order the
        // same way as a failed request.
        if (reply.Code != 0) throw std::runtime_error(reply.Msg);
        return reply;
    });
}

engine::Promise<> PayPiple(int goodId, int buyType, int mallId, engine::Promise<> done, float price, BuyFrom from) {
    // Read once and captured below, so the order and the platform call name the same server and
    // channel.
    const GameInfoDef settings = Settings();
    OrderOnPayServer(goodId, settings)
        .Then([done, goodId, buyType, mallId, price, from, settings](const KzrPayCreatederResponse& reply) {
            PayParams params;
            params.productId = std::to_string(goodId);
            params.productName = reply.GoodName.value_or(std::string());
            params.productDesc = params.productName;
            params.price = kPlatformPrice;
            params.ratio = kPlatformRatio;
            params.buyNum = 1;
            params.coinNum = kPlatformCoins;
            params.serverId = std::to_string(settings.ServerId);
            params.serverName = fmt::format("区服_{}", settings.ServerId);
            params.roleId = MemberApiCnt::Inst().GetRoleId();
            params.roleName = MemberApiCnt::Inst().GetRoleName();
            params.roleLevel = 1;
            params.orderID = reply.OrderID.value_or(std::string());
            params.vip = "1";
            // With mall id 12, buy type 1 and channel 3 this reads
            // `MallId=12&BuyType=1&Channel=3`.
            params.extension = fmt::format("MallId={}&BuyType={}&Channel={}", mallId, buyType, settings.ChannelID);
            params.payType = 0;
            params.payPlatform = kPayPlatform;
            // The callback runs outside the promise chain, so it has to settle `done` itself on
            // both outcomes.
            AndMgr::Instance().CallPay(
                params, [done, mallId, price, from](std::int64_t reqId, std::int64_t code, const std::string& result) {
                    engine::LogWarning("CallPay callback: {}:{} ,result = {}", reqId, code, result);
                    if (code == 0) {
                        done.Resolve();
                        return;
                    }
                    // The `price` argument is used here alone; it never reaches the platform. An
                    // order refused earlier goes straight to the `Catch` below and is not
                    // reported.
                    Analytics::Inst().Report_buy_failed(mallId, std::to_string(mallId), price, static_cast<int>(code),
                                                        from == BuyFrom::Shop);
                    done.Reject(result);
                });
        })
        .Catch([done](std::exception_ptr error) { done.Reject(std::move(error)); });
    return done;
}

// Records go to their owners before the reward show is queued. Absent texts for the role, buffs
// and show are passed on as empty strings, and a module that is not there is skipped.
void ApplyOfferReply(const BuyOperationPackageResponse& reply) {
    road::HandOut("OperationPackageData", reply.OperationPackageData);
    road::RefreshItems(reply.ItemData);
    if (auto* role = Game::Instance().GetModule<RoleModule>()) role->SetRoleData(reply.RoleData.value_or(""));
    road::HandOutCodex(reply.CodexData, reply.ShowCardData.value_or(std::string()), 1);
    if (auto* buffs = Game::Instance().GetModule<LimitTimeItemUseModule>())
        buffs->SetLimitTimeItemUseData(reply.LimitTimeitemUseData.value_or(std::string()));
    if (ItemModule* items = road::Items())
        items->SetReturnMainShowData(reply.ShowItemData.value_or(std::string()),
                                     reply.ShowChestItem.value_or(std::string()),
                                     reply.ShowCardData.value_or(std::string()));
}

bool IsForThisRole(std::int64_t roleId) {
    const std::string& mine = MemberApiCnt::Inst().GetRoleId();
    // The signed-in id is text, so the number is converted for the comparison. With no role signed
    // in, every push is turned down.
    if (!mine.empty() && std::to_string(roleId) == mine) return true;
    engine::LogWarning("a purchase push for role {} reached role {}", roleId, mine);
    return false;
}

}  // namespace Tandu::Game::purchase
