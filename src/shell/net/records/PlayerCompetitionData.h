#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/net/records/RecordText.h"

/// One participant of the player competition with the moment each step was reached.
struct PlayerCompetitionRecordData {
    /// Seconds after the competition's start, one entry per step reached.
    std::vector<std::int32_t> RecordTime;
    std::int32_t RoleAvatar = 0;
    std::int32_t RoleAvatarBoxs = 0;
    std::int32_t SId = 0;
    std::string UserName;
    std::int64_t UserRoleId = 0;

    ENGINE_FIELDS(RecordTime, RoleAvatar, RoleAvatarBoxs, SId, UserName, UserRoleId)
    bool operator==(const PlayerCompetitionRecordData&) const = default;

    static constexpr std::string_view kTextName = "PlayerCompetitionRecordData";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        parts(List('_', RecordTime, EmptyPart::EmptyList), RoleAvatar, RoleAvatarBoxs, SId, UserName, UserRoleId);
    }
};

/// The stage of the competition the player is in and its steps.
struct PlayerCompetitionProgressInfo {
    std::int32_t PlayerCompetitionStage = 0;
    std::int32_t PlayerCompetitionStageStepCount = 0;

    ENGINE_FIELDS(PlayerCompetitionStage, PlayerCompetitionStageStepCount)
    bool operator==(const PlayerCompetitionProgressInfo&) const = default;

    static constexpr std::string_view kTextName = "PlayerCompetitionProgressInfo";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(PlayerCompetitionStage, PlayerCompetitionStageStepCount);
    }
};

/// A simulated rival of the player competition.
struct PlayerCompetitionAIItem {
    std::int32_t PlayerCompetitionAILevel = 0;
    std::int64_t UserRoleId = 0;

    ENGINE_FIELDS(PlayerCompetitionAILevel, UserRoleId)
    bool operator==(const PlayerCompetitionAIItem&) const = default;

    static constexpr std::string_view kTextName = "PlayerCompetitionAIItem";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(PlayerCompetitionAILevel, UserRoleId);
    }
};

/// The player competition: flags, the player's own record, the rivals and the stage.
struct PlayerCompetitionData {
    /// The id of the ranking reward earned; empty when none is pending.
    std::string ActivityReward;
    bool IsEnd = false;
    bool IsStart = false;
    ::PlayerCompetitionRecordData PlayerCompetitionRecordData;
    std::vector<PlayerCompetitionAIItem> PlayerCompetitionAIItemList;
    ::PlayerCompetitionProgressInfo PlayerCompetitionProgressInfo;
    /// When the player's competition started; its RecordTime entries count from here.
    std::int64_t StartActivityTime = 0;

    ENGINE_FIELDS(ActivityReward, IsEnd, IsStart, PlayerCompetitionRecordData, PlayerCompetitionAIItemList,
                  PlayerCompetitionProgressInfo, StartActivityTime)
    bool operator==(const PlayerCompetitionData&) const = default;

    static constexpr std::string_view kTextName = "PlayerCompetitionData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        parts(ActivityReward, IsEnd, IsStart, PlayerCompetitionRecordData,
              List(',', PlayerCompetitionAIItemList, EmptyPart::EmptyList), PlayerCompetitionProgressInfo,
              StartActivityTime);
    }
};

/// The records of the competition's rivals, fetched apart.
struct PlayerCompetitionDetailsData {
    std::vector<PlayerCompetitionRecordData> Records;

    ENGINE_FIELDS(Records)
    bool operator==(const PlayerCompetitionDetailsData&) const = default;

    static constexpr std::string_view kTextName = "PlayerCompetitionDetailsData";
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::List(',', Records));
    }
};
