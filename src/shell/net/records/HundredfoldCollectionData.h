/*
 * Describes the hundredfold collection as nested text records: the main record holds the player's
 * own samples, progress and a short list of rivals, while the details record holds full sample
 * records. Both rival forms carry a UserRoleId. Each Layout fixes the order of the parts, and
 * every nesting level uses a separator different from those around it. Where a member has the same
 * name as its type, the type is written with a leading "::", because the member name hides it
 * inside the struct.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/net/records/RecordText.h"

/// One participant of the hundredfold collection with the count collected by each sampled moment.
struct HundredfoldCollectionRecordData {
    /// Seconds after the event's start at which the progress was sampled.
    std::vector<std::int32_t> RecordTime;
    // Running totals, one for each entry of RecordTime: times {60, 120} with counts {5, 9} mean 5
    // collected by second 60 and 9 by second 120.
    std::vector<std::int32_t> RecordHundredfoldCollectionCount;
    std::int32_t RoleAvatar = 0;
    std::int32_t RoleAvatarBoxs = 0;
    std::int32_t SId = 0;
    std::string UserName;
    std::int64_t UserRoleId = 0;

    ENGINE_FIELDS(RecordTime, RecordHundredfoldCollectionCount, RoleAvatar, RoleAvatarBoxs, SId, UserName, UserRoleId)
    bool operator==(const HundredfoldCollectionRecordData&) const = default;

    static constexpr std::string_view kTextName = "HundredfoldCollectionRecordData";
    // Separates the seven parts; the two sample lists use "_" inside their own part, so a record
    // starts like "60_120*5_9*".
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // Times come before counts. Both are integer lists of the same form, so swapping them
        // would still compile and read, but with the wrong meaning.
        parts(List('_', RecordTime, EmptyPart::EmptyList),
              List('_', RecordHundredfoldCollectionCount, EmptyPart::EmptyList), RoleAvatar, RoleAvatarBoxs, SId,
              UserName, UserRoleId);
    }
};

/// The player's progress in the hundredfold collection and its rewards.
struct HundredfoldCollectionProgressInfo {
    // The amount precedes its level here, the opposite of CodexProgressData, which puts the level
    // first.
    std::int32_t HundredfoldCollectionProgress = 0;
    std::int32_t HundredfoldCollectionProgressLevel = 0;
    std::int32_t HundredfoldCollectionRewardProgress = 0;
    std::int32_t HundredfoldCollectionRewardProgressLevel = 0;

    ENGINE_FIELDS(HundredfoldCollectionProgress, HundredfoldCollectionProgressLevel,
                  HundredfoldCollectionRewardProgress, HundredfoldCollectionRewardProgressLevel)
    bool operator==(const HundredfoldCollectionProgressInfo&) const = default;

    static constexpr std::string_view kTextName = "HundredfoldCollectionProgressInfo";
    // The same separator as in the participant record; they don't clash because each sits in its
    // own "|" part of the main record.
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        // The progress pair goes first, then the reward pair. All four are plain integers, so only
        // their position tells them apart: 30, 2, 10, 1 is written "30*2*10*1".
        parts(HundredfoldCollectionProgress, HundredfoldCollectionProgressLevel, HundredfoldCollectionRewardProgress,
              HundredfoldCollectionRewardProgressLevel);
    }
};

/// A simulated rival of the hundredfold collection.
struct HundredfoldCollectionAIItem {
    std::int32_t HundredfoldCollectionAILevel = 0;
    std::int64_t UserRoleId = 0;

    ENGINE_FIELDS(HundredfoldCollectionAILevel, UserRoleId)
    bool operator==(const HundredfoldCollectionAIItem&) const = default;

    static constexpr std::string_view kTextName = "HundredfoldCollectionAIItem";
    static constexpr char kPartSeparator = '*';
    template <class Parts>
    void Layout(Parts& parts) {
        parts(HundredfoldCollectionAILevel, UserRoleId);
    }
};

/// The hundredfold collection: the player's own record and progress, the rivals and the event's flags.
struct HundredfoldCollectionData {
    /// The id of the ranking reward earned; empty when none is pending.
    std::string ActivityReward;
    ::HundredfoldCollectionRecordData HundredfoldCollectionRecordData;
    // Rivals by level and role id only; their sampled counts are in
    // HundredfoldCollectionDetailsData.
    std::vector<HundredfoldCollectionAIItem> HundredfoldCollectionAIItemList;
    ::HundredfoldCollectionProgressInfo HundredfoldCollectionProgressInfo;
    std::int32_t HundredfoldCollectionWinningStreakCount = 0;
    bool IsEnd = false;
    bool IsStart = false;
    std::int64_t ActivityEndTime = 0;

    ENGINE_FIELDS(ActivityReward, HundredfoldCollectionRecordData, HundredfoldCollectionAIItemList,
                  HundredfoldCollectionProgressInfo, HundredfoldCollectionWinningStreakCount, IsEnd, IsStart,
                  ActivityEndTime)
    bool operator==(const HundredfoldCollectionData&) const = default;

    static constexpr std::string_view kTextName = "HundredfoldCollectionData";
    // The outermost separator. Within its parts come "," between rivals, "*" between a nested
    // record's members and "_" between samples.
    static constexpr char kPartSeparator = '|';
    template <class Parts>
    void Layout(Parts& parts) {
        using namespace record_text;
        // The rival list stands between the two nested records, and IsEnd goes before IsStart.
        parts(ActivityReward, HundredfoldCollectionRecordData,
              List(',', HundredfoldCollectionAIItemList, EmptyPart::EmptyList), HundredfoldCollectionProgressInfo,
              HundredfoldCollectionWinningStreakCount, IsEnd, IsStart, ActivityEndTime);
    }
};

/// The records of the hundredfold collection's rivals, fetched apart.
struct HundredfoldCollectionDetailsData {
    std::vector<HundredfoldCollectionRecordData> Records;

    ENGINE_FIELDS(Records)
    bool operator==(const HundredfoldCollectionDetailsData&) const = default;

    static constexpr std::string_view kTextName = "HundredfoldCollectionDetailsData";
    // The record has a single part, so there is nothing to separate at this level; the "," between
    // records belongs to the list.
    static constexpr char kPartSeparator = 0;
    template <class Parts>
    void Layout(Parts& parts) {
        // Unlike the other lists in these records, this one names no EmptyPart and takes the
        // default of List for an empty part.
        parts(record_text::List(',', Records));
    }
};
