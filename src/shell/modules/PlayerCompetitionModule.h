#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/rows/EventRows.h"
#include "engine/core/Promise.h"
#include "engine/fields/Fields.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/PlayerCompetitionData.h"

namespace Tandu::Game {

/// One line of the race standings: the steps shown and the time of the last one, and who.
struct ShowPlayerCompetitionData {
    int StepCount = 0;
    int Time = 0;
    int RoleAvatar = 0;
    int RoleAvatarBoxs = 0;
    int SId = 0;
    std::string UserName;
    std::int64_t UserRoleId = 0;
    ENGINE_FIELDS(StepCount, Time, RoleAvatar, RoleAvatarBoxs, SId, UserName, UserRoleId)
};

/// The player race: the server's record, the racers' step schedules played out against the clock as standings,
/// the defeat report when a rival finishes first, and what the race panel still has to play.
class PlayerCompetitionModule : public GameModuleBase {
public:
    enum Animation { kNothing = 0, kMoved = 1, kLost = 2, kRewardReady = 3, kRewardShown = 4 };
    static constexpr std::string_view kAnimationKey = "PlayerCompetitionAnimactionState";
    static constexpr std::string_view kShownKey = "OldShowPlayerCompetitionRecordListData";
    /// A step shows this many seconds before it is due.
    static constexpr int kLeadSeconds = 5;

    void Inited() override;
    void OnDestroy() override;

    void SetPlayerCompetitionData(const std::string& text);
    void SetPlayerCompetitionRecordListData();
    void CheckPlayerCompetitionDetails();
    engine::Promise<> GetPlayerCompetitionDetails();
    engine::Promise<> PlayerCompetitionStart();
    engine::Promise<> GetPlayerCompetitionReward();
    engine::Promise<> PlayerCompetitionActivityFail();
    int GetPlayerCompetitionState() const { return playerCompetitionState; }
    std::shared_ptr<const PlayerCompetitionData> GetPlayerCompetitionData() const { return playerCompetitionData; }
    std::tuple<int, std::vector<ShowPlayerCompetitionData>, std::vector<ShowPlayerCompetitionData>>
    GetPlayerCompetitionInfo() const;
    /// The race panel's acknowledgement: 1 the standings were shown, 2 the defeat, 3 the reward.
    void SetPlayerCompetitionInfo(int type);
    std::shared_ptr<ItemData> GetPlayerCompetitionRewardJsonData(int stage) const;
    void setPlayerCompetitionState();

    std::shared_ptr<const PlayerCompetitionData> playerCompetitionData;
    std::vector<PlayerCompetitionRecordData> playerCompetitionRecordListData;
    std::vector<ShowPlayerCompetitionData> showPlayerCompetitionRecordListData;
    std::vector<std::shared_ptr<Conf::Players_race>> players_race;
    int playerCompetitionState = 1;
    int animactionState = kNothing;
    std::vector<ShowPlayerCompetitionData> oldShowPlayerCompetitionRecordListData;

private:
    void SaveAnimation();
    void restAnimationInfo();
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
