/*
 * Supplies the shared clock, window lookup and state rules for timed events. Callers fetch the
 * time and window, then pass them with the player's standing to StateOf, which reads nothing else;
 * MayJoin does its own lookups.
 */
#include "shell/modules/EventRules.h"

#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/TimeModule.h"

namespace Tandu::Game::events {

// Gives 0 without a time module.
std::int64_t Now() {
    const auto* time = Game::Instance().GetModule<TimeModule>();
    return time ? time->GetGameTime() : 0;
}

std::optional<ActivityTimeItem> Window(ActivityTimeType type) {
    const auto* times = Game::Instance().GetModule<ActivityTimeModule>();
    if (!times) return std::nullopt;
    const ActivityTimeItem* item = times->GetActivityTime(type);
    // Returns a copy, so callers hold no pointer into the time table.
    return item ? std::optional<ActivityTimeItem>(*item) : std::nullopt;
}

int StateOf(const Standing& standing, const std::optional<ActivityTimeItem>& window, std::int64_t now) {
    if (standing.rewardWaiting) return kRewardToClaim;
    // Without a window the run has neither begun nor ended.
    if (!window) return kIdle;
    // Tested before running: in the end second itself a joined player awaits the result, while one
    // who has not joined still reads as running.
    if (standing.joined && now >= window->EndTime) return kAwaitingResult;
    if (!standing.ended.value_or(false) && window->StartTime < now && now <= window->EndTime) return kRunning;
    return kIdle;
}

bool MayJoin(ActivityTimeType type) {
    const auto window = Window(type);
    const std::int64_t now = Now();
    // The start second counts here, though StateOf still reports idle at that moment.
    return window && now >= window->StartTime && now < window->EndTime;
}

void OnStateMoments(Subscriptions& subscriptions, std::function<void()> recompute) {
    subscriptions.Listen<>(MessageName::ZeroPointTimeRefresh, recompute);
    subscriptions.Listen<>(MessageName::ZeroPointTimeRefreshFinish, recompute);
    subscriptions.Listen<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>(
        MessageName::ServerTimeRefresh,
        [recompute](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { recompute(); });
}

}  // namespace Tandu::Game::events
