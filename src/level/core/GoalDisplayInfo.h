#pragma once

#include <string>

namespace Tandu::Game {

/// One goal entry of a level: the model type, how many are still to clear and the goal icon, built by the model
/// manager and shown by the goal display (which names it as its own `GoalDisplayInfo`).
struct GoalDisplayInfo {
    /// The icon's name in the sprite registry; empty until the icon has loaded, or when it failed.
    std::string sprite;
    int num = 0;
    std::string puppetType;
};

}  // namespace Tandu::Game
