/*
 * Copies the price of a level start and the coin rows of the tools from the configuration into
 * variables the caller owns, and finds a tool's row again by item id.
 */
#include "shell/modules/LevelStartCosts.h"

#include <vector>

#include "content/config/ConfigManager.h"

namespace Tandu::Game {

void ReadLevelStartCosts(ItemData& powerConsume, int& goldId, ShopCoinsByItem& shopCoins) {
    ConfigManager& config = ConfigManager::Instance();
    const std::vector<int> consume = config.MainLineStartGameConsume.value_or(std::vector<int>{});
    // Index 0 is the item id and index 1 the count: {7, 5} asks for 5 of item 7. A missing entry
    // becomes 0.
    powerConsume =
        ItemData{.ItemCount = consume.size() > 1 ? consume[1] : 0, .ItemId = consume.empty() ? 0 : consume[0]};
    goldId = config.GoldId;
    shopCoins.clear();
    for (const auto& row :
         config.shop_coinLoader.GetAllItems().value_or(std::vector<std::shared_ptr<Conf::Shop_coin>>{})) {
        // Keyed by the first item id of the row; a row without one could not be looked up.
        if (row && row->Item && !row->Item->empty()) shopCoins.insert({row->Item->front(), row});
    }
}

std::shared_ptr<const Conf::Shop_coin> FindShopCoins(const ShopCoinsByItem& shopCoins, LevelItemIdEnum item) {
    auto found = shopCoins.find(static_cast<int>(item));
    return found == shopCoins.end() ? nullptr : found->second;
}

}  // namespace Tandu::Game
