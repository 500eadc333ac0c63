/*
 * Builds the shop's catalogues from the channel's rows and hides the gift packs whose purchase
 * limit is reached. Purchase counts come in through SetMallData, from the player's record, a
 * direct reply or a lobby push, and each call filters the packs again. A paid purchase leaves
 * through the shared purchase road, and the lobby push later brings its records, which are handed
 * to their owners before the result is broadcast. The direct road gets the same kind of reply from
 * the business server at once. Two smaller modules place a payment order and an advert order on
 * the pay server.
 */
#include "shell/modules/MallModule.h"

#include <fmt/format.h>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/PurchaseRoad.h"
#include "shell/modules/RoleModule.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/PayApiCnt.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/ShopMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "shell/sdk/AndMgr.h"

namespace Tandu::Game {

namespace {
constexpr std::string_view kBuyReturn = MessageName::MN_MalllBuy_Return;
// A row whose Times holds this value is never hidden, however often it was bought.
constexpr int kUnlimited = -1;
}  // namespace

void MallModule::Inited() {
    GameModuleBase::Inited();
    // Runs before the first record arrives. While mallData is null only the full catalogues are
    // filled, and the list of packs for sale waits for SetMallData.
    ChangeJsonData();
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("MallData", [this](const std::string& text) { SetMallData(text); });
    // An absent body goes on as the text "null", so the text overload of the handler has a string
    // to read in either case.
    LobbyWSCnt::Inst().SetHandler(ContractType::MallPurchased2Lobby, [this](const std::optional<std::string>& body) {
        purchased_.ProcessMessage(body.value_or("null"));
    });
}

void MallModule::ChangeJsonData() {
    mallGiftPackageJsonDic.clear();
    mallGiftPackageItemDatasDic.clear();
    mallGoldItemJsonDic.clear();
    mallGoldItemDatasDic.clear();
    for (const auto& row :
         ConfigManager::Instance().Channel_Shop_Cashes.value_or(std::vector<std::shared_ptr<Conf::Shop_cash>>{})) {
        if (!row) continue;
        // The row and its rewards go in under the same MallId, and setMallJsonData counts on that
        // when it reads the rewards with at(). Rows of other buy types enter neither catalogue.
        if (row->BuyType == kGiftPack) {
            mallGiftPackageJsonDic[row->MallId] = row;
            mallGiftPackageItemDatasDic[row->MallId] = purchase::RewardList(row->Content);
        } else if (row->BuyType == kGoldItem) {
            mallGoldItemJsonDic[row->MallId] = row;
            mallGoldItemDatasDic[row->MallId] = purchase::RewardList(row->Content);
        }
    }
    // Filled from the map and not from the configuration rows, so a MallId that occurs twice gives
    // one entry, holding the later row.
    mallGoldItemJsonList.clear();
    for (const auto& [id, row] : mallGoldItemJsonDic) mallGoldItemJsonList.push_back(row);
    setMallJsonData();
}

void MallModule::setMallJsonData() {
    // Without counts a sold-out pack cannot be told from a fresh one, so nothing is offered yet.
    if (!mallData) return;
    // New containers, so that a panel holding the old list keeps what it showed.
    engine::OrderedMap<int, ItemList> forSale;
    std::vector<Row> forSaleRows;
    for (const auto& [id, row] : mallGiftPackageJsonDic) {
        if (row->Times != kUnlimited) {
            auto bought = mallData->MallDic.find(id);
            // A pack missing from the record counts as bought 0 times. With Times 3, a count of 2
            // keeps the pack for sale and a count of 3 hides it; Times 0 hides it from the start.
            const int count = bought == mallData->MallDic.end() ? 0 : bought->second.BuyCount;
            if (count >= row->Times) continue;
        }
        forSale[id] = mallGiftPackageItemDatasDic.at(id);
        forSaleRows.push_back(row);
    }
    // The map and the list are replaced together, because MallBuy checks the map while panels can
    // take the list: both must name the same packs.
    mallGiftPackageItemShowDatasDic = std::move(forSale);
    mallGiftPackageItemShowJsonList = std::move(forSaleRows);
}

void MallModule::SetMallData(const std::string& text) {
    auto read = ReadRecordText<MallData>(text);
    // A readable text becomes a new object, so a holder of the pointer from GetMallData keeps its
    // old counts unchanged.
    if (read) {
        mallData = std::make_shared<MallData>(std::move(*read));
        setMallJsonData();
        return;
    }
    // A text that does not read leaves known counts alone; otherwise one reply without the record
    // would put sold-out packs back on sale.
    if (mallData) return;
    // No purchases counted yet: every gift pack is for sale.
    mallData = std::make_shared<MallData>();
    setMallJsonData();
}

engine::Promise<> MallModule::MallBuy(int mallId, int buyType, int googleid, float price) {
    engine::Promise<> done;
    // Gift packs are checked against the filtered map, so a sold-out one is refused before an
    // order is made. Gold items have no limit here and are checked against their whole catalogue.
    if ((buyType == kGiftPack && !mallGiftPackageItemShowDatasDic.contains(mallId)) ||
        (buyType == kGoldItem && !mallGoldItemDatasDic.contains(mallId)))
        return road::Refuse(ServerError::MallBuyError_3, ServerError::Common_Error_1);
    // The order of the ids changes here: the goods id comes first and the mall id third. All are
    // ints, so the compiler would not notice a swap.
    return PayPiple(googleid, buyType, mallId, done, price);
}

// Marks the purchase as coming from the shop; the promise passed in is moved on, and the caller
// goes on with the returned one.
engine::Promise<> MallModule::PayPiple(int GoodId, int BuyType, int MallId, engine::Promise<> promise, float price) {
    return purchase::PayPiple(GoodId, BuyType, MallId, std::move(promise), price, purchase::BuyFrom::Shop);
}

namespace {
// Code 3 has its own text; every other code gets the general one.
std::string DirectError(std::int32_t code) {
    return NetHooks::Localise(code == 3 ? ServerError::MallBuyError_3 : ServerError::Common_Error_1);
}

MallBuyRequest DirectRequest(int mallId, int buyType) {
    MallBuyRequest request;
    request.MallId = mallId;
    request.BuyType = buyType;
    request.ChannelId = ChannelIdOfSettings();
    return request;
}
}  // namespace

// Returns before the reply arrives; the callbacks hold copies of the promise and settle it later.
// A nonzero code shows a toast and rejects without touching a record. With code 0 all records are
// handed out before the promise resolves, so a continuation reads the new state.
engine::Promise<> MallModule::MallBuyTest(int mallId, int buyType, int /*googleid*/) {
    engine::Promise<> done;
    MemberApiCnt::Inst()
        .RequestData(WebApiProtocol::DORV_MallBuy, DirectRequest(mallId, buyType))
        .Then([this, done](const std::string& text) {
            const auto reply = ReadReply<MallBuyResponse>(text);
            if (reply.Code != 0) {
                road::Toast(ServerError::Common_Error_1);
                done.Reject(DirectError(reply.Code));
                return;
            }
            SetMallData(reply.MallData.value_or(""));
            road::SetBuffs(reply.LimitTimeItemData);
            road::RefreshItems(reply.ItemData);
            road::SetRole(reply.RoleData);
            road::HandOutCodex(reply.CodexData, reply.ShowCardData.value_or(""), 1);
            done.Resolve();
        })
        .Catch([done](std::exception_ptr error) { done.Reject(std::move(error)); });
    return done;
}

// Sends the same request as MallBuyTest but settles the caller's promise, shows no toast on a
// refusal, and hands out only the counts, inventory and buffs, not the role or the cards.
engine::Promise<> MallModule::PayPipleDirect(int mallId, int buyType, engine::Promise<> promise) {
    MemberApiCnt::Inst()
        .RequestData(WebApiProtocol::DORV_MallBuy, DirectRequest(mallId, buyType))
        .Then([this, promise](const std::string& text) {
            const auto reply = ReadReply<MallBuyResponse>(text);
            if (reply.Code != 0) {
                promise.Reject(DirectError(reply.Code));
                return;
            }
            SetMallData(reply.MallData.value_or(""));
            road::RefreshItems(reply.ItemData);
            road::SetBuffs(reply.LimitTimeItemData);
            promise.Resolve();
        })
        .Catch([promise](std::exception_ptr error) { promise.Reject(std::move(error)); });
    return promise;
}

// Works in two steps: the pay server creates the order, then the platform is called with that
// order's id. A failed order rejects the promise and the platform is never called.
engine::Promise<> BillingModule::PayPiple(int GoodId, int BuyType, int MallId) {
    engine::Promise<> done;
    const auto info = GameInfoDef::Instance();
    // Copied by value because the reply comes after this method has returned; the order and the
    // extension text therefore carry the same settings.
    const GameInfoDef settings = info ? *info : GameInfoDef{};
    purchase::OrderOnPayServer(GoodId, settings)
        .Then([done, GoodId, BuyType, MallId, settings](const KzrPayCreatederResponse& reply) {
            PayParams params;
            params.productId = std::to_string(GoodId);
            params.productName = reply.GoodName.value_or("");
            params.productDesc = params.productName;
            params.orderID = reply.OrderID.value_or("");
            params.roleId = MemberApiCnt::Inst().GetRoleId();
            // MallId 12, BuyType 1 and channel 5 give "MallId=12&BuyType=1&Channel=5".
            params.extension = fmt::format("MallId={}&BuyType={}&Channel={}", MallId, BuyType, settings.ChannelID);
            AndMgr::Instance().CallPay(
                params, [done](std::int64_t reqId, std::int64_t code, const std::string& result) {
                    engine::LogWarning("CallPay callback: {}:{} result = {}", reqId, code, result);
                    // A payment the platform did not make is no purchase.
                    if (code == 0)
                        done.Resolve();
                    else
                        done.Reject(result);
                });
        })
        .Catch([done](std::exception_ptr error) { done.Reject(std::move(error)); });
    return done;
}

// Code 0 resolves with the order id, or with an empty text when the reply has none, so a caller
// must check for that. Another code rejects with the server's message.
engine::Promise<std::string> AdModule::RequestAd() {
    engine::Promise<std::string> done;
    const auto info = GameInfoDef::Instance();
    const GameInfoDef settings = info ? *info : GameInfoDef{};
    AdPayCreatederRequest request;
    request.GoodsID = 1;
    request.Uid = MemberApiCnt::Inst().GetUid();
    request.Sid = settings.ServerId;
    request.Gid = settings.GameId;
    request.ChannelID = settings.ChannelID;
    request.Ad_Type = 1;
    PayApiCnt::Inst()
        .RequestData(WebApiProtocol::DORV_GetAdOrder, request)
        .Then([done](const std::string& text) {
            const auto reply = ReadReply<AdPayCreatederResponse>(text);
            if (reply.Code == 0)
                done.Resolve(reply.OrderID.value_or(""));
            else
                done.Reject(reply.Msg);
        })
        .Catch([done](std::exception_ptr error) { done.Reject(std::move(error)); });
    return done;
}

void MallModule::Mall2PurchasedResultCMD::ProcessMessage(const MallPurchased2LobbyDto& body) {
    // A push that fails the role check is dropped without a broadcast, so its records cannot
    // overwrite those of the current role.
    if (!purchase::IsForThisRole(body.RoleID)) return;
    // A push without its reply is as unreadable as a broken one: it throws, and announces nothing.
    const auto reply = ReadReply<MallBuyResponse>(body.ResponseData.value_or(std::string()));
    if (reply.Code != 0) {
        if (reply.Code == 3)
            engine::LogError("{}", ServerError::MallBuyError_3);
        else
            engine::LogError("商店报错:{}", reply.Code);
        road::Toast(ServerError::Common_Error_1);
        // Listeners waiting for the purchase are told of the failure too; no record has been
        // changed at this point.
        engine::Broadcast::Send(std::string(kBuyReturn), false);
        return;
    }
    // Looked up through the game because this handler holds no pointer to the module that contains
    // it.
    if (auto* mall = Game::Instance().GetModule<MallModule>()) mall->SetMallData(reply.MallData.value_or(""));
    if (auto* buffs = Game::Instance().GetModule<LimitTimeItemUseModule>())
        buffs->SetLimitTimeItemUseData(reply.LimitTimeItemData.value_or(""));
    road::RefreshItems(reply.ItemData);
    if (auto* role = Game::Instance().GetModule<RoleModule>()) role->SetRoleData(reply.RoleData.value_or(""));
    road::HandOutCodex(reply.CodexData, reply.ShowCardData.value_or(std::string()), 1);
    if (ItemModule* items = road::Items())
        items->SetReturnMainShowData(reply.ShowItemData.value_or(""), reply.ShowChestItem.value_or(""),
                                     reply.ShowCardData.value_or(""));
    // Comes last, so that listeners find counts, inventory, role and cards already updated.
    engine::Broadcast::Send(std::string(kBuyReturn), true);
}

}  // namespace Tandu::Game
