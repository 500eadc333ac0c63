#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/net/records/ItemData.h"
#include "shell/net/records/LimitTimeItemUseData.h"
#include "shell/net/records/RoleData.h"
#include "standin/server/Tables.h"

// Rules that several operations share.
namespace standin::rules {

inline std::int32_t Count(const ItemDatas& items, std::int32_t id) {
    auto found = items.ItemDataDic.find(id);
    return found == items.ItemDataDic.end() ? 0 : found->second.ItemCount;
}

/// The change of a level start, whichever sign the table gives its count.
inline ItemData StartCost(const ServerSettings& settings) {
    return {.ItemCount = -std::abs(settings.startConsume[1]), .ItemId = settings.startConsume[0]};
}

/// Whether the inventory can take these signed changes without any count going below zero.
inline bool CanApply(const ItemDatas& items, const std::vector<ItemData>& changes) {
    // Changes to one item add up, so two of one tool need two in stock.
    ItemDatas trial = items;
    for (const ItemData& change : changes) {
        ItemData& entry = trial.ItemDataDic[change.ItemId];
        entry.ItemId = change.ItemId;
        if (entry.ItemCount + static_cast<std::int64_t>(change.ItemCount) < 0) return false;
        entry.ItemCount += change.ItemCount;
    }
    return true;
}

/// Applies changes that CanApply allowed.
inline void Apply(ItemDatas& items, const std::vector<ItemData>& changes) {
    for (const ItemData& change : changes) {
        ItemData& entry = items.ItemDataDic[change.ItemId];
        entry.ItemId = change.ItemId;
        entry.ItemCount += change.ItemCount;
    }
}

inline bool BuffRuns(const LimitTimeItemUseData& buffs, LimitTimeItemType type, std::int64_t now) {
    auto found = buffs.LimitTimeItemUseInfoDic.find(type);
    return found != buffs.LimitTimeItemUseInfoDic.end() && found->second.EndTime > now;
}

/// Goods as (item id, count) pairs, "id:count" joined by commas; pairs that give nothing are left out.
inline std::string GoodsText(const std::vector<std::vector<std::int32_t>>& pairs) {
    std::string text;
    for (const std::vector<std::int32_t>& pair : pairs) {
        if (pair.size() != 2 || pair[1] <= 0) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(pair[0]) + ':' + std::to_string(pair[1]);
    }
    return text;
}

inline std::vector<ItemData> ParseGoods(std::string_view text) {
    std::vector<ItemData> goods;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string pair(text.substr(at, end - at));
        const std::size_t colon = pair.find(':');
        if (colon != std::string::npos) {
            goods.push_back(
                {.ItemCount = std::stoi(pair.substr(colon + 1)), .ItemId = std::stoi(pair.substr(0, colon))});
        }
        at = end + 1;
    }
    return goods;
}

/// Goods as the player gets them: timed-buff items lengthen their buff from now or from its end, whichever is
/// later; everything else goes into the inventory. True when a buff changed.
inline bool Grant(ItemDatas& items, LimitTimeItemUseData& buffs, const Tables& tables,
                  const std::vector<ItemData>& goods, std::int64_t now) {
    bool buffed = false;
    for (const ItemData& good : goods) {
        const auto* timed = tables.TimedItem(good.ItemId);
        if (!timed || timed->ItemType <= 0) {
            Apply(items, {good});
            continue;
        }
        const auto type = static_cast<LimitTimeItemType>(timed->ItemType);
        LimitTimeItemUseInfo& buff = buffs.LimitTimeItemUseInfoDic[type];
        buff.ItemType = type;
        if (buff.EndTime <= now) buff.StartTime = now;
        buff.EndTime =
            std::max(buff.EndTime, now) + static_cast<std::int64_t>(timed->Time) * std::max(1, good.ItemCount);
        buffed = true;
    }
    return buffed;
}

/// Starts the power clock when power has fallen below the maximum and no recovery is pending.
inline void SchedulePowerRecovery(const ItemDatas& items, RoleData& role, const ServerSettings& settings,
                                  std::int64_t now) {
    if (Count(items, settings.powerId) >= settings.maxPower) {
        role.PowerRecoverTime = 0;
    } else if (role.PowerRecoverTime <= 0) {
        role.PowerRecoverTime = static_cast<std::int32_t>(now + settings.powerRecoverySeconds);
    }
}

}  // namespace standin::rules
