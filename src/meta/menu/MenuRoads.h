#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Promise.h"

/// What the menu needs of screens and services that live elsewhere in the game: the level services, the win screen,
/// the guide overlay and the device's vibration. Each is set by its owner when it starts; an unset road means the
/// service is not there, and the menu then leaves that part out rather than guess.
struct MenuRoads {
    /// The player's current main-line level (the next one to play).
    std::function<int()> currentLevel;
    /// The level record's levels won at the first try and longest winning streak, and the card collection's score.
    std::function<int()> firstTryWins;
    std::function<int()> maxWinningStreak;
    std::function<int()> collectionScore;
    /// Whether the level's row marks it as a hard level, so that its own start window opens.
    std::function<bool(int level)> isHardLevel;
    /// Answers and clears the win screen's flag that the menu opens after a won main-line level.
    std::function<bool()> takeWinFlag;
    /// Reads the win screen's flag without clearing it.
    std::function<bool()> peekWinFlag;
    /// Answers the stored result of the last level (1 a win) and resets it.
    std::function<int()> takeWinState;
    /// Seconds left of an unlimited-power buff, 0 when none runs.
    std::function<std::int64_t()> unlimitedPowerSeconds;
    /// Whether a score chest of the card collection can be claimed.
    std::function<bool()> codexRewardWaiting;
    /// Whether the guide overlay is guiding the player right now.
    std::function<bool()> guideGuiding;
    /// The device vibration switch: read, and flip.
    std::function<bool()> vibrationOn;
    std::function<void()> flipVibration;
    /// The game's privacy page, from the setting TANDU_PRIVACY_URL; empty while it is not set.
    std::string privacyUrl;
    /// Whether the game runs for its developers (--developer), who get the developer panel's button.
    bool developer = false;
    /// The level service's gold purchase of a level item (power is item 2).
    std::function<engine::Promise<>(int itemId)> levelBuy;
    /// Opens an address in the device's browser.
    std::function<void(const std::string&)> openUrl;

    static MenuRoads& Get();
};
