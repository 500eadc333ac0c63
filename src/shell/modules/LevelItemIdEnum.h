#pragma once

#include <cstdint>

namespace Tandu::Game {

/// Item ids of the things a level spends or sells: start boosters, tools, goose tools and revives.
enum class LevelItemIdEnum : std::int32_t {
    None = 0,
    Power = 2,
    Rocket = 4,
    ExtraTime = 5,
    SuperRocket = 6,
    Spring = 7,
    Fan = 8,
    MagicStick = 9,
    GooseLevelMove = 22,
    GooseLevelMagnet = 23,
    GooseLevelRest = 24,
    /// Continues a level lost on time: before the first revive of the level, and after it.
    LevelRevive = 47,
    LevelRevive2 = 48,
    /// Continues a level lost with a full bar: before the first revive, and after it.
    LevelClear = 49,
    LevelClear2 = 50,
    GooseLevelRevive = 51,
    GooseLevelClear = 52,
};

}  // namespace Tandu::Game
