#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "shell/net/records/ItemData.h"
#include "standin/server/Cards.h"
#include "standin/server/Rules.h"
#include "standin/server/ServerCore.h"

namespace standin {

/// Goods as a purchase gives them: timed-buff items lengthen their buff; chests and card packs open through the card
/// rules, so that a pack gives cards and never lies in the inventory; the rest goes into the inventory. `buffed`
/// says whether a buff changed.
cards::GrantedReward GrantGoods(Player& player, const Tables& tables, const std::vector<ItemData>& goods,
                                std::int64_t now, bool& buffed);

/// Keeps what a granted order's packs and chests gave, for the push that tells of the order later.
void KeepOpened(Store& store, std::int64_t uid, std::string_view orderId, const cards::GrantedReward& granted);
/// What a granted order's packs and chests gave: the shown cards and the shown chests; empty when none.
std::pair<std::string, std::string> Opened(Store& store, std::int64_t uid, std::string_view orderId);
/// Goods as a reply shows them, each item once with its count: the record text, or empty when there are none.
std::string ShownGoods(const std::vector<ItemData>& goods);

/// What the push of a granted order tells, for the shop's orders and the offers' alike: the totals as they are when
/// the push is sent, so that a late push never takes the player back in time, and what the order gave.
template <class Response>
void FillOrderPush(Response& response, const Player& player, Store& store, const PayOrder& order) {
    response.CodexData = player.Text("CodexData");
    response.RoleData = player.Text("RoleData");
    response.ItemData = player.Text("ItemData");
    response.ShowItemData = ShownGoods(rules::ParseGoods(order.content));
    // The packs and chests were opened when the order was granted; the push shows what came out of them.
    std::tie(response.ShowCardData, response.ShowChestItem) = Opened(store, order.uid, order.id);
}

}  // namespace standin
