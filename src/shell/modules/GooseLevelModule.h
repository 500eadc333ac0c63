#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "content/rows/LevelRows.h"
#include "content/rows/ShopRows.h"
#include "engine/core/Promise.h"
#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "shell/net/records/GooseLevelData.h"
#include "shell/net/records/GooseLevelMessages.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/PublicData.h"

namespace Tandu::Game {

/// The player's goose-mode record and the server road of goose levels in both grades: start, buying and using
/// goose items, the result; the daily and per-level limits, and the advert and share that pay for an item.
class GooseLevelModule : public GameModuleBase {
public:
    /// Ways of paying for a goose item: coins, or an advert or a share.
    static constexpr int kBuyWithCoins = 1;
    static constexpr int kBuyWithAdvert = 2;

    void Inited() override;

    void SetGooseLevelData(const std::string& text);
    /// The record of the normal grade for `GooseLevelModelType::Normal`, else of the difficult grade.
    const GooseLevelModelData& GetGooseLevelData(int difficulty) const;
    /// The level to load: the developer panel's goose index while it is open, else the grade's `CurLevel`.
    int GetGooseLevelCurLevel(int difficulty) const;
    /// The item's uses in the current level; 0 when the record has no entry for it.
    int GetGooseLevelItemUseCount(int itemId) const;
    /// The coin-shop row of the item; null when it has none.
    std::shared_ptr<const Conf::Shop_coin> GetShopCoinsDic(LevelItemIdEnum item) const;
    /// A win is still allowed today in the grade.
    bool IsStartGooseLevel(int difficulty) const;
    /// A revive of this item can still be had in the current level.
    bool CheckGooseLevelUseItemState(int difficulty, LevelItemIdEnum item) const;
    /// 1 where the time-up (element 0) or bar-full (element 1) revive is used up, for the analytics.
    std::array<int, 2> getGooseReviveType(int difficulty) const;
    /// The tool's use limit in the current level is reached.
    bool checkBottomItemState(int difficulty, int itemId) const;

    engine::Promise<> StartGooseLevel(int difficulty);
    engine::Promise<> GooseLevelBuy(int difficulty, LevelItemIdEnum item, int buyType);
    engine::Promise<> GooseLevelUseItem(int difficulty, LevelItemIdEnum item);
    engine::Promise<> GoosePlayAdv();
    engine::Promise<> GooseShare();
    engine::Promise<> GooseLevelResult(int difficulty, bool isWin);

    GooseLevelData gooseLevelData;
    ItemData LevelPowerConsume;
    int goldId = 0;
    engine::OrderedMap<int, std::shared_ptr<const Conf::Shop_coin>> shopCoinsItemIdDic;
    engine::OrderedMap<int, std::shared_ptr<const Conf::CastleDaETheme>> normalCastleDaEThemeDic;
    engine::OrderedMap<int, std::shared_ptr<const Conf::CastleDaETheme>> difficultyCastleDaEThemeDic;
    int gooseNormalLevelDailyCount = 0;
    int gooseDifficultyLevelDailyCount = 0;

private:
    GooseLevelModelData& Grade(int difficulty);
    /// The grade's level row of its `CurLevel`; null when the grade's map has none.
    const Conf::CastleDaETheme* CurrentRow(int difficulty) const;
    bool hasGooseLevelData = false;
};

/// The global goose-mode counters the goose menu shows.
class PublicDataModule : public GameModuleBase {
public:
    void Inited() override;
    void SetPublicData(const std::string& text);
    /// The global counts: levels cleared, then levels started.
    std::array<std::int64_t, 2> GetGooseLevelPublicData() const;

    PublicData publicData;

private:
    bool hasPublicData = false;
};

}  // namespace Tandu::Game
