// The gift-pack offers: the endless chain, the limited-time offer and the condition offers. The server decides which
// package of each kind is current and when it runs; free packages are bought with the business server, paid ones
// through a pay order whose goods come with a lobby push.
#include "standin/server/Offers.h"

#include <tuple>

#include "shell/net/records/Lobby.h"
#include "shell/net/records/OperationPackageData.h"
#include "shell/net/records/ShopMessages.h"
#include "shell/net/records/SystemUnlockData.h"
#include "standin/server/Goods.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"

namespace standin {
namespace {

using Type = ActivityTimeType;
using namespace Tandu::Game::Conf;

/// The offers' place in the list of functions.
constexpr std::size_t kOffersFunction = 13;
constexpr std::int32_t kDefaultChannel = 1;
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
/// How long the chain and a limited-time package run before the next run.
constexpr std::int64_t kEndlessSeconds = 30 * kDaySeconds;
constexpr std::int64_t kLimitedSeconds = 3 * kDaySeconds;
/// A condition offer comes back no sooner than this after its last run ended.
constexpr std::int64_t kConditionIntervalSeconds = kDaySeconds;

// Codes of the offer purchase, as the game reads them.
constexpr std::int32_t kNotThisKind = 3;
constexpr std::int32_t kNotRunning = 4;
constexpr std::int32_t kSoldOut = 5;
constexpr std::int32_t kNoSuchOffer = 6;

constexpr std::string_view kChannelNote = "channel";
constexpr std::string_view kRecord = "OperationPackageData";

bool OnChannel(int rowChannel, std::int32_t channel) {
    return rowChannel == 0 || rowChannel == channel;
}

std::int32_t ChannelOf(Operation& operation) {
    const auto note = operation.store.Note(operation.player.Uid(), kChannelNote);
    return note ? std::stoi(*note) : kDefaultChannel;
}

bool OffersOpen(const Player& player) {
    // The game reads the unlock list by position, one entry per function in the functions' order.
    const auto unlocks = player.Get<SystemUnlockData>("SystemUnlockData");
    return unlocks.SystemUnlockList.size() > kOffersFunction && unlocks.SystemUnlockList[kOffersFunction].IsUnlock;
}

bool Runs(const BaseOperationPackageItem& item, std::int64_t now) {
    return item.OperationPackageId != 0 && item.StartTime < now && now < item.EndTime;
}

std::vector<ItemData> GoodsOf(const IntTable& content) {
    std::vector<ItemData> goods;
    for (const auto& pair : content.value_or(std::vector<std::vector<int>>{}))
        if (pair.size() == 2 && pair[1] > 0) goods.push_back({.ItemCount = pair[1], .ItemId = pair[0]});
    return goods;
}

std::vector<const Shop_endless*> Chain(const Tables& tables, std::int32_t channel) {
    std::vector<const Shop_endless*> rows;
    for (const Shop_endless& row : tables.endlessShop)
        if (OnChannel(row.Channel, channel)) rows.push_back(&row);
    return rows;
}

std::vector<const Shop_time_limited*> Limited(const Tables& tables, std::int32_t channel) {
    std::vector<const Shop_time_limited*> rows;
    for (const Shop_time_limited& row : tables.timeLimitedShop)
        if (OnChannel(row.Channel, channel)) rows.push_back(&row);
    return rows;
}

/// Moves the chain to its first package, or on past a bought one; after the last, the chain has ended.
void NextInChain(EndlessOperationPackageItem& item, const std::vector<const Shop_endless*>& chain, std::int64_t now,
                 bool afterPurchase) {
    std::size_t at = 0;
    if (afterPurchase) {
        while (at < chain.size() && chain[at]->ID != item.OperationPackageId) ++at;
        ++at;
    }
    item.GiftPackgeType = Type::EndlessOperation;
    if (at >= chain.size()) {
        item.EndTime = now;
        return;
    }
    item.OperationPackageId = chain[at]->ID;
    if (!afterPurchase) {
        item.StartTime = now - 1;
        item.EndTime = now + kEndlessSeconds;
    }
}

/// The offer being bought, as the tables sell it.
struct OfferGoods {
    Type type = Type::EndlessOperation;
    std::int32_t packageId = 0;
    std::int32_t productId = 0;
    std::string price;
    std::vector<ItemData> goods;
    int times = -1;
};

std::optional<OfferGoods> CurrentGoods(const Tables& tables, const OperationPackageData& offers, Type type,
                                       std::int32_t channel) {
    switch (type) {
        case Type::EndlessOperation:
            for (const Shop_endless* row : Chain(tables, channel))
                if (row->ID == offers.EndlessOperationPackageItem.OperationPackageId)
                    return OfferGoods{type, row->ID, row->GoogleMallid, row->NeedCoins.ToText(), GoodsOf(row->Content)};
            return std::nullopt;
        case Type::LimitTimeOperation:
            for (const Shop_time_limited* row : Limited(tables, channel))
                if (row->ID == offers.LimitTimeOperationPackageItem.OperationPackageId)
                    return OfferGoods{
                        type, row->ID, row->GoogleMallid, row->NeedCoins.ToText(), GoodsOf(row->Content), row->Times};
            return std::nullopt;
        default: {
            auto offer = offers.ConditionOperationPackageDic.find(type);
            if (offer == offers.ConditionOperationPackageDic.end()) return std::nullopt;
            for (const Shop_condition& row : tables.conditionShop)
                if (row.ID == offer->second.OperationPackageId && OnChannel(row.Channel, channel))
                    return OfferGoods{type, row.ID, row.GoogleMallid, row.NeedCoins.ToText(), GoodsOf(row.Content)};
            return std::nullopt;
        }
    }
}

const BaseOperationPackageItem* ItemOf(const OperationPackageData& offers, Type type) {
    if (type == Type::EndlessOperation) return &offers.EndlessOperationPackageItem;
    if (type == Type::LimitTimeOperation) return &offers.LimitTimeOperationPackageItem;
    auto offer = offers.ConditionOperationPackageDic.find(type);
    return offer == offers.ConditionOperationPackageDic.end() ? nullptr : &offer->second;
}

bool IsOfferType(std::int32_t type) {
    return type >= static_cast<std::int32_t>(Type::EndlessOperation) &&
           type <= static_cast<std::int32_t>(Type::ConditionGooseLevelItem);
}

/// Why the current package of a kind cannot be bought now, or 0.
std::int32_t Refusal(const OperationPackageData& offers, const std::optional<OfferGoods>& goods, std::int32_t packageId,
                     std::int64_t now) {
    if (!goods || goods->packageId != packageId) return kNoSuchOffer;
    const BaseOperationPackageItem* item = ItemOf(offers, goods->type);
    if (!item || !Runs(*item, now)) return kNotRunning;
    if (goods->type == Type::LimitTimeOperation && goods->times >= 0 &&
        offers.LimitTimeOperationPackageItem.BuyCount >= goods->times)
        return kSoldOut;
    return 0;
}

/// Grants a bought package and moves its offer on; fills the reply's records and gives what its packs and chests
/// gave.
cards::GrantedReward Deliver(Player& player, const Tables& tables, OperationPackageData& offers,
                             const OfferGoods& goods, std::int32_t channel, std::int64_t now,
                             BuyOperationPackageResponse& reply) {
    bool buffed = false;
    const cards::GrantedReward granted = GrantGoods(player, tables, goods.goods, now, buffed);
    // The offer moves on past the package bought; one that moved on already while a payment was on its way stays.
    const BaseOperationPackageItem* current = ItemOf(offers, goods.type);
    if (current && current->OperationPackageId == goods.packageId) {
        switch (goods.type) {
            case Type::EndlessOperation:
                NextInChain(offers.EndlessOperationPackageItem, Chain(tables, channel), now, true);
                break;
            case Type::LimitTimeOperation:
                offers.LimitTimeOperationPackageItem.BuyCount += 1;
                break;
            default:
                // A condition offer is bought once a run; it ends with the purchase.
                offers.ConditionOperationPackageDic[goods.type].EndTime = now;
                break;
        }
    }
    reply.OperationPackageData = player.Put(kRecord, offers);
    reply.ItemData = player.Text("ItemData");
    reply.LimitTimeitemUseData = buffed ? player.Text("LimitTimeItemUseData") : "";
    reply.ShowItemData = ShownGoods(goods.goods);
    reply.ShowCardData = granted.showCards;
    reply.ShowChestItem = granted.showChests;
    reply.CodexData = granted.codexData;
    reply.RoleData = "";
    return granted;
}

}  // namespace

std::string RefreshOffers(Operation& operation) {
    Player& player = operation.player;
    if (!OffersOpen(player)) return "";
    const std::int32_t channel = ChannelOf(operation);
    const std::int64_t now = operation.now;
    OperationPackageData offers = player.Get<OperationPackageData>(kRecord);
    const OperationPackageData before = offers;
    EndlessOperationPackageItem& endless = offers.EndlessOperationPackageItem;
    const auto chain = Chain(operation.tables, channel);
    // A chain bought to its end stays ended until its run is over; then a new run starts from its first package.
    if (!chain.empty() && (endless.OperationPackageId == 0 || now >= endless.StartTime + 1 + kEndlessSeconds)) {
        endless.OperationPackageId = 0;
        NextInChain(endless, chain, now, false);
    }
    LimitTimeOperationPackageItem& limited = offers.LimitTimeOperationPackageItem;
    const auto limitedRows = Limited(operation.tables, channel);
    if (!limitedRows.empty() && (limited.OperationPackageId == 0 || limited.EndTime <= now)) {
        // The next package of the table takes the place of one whose run ended.
        std::size_t at = 0;
        while (at < limitedRows.size() && limitedRows[at]->ID != limited.OperationPackageId) ++at;
        at = limited.OperationPackageId == 0 || at + 1 >= limitedRows.size() ? 0 : at + 1;
        limited = LimitTimeOperationPackageItem{};
        limited.GiftPackgeType = Type::LimitTimeOperation;
        limited.OperationPackageId = limitedRows[at]->ID;
        limited.StartTime = now - 1;
        limited.EndTime = now + kLimitedSeconds;
    }
    return offers == before ? "" : player.Put(kRecord, offers);
}

void NoteChannel(Operation& operation, std::int32_t channel) {
    if (channel > 0) operation.store.PutNote(operation.player.Uid(), kChannelNote, std::to_string(channel));
}

std::string OffersAfterStart(Operation& operation) {
    std::string text = RefreshOffers(operation);
    const ItemDatas items = operation.player.Get<ItemDatas>("ItemData");
    if (rules::Count(items, operation.tables.settings.powerId) <= 0)
        text = Latest(text, OfferCondition(operation, Type::ConditionPower));
    return text;
}

std::string OfferCondition(Operation& operation, ActivityTimeType kind) {
    Player& player = operation.player;
    const std::int32_t channel = ChannelOf(operation);
    OperationPackageData offers = player.Get<OperationPackageData>(kRecord);
    auto running = offers.ConditionOperationPackageDic.find(kind);
    if (running != offers.ConditionOperationPackageDic.end() &&
        running->second.EndTime + running->second.IntervalTime > operation.now)
        return "";
    for (const Shop_condition& row : operation.tables.conditionShop) {
        if (row.Type != static_cast<int>(kind) || !OnChannel(row.Channel, channel)) continue;
        ConditionOperationPackageItem offer;
        offer.GiftPackgeType = kind;
        offer.OperationPackageId = row.ID;
        offer.StartTime = operation.now - 1;
        offer.EndTime = operation.now + std::max(row.Duration, 1);
        offer.IntervalTime = kConditionIntervalSeconds;
        offers.ConditionOperationPackageDic[kind] = offer;
        return player.Put(kRecord, offers);
    }
    return "";
}

OperationReply BuyOperationPackage(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<BuyOperationPackageRequest>(data);
    if (!IsOfferType(request.OperationPackageType))
        return Refuse<BuyOperationPackageResponse>(kNotThisKind, "no such kind of offer");
    const auto type = static_cast<Type>(request.OperationPackageType);
    NoteChannel(operation, request.ChannelId);
    OperationPackageData offers = operation.player.Get<OperationPackageData>(kRecord);
    const auto goods = CurrentGoods(operation.tables, offers, type, request.ChannelId);
    if (const std::int32_t refused = Refusal(offers, goods, request.OperationPackageId, operation.now))
        return Refuse<BuyOperationPackageResponse>(refused, "the offer cannot be bought now");
    // Only a free package is bought here; a paid one goes through a pay order.
    if (goods->price != "0") return Refuse<BuyOperationPackageResponse>(kNotThisKind, "the offer is not free");
    BuyOperationPackageResponse reply;
    Deliver(operation.player, operation.tables, offers, *goods, request.ChannelId, operation.now, reply);
    return Answer(reply);
}

std::optional<PayOrder> OfferOrder(Operation& operation, std::int32_t productId, std::int32_t channel) {
    NoteChannel(operation, channel);
    const OperationPackageData offers = operation.player.Get<OperationPackageData>(kRecord);
    for (std::int32_t type = static_cast<std::int32_t>(Type::EndlessOperation);
         type <= static_cast<std::int32_t>(Type::ConditionGooseLevelItem); ++type) {
        const auto goods = CurrentGoods(operation.tables, offers, static_cast<Type>(type), channel);
        if (!goods || goods->productId != productId || goods->price == "0") continue;
        if (Refusal(offers, goods, goods->packageId, operation.now) != 0) return std::nullopt;
        std::vector<std::vector<std::int32_t>> pairs;
        for (const ItemData& good : goods->goods) pairs.push_back({good.ItemId, good.ItemCount});
        // The goods are fixed with the order: what was paid for is what comes.
        return PayOrder{.uid = operation.player.Uid(),
                        .kind = PayOrder::kOffer,
                        .goodsId = type,
                        .mallId = goods->packageId,
                        .price = goods->price,
                        .content = rules::GoodsText(pairs),
                        .state = PayOrder::Unpaid,
                        .created = operation.now};
    }
    return std::nullopt;
}

void GrantOfferOrder(Player& player, const Tables& tables, Store& store, const PayOrder& order, std::int64_t now) {
    const auto type = static_cast<Type>(order.goodsId);
    const auto note = store.Note(player.Uid(), kChannelNote);
    const std::int32_t channel = note ? std::stoi(*note) : kDefaultChannel;
    OperationPackageData offers = player.Get<OperationPackageData>(kRecord);
    OfferGoods goods{.type = type, .packageId = order.mallId, .goods = rules::ParseGoods(order.content)};
    BuyOperationPackageResponse reply;
    KeepOpened(store, player.Uid(), order.id, Deliver(player, tables, offers, goods, channel, now, reply));
}

std::string OfferPushBody(const Player& player, Store& store, const PayOrder& order) {
    BuyOperationPackageResponse response;
    response.OperationPackageData = player.Text(kRecord);
    response.LimitTimeitemUseData = player.Text("LimitTimeItemUseData");
    FillOrderPush(response, player, store, order);
    return engine::ToJson(
        BuyOperationPackagePurchasedLobbyDto{.RoleID = order.uid, .ResponseData = engine::ToJson(response)});
}

}  // namespace standin
