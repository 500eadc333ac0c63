#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ActivityTimeData.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/RecordText.h"

namespace Tandu::Game::events {

/// The state of a timed event as the menus read it.
enum State { kIdle = 1, kRunning = 2, kAwaitingResult = 3, kRewardToClaim = 4 };

/// The server's present time, which every event rule reads.
std::int64_t Now();
/// The event's window in the time table; none when the server sent none.
std::optional<ActivityTimeItem> Window(ActivityTimeType type);

/// What an event's record says about the player's part in the run.
struct Standing {
    bool rewardWaiting = false;
    bool joined = false;
    /// The player's run is over; only the joined events keep this flag.
    std::optional<bool> ended;
};

/// The common rule of the joined events (leaderboards, treasure, race): a reward to claim first; then a joined run
/// whose window has closed awaits its result; then a run inside its window (start excluded, end included), unless
/// the player's run is over, is running; else idle.
int StateOf(const Standing& standing, const std::optional<ActivityTimeItem>& window, std::int64_t now);

/// Joining is refused locally outside [start, end) of the window.
bool MayJoin(ActivityTimeType type);

/// The reward of the table row `id` of an event's reward table, from its [item id, count] pair; null without the row.
template <class Row>
std::shared_ptr<ItemData> RewardOf(const std::vector<std::shared_ptr<Row>>& rows, int id) {
    for (const auto& row : rows) {
        if (!row || row->ID != id) continue;
        const std::vector<int> reward = row->RewardItem.value_or(std::vector<int>{});
        return std::make_shared<ItemData>(
            ItemData{.ItemCount = reward.size() > 1 ? reward[1] : 0, .ItemId = reward.empty() ? 0 : reward[0]});
    }
    return nullptr;
}

/// The rivals' records of a details reply: record texts separated by commas; a text that does not read is left out.
template <class Record>
std::vector<Record> Rivals(const std::optional<std::string>& text) {
    std::vector<Record> rivals;
    const std::string details = text.value_or(std::string());
    for (std::size_t at = 0; at < details.size();) {
        const std::size_t end = std::min(details.find(',', at), details.size());
        if (auto record = ReadRecordText<Record>(details.substr(at, end - at))) rivals.push_back(std::move(*record));
        at = end + 1;
    }
    return rivals;
}

/// Listens to the three moments at which event states are recomputed: the day's change, its reload, a clock sync.
void OnStateMoments(Subscriptions& subscriptions, std::function<void()> recompute);

}  // namespace Tandu::Game::events
