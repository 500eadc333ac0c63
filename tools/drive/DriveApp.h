#pragma once

#include <functional>

#include "engine/fields/Json.h"

namespace drive {

/// How a program built on the driver may differ from the plain driver.
struct DriveAppOptions {
    /// Also offers `--window`, which opens a real window and plays by mouse instead of reading commands.
    bool allowWindow = false;
    /// Adds members to the answer of `state`.
    std::function<void(engine::Json& state)> describe;
};

/// The driver's whole program: options, set-up, the command loop, and the exit status.
int RunDriveApp(int argc, char** argv, const DriveAppOptions& options = {});

}  // namespace drive
