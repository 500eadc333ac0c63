#pragma once

#include <memory>

#include "content/rows/ShopRows.h"
#include "engine/fields/OrderedMap.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "shell/net/records/ItemData.h"

namespace Tandu::Game {

/// The coin prices of the level tools, by the tool's item id.
using ShopCoinsByItem = engine::OrderedMap<int, std::shared_ptr<const Conf::Shop_coin>>;

/// What a level start costs and what its tools cost in coins, as the settings give them to every kind of level: the
/// power a start takes, the coins' item id, and each tool's coin row.
void ReadLevelStartCosts(ItemData& powerConsume, int& goldId, ShopCoinsByItem& shopCoins);

/// A tool's coin row; null when the shop does not sell it for coins.
std::shared_ptr<const Conf::Shop_coin> FindShopCoins(const ShopCoinsByItem& shopCoins, LevelItemIdEnum item);

}  // namespace Tandu::Game
