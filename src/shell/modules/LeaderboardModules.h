#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rows/EventRows.h"
#include "engine/core/Promise.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/FlowerRankData.h"
#include "shell/net/records/HundredfoldCollectionData.h"
#include "shell/net/records/ItemData.h"

namespace Tandu::Game {

/// One line of a leaderboard's standings: the count reached and when, and who.
struct ShowFlowerRankData {
    int FlowerCount = 0;
    int Time = 0;
    int RoleAvatar = 0;
    int RoleAvatarBoxs = 0;
    int SId = 0;
    std::string UserName;
    std::int64_t UserRoleId = 0;
};

struct ShowHundredfoldCollectionData {
    int HundredfoldCollectionCount = 0;
    int Time = 0;
    int RoleAvatar = 0;
    int RoleAvatarBoxs = 0;
    int SId = 0;
    std::string UserName;
    std::int64_t UserRoleId = 0;
};

/// The flower leaderboard: the player joins a run, competes against the server's rivals, whose progress plays out
/// against the clock, and claims the rank the server names when the run is over.
class FlowerRankModule : public GameModuleBase {
public:
    void Inited() override;

    void SetFlowerRankData(const std::string& text);
    /// Asks for the rivals when the event is open, not idle and none are held.
    void CheckFlowerRankDetails();
    engine::Promise<> FlowerRankStart();
    engine::Promise<> GetFlowerRankDetails();
    /// The standings now, best first; asks for the rivals first when none are held.
    const std::vector<ShowFlowerRankData>& GetFlowerRankRecordListData();
    int getOweFlowerCount();
    std::shared_ptr<ItemData> GetFlowerRankRewardJsonDataByRank(int rank) const;
    engine::Promise<> GetFlowerRankReward();
    std::shared_ptr<const FlowerRankData> GetFlowerRankData() const { return flowerRankData; }
    int GetFlowerRankState() const { return flowerRankState; }
    void setFlowerRankState();

    std::shared_ptr<const FlowerRankData> flowerRankData;
    std::vector<FlowerRankRecordData> flowerRankRecordListData;
    std::vector<ShowFlowerRankData> showFlowerRankRecordListData;
    std::vector<std::shared_ptr<Conf::Flower_leaderboard>> flower_Leaderboards;
    int flowerRankState = 1;

private:
    Subscriptions subscriptions_;
};

/// The hundredfold collection: the flower leaderboard's twin, with a progress ladder of its own rewards and a
/// winning-streak multiplier.
class HundredfoldCollectionModule : public GameModuleBase {
public:
    void Inited() override;

    void SetHundredfoldCollectionData(const std::string& text);
    void CheckHundredfoldCollectionDetails();
    engine::Promise<> HundredfoldCollectionStart();
    engine::Promise<> GetHundredfoldCollectionDetails();
    const std::vector<ShowHundredfoldCollectionData>& GetHundredfoldCollectionRecordListData();
    std::shared_ptr<ItemData> GetHundredfoldCollectionRewardJsonDataByRank(int rank) const;
    engine::Promise<> GetHundredfoldCollectionReward();
    /// Claims the ladder's reward; resolves with the reply's shown items.
    engine::Promise<std::string> GetHundredfoldCollectionProgressReward();
    HundredfoldCollectionProgressInfo GetHundredfoldCollectionProgressInfo() const;
    const std::vector<std::shared_ptr<Conf::Hundredfold_progress>>& GetHundredfoldCollectionProgressList() const {
        return hundredfoldCollection_Progress;
    }
    std::shared_ptr<ItemData> GetHundredfoldCollectionProgressJsonData() const;
    std::shared_ptr<const HundredfoldCollectionData> GetHundredfoldCollectionData() const {
        return hundredfoldCollectionData;
    }
    int GetHundredfoldCollectionState() const { return hundredfoldCollectionState; }
    void setHundredfoldCollectionState();
    /// The label of the streak multiplier: x1, x5, x10, x20, and x100 for any other count.
    static std::string StreakLabel(int winningStreakCount);

    std::shared_ptr<const HundredfoldCollectionData> hundredfoldCollectionData;
    std::vector<HundredfoldCollectionRecordData> hundredfoldCollectionRecordListData;
    std::vector<ShowHundredfoldCollectionData> showHundredfoldCollectionRecordListData;
    std::vector<std::shared_ptr<Conf::Hundredfold_leaderboard>> hundredfoldCollection_Leaderboards;
    std::vector<std::shared_ptr<Conf::Hundredfold_progress>> hundredfoldCollection_Progress;
    int hundredfoldCollectionState = 1;

private:
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
