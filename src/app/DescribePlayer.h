#pragma once

#include "engine/fields/Json.h"

namespace app {

/// Adds "player" to the driver's state: whether the player is signed in, who, how the lobby stands, and how far the
/// game shell is: its modules and whether the player's data has been applied to them.
void DescribePlayer(engine::Json& state);

}  // namespace app
