#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/net/records/ItemData.h"
#include "standin/server/Cards.h"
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

}  // namespace standin
