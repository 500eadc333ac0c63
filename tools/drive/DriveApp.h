#pragma once

namespace drive {

/// How a program built on the driver may differ from the plain driver.
struct DriveAppOptions {
    /// Also offers `--window`, which opens a real window and plays by mouse instead of reading commands.
    bool allowWindow = false;
};

/// The driver's whole program: options, set-up, the command loop, and the exit status.
int RunDriveApp(int argc, char** argv, const DriveAppOptions& options = {});

}  // namespace drive
