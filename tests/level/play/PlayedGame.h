#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Launch.h"
#include "drive/Driver.h"
#include "drive/LevelDrive.h"
#include "engine/device/Host.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"
#include "support/TempFolder.h"

namespace app {
struct StartedGame;
}

namespace Tandu::Game {

/// The whole game, headless at 720x1280, with its in-process server, driven through the driver's hands. Each test
/// gets a game of its own: the network clients of an earlier one are let go before it starts and after it ends.
class PlayedGame : public ::testing::Test {
protected:
    PlayedGame();
    ~PlayedGame() override;

    /// Starts the game in `scene`, its random source seeded with `seed`.
    void Start(const std::string& scene, std::uint64_t seed, bool developer = false);
    void TearDown() override;

    void Seconds(double seconds) { driver->Run("wait " + std::to_string(seconds)); }

    engine::testing::TempFolder data;
    std::unique_ptr<Kvt::LocalStore> store;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<standin::StandInServer> server;
    std::unique_ptr<app::StartedGame> game;
    std::unique_ptr<drive::LevelDrive> level;
    std::unique_ptr<drive::Driver> driver;
};

}  // namespace Tandu::Game
