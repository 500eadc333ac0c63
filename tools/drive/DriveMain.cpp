/*
 * Runs the driver's program with default options, so without `--window`.
 */
#include "drive/DriveApp.h"

int main(int argc, char** argv) {
    return drive::RunDriveApp(argc, argv);
}
