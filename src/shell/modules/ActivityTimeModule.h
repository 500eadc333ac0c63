#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ActivityTimeData.h"

namespace Tandu::Game {

/// When each timed event and offer runs: the server's windows by type, a countdown of each, and whether the main
/// menu should pop an event up on its own (once a run, and the daily gift once a day).
class ActivityTimeModule : public GameModuleBase {
public:
    using PopMemory = engine::OrderedMap<int, std::int64_t>;
    static constexpr std::string_view kPopKey = "activityPopDic";

    void Init() override;
    void Inited() override;

    /// Takes the server's windows; every non-empty text fills the table afresh.
    void SetActivityTimeData(const std::string& data);
    void timeRefResh();
    /// The window of a type; null when the server sent none.
    const ActivityTimeItem* GetActivityTime(ActivityTimeType type) const;
    /// Seconds left of a window; -1 for a type without one.
    std::int64_t GetActivityDownTime(ActivityTimeType type) const;
    /// Whether the event should pop up now; a true answer is remembered, so the same run answers false next time.
    bool IsShowActivitiPop(ActivityTimeType type);

    std::shared_ptr<const ActivityTimeData> activityTimeData;
    engine::OrderedMap<ActivityTimeType, ActivityTimeItem> activityTimeDic;
    engine::OrderedMap<ActivityTimeType, std::int64_t> activityDownTimeDic;
    PopMemory activityPopDic;

    /// The day of the month of the device's local date; replaced by tests.
    static inline std::function<int()> localDayOfMonth;

private:
    void SavePops();
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
