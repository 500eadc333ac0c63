#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/rows/EventRows.h"
#include "engine/core/Promise.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/DailyGiftPackData.h"
#include "shell/net/records/StarProgressData.h"

namespace Tandu::Game {

/// The seven-day sign-in gift: the server's state of each day, the reward table, and claiming the day that is due.
class DailyGiftPackModule : public GameModuleBase {
public:
    /// Day states: claimable now, claimed.
    enum DayState { kClaimable = 1, kClaimed = 2 };

    void Inited() override;
    void SetDailyGiftPackData(const std::string& text);
    /// Claims the first claimable day, which `RewardIndex` must name.
    engine::Promise<> GetDailyGiftPackReward(int RewardIndex);
    std::shared_ptr<const DailyGiftPackData> GetDailyGiftPackData() const { return dailyGiftPackData; }
    const std::vector<std::shared_ptr<Conf::Daily_reward>>& GetDailyRewardJson() const { return dailyRewards; }
    const std::vector<ItemList>& GetDailyRewardItems() const { return dailyRewardItems; }

    std::shared_ptr<const DailyGiftPackData> dailyGiftPackData;
    std::vector<std::shared_ptr<Conf::Daily_reward>> dailyRewards;
    std::vector<ItemList> dailyRewardItems;
};

/// The star ladder of a timed event: the stars of won levels fill its milestones, each with a reward. Turns each
/// change into the steps the reward show plays.
class StarProgressModule : public GameModuleBase {
public:
    void Inited() override;
    void SetStarProgressData(const std::string& text);
    /// Sends the stars of a won level; resolves with the stars the server counted.
    engine::Promise<int> UpdateStarProgress(int addCount);
    void ClearUpdateInfo();
    std::shared_ptr<const StarProgressData> GetStarProgressData() const { return starProgressData; }
    const std::vector<std::shared_ptr<Conf::Star_progress>>& GetStarProgressShowData() const {
        return starProgressJson;
    }
    int GetStarProgressState() const { return starProgressState; }
    const std::vector<int>& GetStarProgressChangeInfo() const { return updateInfo; }
    const std::vector<StarProgressTweenData>& GetStarProgressTweenInfo() const { return starProgressChangeList; }
    bool IsUpdate() const { return isUpdate; }
    void setStarProgressState();
    /// The steps of the last change, from `updateInfo`.
    void BuildSteps();

    std::shared_ptr<const StarProgressData> starProgressData;
    std::vector<std::shared_ptr<Conf::Star_progress>> starProgressJson;
    int starProgressState = 1;
    /// Old level, old count, new level, new count.
    std::vector<int> updateInfo;
    bool isUpdate = false;
    std::vector<StarProgressTweenData> starProgressChangeList;

private:
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
