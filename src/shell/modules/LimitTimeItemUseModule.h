#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/LimitTimeItemUseData.h"

namespace Tandu::Game {

/// The timed buffs the player owns, each as a countdown in seconds recomputed every second from the server clock.
class LimitTimeItemUseModule : public GameModuleBase {
public:
    void Inited() override;

    /// Stores a non-empty record, recomputes at once and broadcasts "MN_RefreshLimitItem"; an empty text keeps it.
    void SetLimitTimeItemUseData(const std::string& text);
    /// Seconds left of the buff; 0 when it does not run, and for a kind without a countdown.
    std::int64_t GetLimitItemTime(LimitTimeItemType type) const;
    void timeRefResh();

    std::shared_ptr<const LimitTimeItemUseData> limitTimeItemUseData;
    engine::OrderedMap<LimitTimeItemType, std::int64_t> limitTimeItemDowmTimeDic;

private:
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
