#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rows/ProfileRows.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/SystemUnlockData.h"

namespace Tandu::Game {

/// The functions of the game that open as the player goes on, in the server's order.
enum class SystemFunction {
    None = -1,
    Mall = 0,
    SuperRocket = 1,
    Spring = 2,
    Fan = 3,
    MagicStick = 4,
    StarProgress = 5,
    Codex = 6,
    GooseMode = 7,
    StartItem = 8,
    DailyLogin = 9,
    WinningStreak = 10,
    PlayerCompetition = 11,
    HundredTreasure = 12,
    OperationPackage = 13,
    HundredfoldCollection = 14,
    FlowerRank = 15,
    MainLevel = 16,
};

/// Whether a function is open, and the hint a menu shows while it is not.
struct MainShowSystemUnlockInfo {
    bool IsUnlock = false;
    std::string UnlcokTip;
};

/// Knows which functions the player has opened, as the server last said, with a localised hint for each, and
/// which function a higher level opens next.
class SystemUnlockModule : public GameModuleBase {
public:
    using Row = std::shared_ptr<Conf::Function_unlock>;
    /// Seconds left of a timed event by its type; -1 when it is not in the event table. Given by the event module.
    using EventTimeLeft = std::function<std::int64_t(int activityTimeType)>;

    /// Takes over the server's unlock text; "MN_MainRefresh" follows once the flags have changed.
    void SetSystemUnlockData(const std::string& text);
    /// False for `None` and for a function the list does not hold.
    bool IsSystemUnlock(SystemFunction systemFunction) const;
    Row GetSystemUnlockJsonData(SystemFunction systemFunction) const;
    const std::map<SystemFunction, MainShowSystemUnlockInfo>& GetSystemUnlockInfoDic() const {
        return systemUnlockInfoDic;
    }
    Row GetCurLevelUnlockId(int curLevel) const;
    Row getLastLevelUnlockId(int curLevel) const;

    void SetUnlockTable(std::vector<Row> rows) { systemUnlockJson = std::move(rows); }
    void SetEventTimeLeft(EventTimeLeft timeLeft) { eventTimeLeft_ = std::move(timeLeft); }

    void Init() override;
    void Inited() override;

private:
    std::string HintFor(std::int32_t systemId) const;
    void RebuildHints();

    std::shared_ptr<const SystemUnlockData> systemUnlockData;
    std::vector<Row> systemUnlockJson;
    std::map<SystemFunction, MainShowSystemUnlockInfo> systemUnlockInfoDic;
    EventTimeLeft eventTimeLeft_;
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
