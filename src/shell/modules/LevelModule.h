#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/rows/ProfileRows.h"
#include "content/rows/ShopRows.h"
#include "engine/core/Promise.h"
#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/LevelData.h"
#include "shell/sdk/Analytics.h"

namespace Tandu::Game {

/// The places where the player guide appears; equal to the ids of the guide-position rows.
enum class GuidePositionEnum : std::int32_t {
    BasicOperations = 1,
    SuperRocket = 2,
    Spring = 3,
    Fan = 4,
    WoodenBox = 5,
    MagicWand = 6,
    StarProgress = 7,
    CollectStars = 8,
    Illustrated = 9,
    OpeningTtems = 10,
    GooseLevel = 11,
    StreakRewards = 12,
    WinningStreak = 13,
    DifficultLevel = 14,
    DailyLogin = 15,
    PlayerCompetition = 16,
    SlotMachine = 17,
    EndlessPacks = 18,
    HundredfoldCollection = 19,
    Safe = 20,
};

/// A guide position's row and whether the player's level has reached it.
struct GuidePositionData {
    std::shared_ptr<const Conf::Guide_position> GuidePosition;
    bool isUnlock = false;
};

/// The player's main-line level record and the server road of main-line levels: start, buying and spending
/// in-level items, and the result, whose reply it hands out to the other modules.
class LevelModule : public GameModuleBase {
public:
    void Inited() override;

    /// Replaces the record from a non-empty text and refreshes the guide positions; an empty text keeps it.
    void SetLevelData(const std::string& text);
    /// The record, with the developer panel's level index in `CurLevel` while its switch is on.
    LevelData GetLevelData() const;
    int GetWinningStreakCount() const;
    /// The coin-shop row of the item; null when it has none.
    std::shared_ptr<const Conf::Shop_coin> GetShopCoins(LevelItemIdEnum item) const;
    /// Whether the guide position is unlocked; false for a position without a row.
    bool GetGuidePositionData(GuidePositionEnum position) const;

    engine::Promise<> StartLevel(const std::vector<LevelItemIdEnum>& items);
    engine::Promise<> LevelBuy(LevelItemIdEnum item);
    engine::Promise<> LevelUseItem(const std::vector<int>& itemIds);
    engine::Promise<> LevelResult(bool isWin, int levelTime, int modleCount, bool isGetCard);

    /// The result state for the main menu's win animation, once: -1 before any result, 1 won, 2 lost, then 0.
    int GetWinState();
    /// 1 counts a time-up revive, 2 a bar-full revive; other types change nothing.
    void setReviveType(int type);
    const std::array<int, 2>& getReviveType() const { return reviveType; }

    LevelData levelData;
    ItemData LevelPowerConsume;
    int goldId = 0;
    engine::OrderedMap<int, std::shared_ptr<const Conf::Shop_coin>> shopCoinsItemIdDic;
    std::vector<int> levelStartItemList;
    engine::OrderedMap<GuidePositionEnum, GuidePositionData> guidePositionDic;
    /// 1 at start; the result screens write 2 for a win screen and 3 for a fail screen.
    int lastLevelWinState = 1;
    /// Revives bought in the current level: time-up ones, then bar-full ones.
    std::array<int, 2> reviveType{0, 0};
    int curState = -1;
    /// A level result was sent and the server did not count it (no answer, or a refusal): nothing it would grant was
    /// granted. The win screen reads it and clears it when it closes.
    bool lastResultRefused = false;

    /// The level clock's remaining seconds while a level runs; set by the level clock, empty outside a level.
    static inline std::function<int()> levelCountdown;

private:
    void RefreshGuidePositions();
    bool hasLevelData = false;
};

}  // namespace Tandu::Game
