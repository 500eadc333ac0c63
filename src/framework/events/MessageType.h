#pragma once

#include <cstdint>

namespace Qv::RDCenter {

/// The kinds of message of the small message bus.
enum class MessageType : std::int32_t {
    GAME_START = 0,
    GAME_STOP = 1,
    GAME_PAUSE = 2,
    /// A short squeeze of the older castle screen's start button; the argument is ignored.
    EFFECT_GETITEM = 3,
    /// Shows the waiting overlay's blocking mask; no argument.
    GAME_SHOW_WAITING = 4,
    /// Hides the waiting overlay's mask; no argument.
    GAME_HIDE_WAITING = 5,
    /// Shows a toast; the argument is its text.
    GAME_SHOWTIP = 6,
    GAME_SHOWWIND = 7,
};

}  // namespace Qv::RDCenter
