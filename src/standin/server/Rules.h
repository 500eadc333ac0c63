#pragma once

#include <cstdint>
#include <cstdlib>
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
