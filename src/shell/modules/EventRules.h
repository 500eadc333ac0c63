#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ActivityTimeData.h"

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

/// Listens to the three moments at which event states are recomputed: the day's change, its reload, a clock sync.
void OnStateMoments(Subscriptions& subscriptions, std::function<void()> recompute);

}  // namespace Tandu::Game::events
