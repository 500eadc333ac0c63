// The pay server: orders for platform payments and for rewarded adverts. An order takes its price and goods from the
// tables when it is made; nothing the game sends about them is believed. Each order is granted at most once.
#include <tuple>

#include "shell/net/records/ItemData.h"
#include "shell/net/records/Lobby.h"
#include "shell/net/records/MallData.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/ShopMessages.h"
#include "standin/server/Goods.h"
#include "standin/server/Offers.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"
#include "standin/server/Secrets.h"
#include "standin/server/ServerCore.h"

namespace standin {
namespace {

// The ways to pay that the game names in its orders.
constexpr std::int32_t kPlatformPayment = 5;
// The one Ad_Type that CreateAdvertOrder accepts. It is compared with a different request field
// than kPlatformPayment, so the two numbers do not share a range.
constexpr std::int32_t kRewardedAdvert = 1;

// Codes of the pay operations.
constexpr std::int32_t kNotSold = 3;
constexpr std::int32_t kNotYours = 4;
constexpr std::int32_t kSoldOut = 5;
constexpr std::int32_t kNoSuchOrder = 6;
constexpr std::int32_t kAlreadyGranted = 7;

// An advert's reward is claimed in the same breath as its order; an older one is no longer open.
constexpr std::int64_t kAdvertOrderSeconds = 60 * 60;
constexpr std::size_t kOrderIdBytes = 16;

std::string NewOrderId() {
    return RandomHex(kOrderIdBytes);
}

// What a granted order showed beyond its items, kept for its push: the packs opened with their cards, and the
// chests opened, one line each.
std::string OpenedNote(std::string_view orderId) {
    // The prefix keeps these notes apart from the player's other notes, such as the sales channel,
    // and the order id keeps one order's note from replacing another's.
    return "shown:" + std::string(orderId);
}

}  // namespace

// Splits the goods in two: those with a timed row of positive ItemType go through rules::Grant and
// can start buffs, the rest go to cards::GrantReward, whose result is returned. Advert claims,
// shop orders and offers all grant through here.
cards::GrantedReward GrantGoods(Player& player, const Tables& tables, const std::vector<ItemData>& goods,
                                std::int64_t now, bool& buffed) {
    std::vector<ItemData> timed;
    std::vector<ItemData> rest;
    for (const ItemData& good : goods) {
        const auto* row = tables.TimedItem(good.ItemId);
        (row && row->ItemType > 0 ? timed : rest).push_back(good);
    }
    // Set on every path, so a caller's old value does not survive. Deliver in the offers relies on
    // it to decide whether its reply carries the buff record.
    buffed = false;
    if (!timed.empty()) {
        ItemDatas items = player.Get<ItemDatas>("ItemData");
        LimitTimeItemUseData buffs = player.Get<LimitTimeItemUseData>("LimitTimeItemUseData");
        buffed = rules::Grant(items, buffs, tables, timed, now);
        if (buffed) player.Put("LimitTimeItemUseData", buffs);
    }
    return cards::GrantReward(player, tables, rest);
}

void KeepOpened(Store& store, std::int64_t uid, std::string_view orderId, const cards::GrantedReward& granted) {
    // Nothing is written for an order that opened no pack or chest; Opened then finds no note and
    // gives two empty texts.
    if (granted.showCards.empty() && granted.showChests.empty()) return;
    // The newline is written even when one part is empty, so chests without cards are stored as a
    // newline and the chests' text. The cards' text must hold no newline itself, because Opened
    // splits at the first one.
    store.PutNote(uid, OpenedNote(orderId), granted.showCards + "\n" + granted.showChests);
}

std::pair<std::string, std::string> Opened(Store& store, std::int64_t uid, std::string_view orderId) {
    const std::optional<std::string> note = store.Note(uid, OpenedNote(orderId));
    // A missing note and a note without a newline both end up as npos, so the single test below
    // covers the two.
    const std::size_t split = note ? note->find('\n') : std::string::npos;
    if (split == std::string::npos) return {};
    return {note->substr(0, split), note->substr(split + 1)};
}

std::string ShownGoods(const std::vector<ItemData>& goods) {
    // Starts from an empty record rather than the player's own, so the text lists just these goods
    // and not what the player holds. No goods give an empty text instead of an empty record.
    ItemDatas shown;
    for (const ItemData& good : goods) rules::Apply(shown, {good});
    return shown.ItemDataDic.empty() ? "" : WriteRecordText(shown);
}

// Makes an unpaid order from a shop row or, failing that, from a running offer. Nothing is granted
// here and no purchase is counted; the goods are written into the order, to be parsed again when
// it is granted.
OperationReply CreatePayOrder(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<KzrPayCreatederRequest>(data);
    if (request.RoleId != std::to_string(operation.player.Uid())) {
        return Refuse<KzrPayCreatederResponse>(kNotYours, "an order is made for one's own role");
    }
    const auto* row = operation.tables.CashShopRowFor(request.GoodsID, request.ChannelID);
    // The shop table goes first: an offer is looked up only when no shop row answers to the
    // product id on this channel.
    if (request.Pay_Type == kPlatformPayment && !row) {
        // Not a shop row: perhaps the paid package of a running offer.
        std::optional<PayOrder> offer = OfferOrder(operation, request.GoodsID, request.ChannelID);
        if (!offer) return Refuse<KzrPayCreatederResponse>(kNotSold, "no such goods for sale");
        // OfferOrder leaves the id unset, so it has to be given before the order is stored.
        offer->id = NewOrderId();
        operation.store.AddOrder(*offer);
        KzrPayCreatederResponse reply;
        reply.OrderID = offer->id;
        reply.NotifyUrl = "";
        reply.GoodName = std::to_string(offer->mallId);
        return Answer(reply);
    }
    // What is left to refuse is any other way to pay, with or without a row. Past this point row
    // is not null, which the code below depends on.
    if (request.Pay_Type != kPlatformPayment || !row) {
        return Refuse<KzrPayCreatederResponse>(kNotSold, "no such goods for sale");
    }
    const MallData mall = operation.player.Get<MallData>("MallData");
    const auto bought = mall.MallDic.find(row->MallId);
    // A negative Times means no limit, and no entry in MallDic means never bought. With Times at
    // 2, an entry whose BuyCount is 2 is refused; that count rises in GrantShopOrder, not when an
    // order is made.
    if (row->Times >= 0 && bought != mall.MallDic.end() && bought->second.BuyCount >= row->Times) {
        return Refuse<KzrPayCreatederResponse>(kSoldOut, "bought as often as it is sold");
    }
    const PayOrder order{.id = NewOrderId(),
                         .uid = operation.player.Uid(),
                         .kind = PayOrder::kShop,
                         .goodsId = row->GoogleMallid,
                         .mallId = row->MallId,
                         .price = row->NeedCoins.ToText(),
                         .content = rules::GoodsText(row->Content.value_or(std::vector<std::vector<int>>{})),
                         .state = PayOrder::Unpaid,
                         .created = operation.now};
    operation.store.AddOrder(order);
    KzrPayCreatederResponse reply;
    reply.OrderID = order.id;
    reply.NotifyUrl = "";
    reply.GoodName = std::to_string(row->MallId);
    return Answer(reply);
}

// The reward comes from the settings whatever GoodsID the request names; that id is only noted in
// the order.
OperationReply CreateAdvertOrder(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<AdPayCreatederRequest>(data);
    if (request.Uid != std::to_string(operation.player.Uid())) {
        return Refuse<AdPayCreatederResponse>(kNotYours, "an order is made for oneself");
    }
    if (request.Ad_Type != kRewardedAdvert) return Refuse<AdPayCreatederResponse>(kNotSold, "no such advert");
    const PayOrder order{.id = NewOrderId(),
                         .uid = operation.player.Uid(),
                         .kind = PayOrder::kAdvert,
                         .goodsId = request.GoodsID,
                         .mallId = 0,
                         .price = "0",
                         .content = rules::GoodsText(operation.tables.settings.advertReward),
                         .state = PayOrder::Unpaid,
                         .created = operation.now};
    operation.store.AddOrder(order);
    AdPayCreatederResponse reply;
    reply.OrderID = order.id;
    return Answer(reply);
}

OperationReply ClaimAdvertReward(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<AdGetRewardRepuest>(data);
    const std::optional<PayOrder> order =
        request.OrderID ? operation.store.FindOrder(*request.OrderID) : std::optional<PayOrder>();
    // One answer for an unknown order, one of another kind, another player's and an expired one,
    // so the reply does not tell which it was. An order exactly 3600 seconds old can still be
    // claimed; at 3601 it cannot.
    if (!order || order->kind != PayOrder::kAdvert || order->uid != operation.player.Uid() ||
        order->created + kAdvertOrderSeconds < operation.now) {
        return Refuse<AdGetRewardResponse>(kNoSuchOrder, "no such advert order");
    }
    if (order->state != PayOrder::Unpaid) return Refuse<AdGetRewardResponse>(kAlreadyGranted, "already rewarded");
    bool buffed = false;
    GrantGoods(operation.player, operation.tables, rules::ParseGoods(order->content), operation.now, buffed);
    // This is what makes a second claim stop at the state test above with kAlreadyGranted.
    operation.store.SetOrderState(order->id, PayOrder::Granted);
    AdGetRewardResponse reply;
    reply.Stat = 1;
    return Answer(reply);
}

// Neither checks nor changes the order's state, so calling it once for each paid order is up to
// the caller.
void GrantShopOrder(Player& player, const Tables& tables, Store& store, const PayOrder& order, std::int64_t now) {
    bool buffed = false;
    KeepOpened(store, player.Uid(), order.id,
               GrantGoods(player, tables, rules::ParseGoods(order.content), now, buffed));
    MallData mall = player.Get<MallData>("MallData");
    // The subscript adds an entry on the first purchase of this row, which is why MallId is filled
    // in each time.
    MallItem& item = mall.MallDic[order.mallId];
    item.MallId = order.mallId;
    item.BuyCount += 1;
    player.Put("MallData", mall);
}

std::string PushBody(const Player& player, Store& store, const PayOrder& order) {
    if (order.kind == PayOrder::kOffer) return OfferPushBody(player, store, order);
    // Every kind but an offer gets the shop's body.
    return ShopPushBody(player, store, order);
}

// Reads the records as they stand now, so the order must have been granted before for the push to
// show its goods.
std::string ShopPushBody(const Player& player, Store& store, const PayOrder& order) {
    MallBuyResponse response;
    response.MallData = player.Text("MallData");
    response.LimitTimeItemData = player.Text("LimitTimeItemUseData");
    FillOrderPush(response, player, store, order);
    // The response is turned into JSON twice: first by itself into a text, then as a string field
    // inside the lobby message, so a reader has to parse ResponseData separately.
    return engine::ToJson(MallPurchased2LobbyDto{.RoleID = order.uid, .ResponseData = engine::ToJson(response)});
}

}  // namespace standin
