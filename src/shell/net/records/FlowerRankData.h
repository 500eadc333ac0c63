#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/net/records/RecordText.h"

/// One participant of the flower ranking with the flowers collected by each sampled moment.
struct FlowerRankRecordData {
    /// Seconds after the event's start at which the progress was sampled.
    std::vector<std::int32_t> RecordTime;
    /// Flowers collected by each sampled moment, one for each entry of RecordTime.
    std::vector<std::int32_t> RecordFlowerCount;
    std::int32_t RoleAvatar = 0;
    std::int32_t RoleAvatarBoxs = 0;
    std::int32_t SId = 0;
    std::string UserName;
    std::int64_t UserRoleId = 0;

    ENGINE_FIELDS(RecordTime, RecordFlowerCount, RoleAvatar, RoleAvatarBoxs, SId, UserName, UserRoleId)
    bool operator==(const FlowerRankRecordData&) const = default;

    static constexpr std::string_view kTextName = "FlowerRankRecordData";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        parts(List('_', RecordTime, EmptyPart::EmptyList), List('_', RecordFlowerCount, EmptyPart::EmptyList),
              RoleAvatar, RoleAvatarBoxs, SId, UserName, UserRoleId);
    }
};

/// A simulated rival of the flower ranking.
struct FlowerRankAIItem {
    std::int32_t FlowerRankAILevel = 0;
    std::int64_t UserRoleId = 0;

    ENGINE_FIELDS(FlowerRankAILevel, UserRoleId)
    bool operator==(const FlowerRankAIItem&) const = default;

    static constexpr std::string_view kTextName = "FlowerRankAIItem";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(FlowerRankAILevel, UserRoleId);
    }
};

/// The flower ranking: the player's own record, the rivals and the event's flags.
struct FlowerRankData {
    /// The id of the ranking reward earned; empty when none is pending.
    std::string ActivityReward;
    ::FlowerRankRecordData FlowerRankRecordData;
    std::vector<FlowerRankAIItem> FlowerRankAIItemList;
    bool IsEnd = false;
    bool IsStart = false;
    std::int64_t ActivityEndTime = 0;

    ENGINE_FIELDS(ActivityReward, FlowerRankRecordData, FlowerRankAIItemList, IsEnd, IsStart, ActivityEndTime)
    bool operator==(const FlowerRankData&) const = default;

    static constexpr std::string_view kTextName = "FlowerRankData";
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        parts(ActivityReward, FlowerRankRecordData, List(',', FlowerRankAIItemList, EmptyPart::EmptyList), IsEnd,
              IsStart, ActivityEndTime);
    }
};

/// The records of the flower ranking's rivals, fetched apart.
struct FlowerRankDetailsData {
    std::vector<FlowerRankRecordData> Records;

    ENGINE_FIELDS(Records)
    bool operator==(const FlowerRankDetailsData&) const = default;

    static constexpr std::string_view kTextName = "FlowerRankDetailsData";
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        parts(record_text::List(',', Records));
    }
};
