#include "PlayedGame.h"

#include <chrono>
#include <cstdlib>

#include "app/Connect.h"
#include "app/StartGame.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/input/Input.h"
#include "engine/net/NetActivity.h"
#include "engine/scene/World.h"
#include "framework/debug/DeveloperMode.h"
#include "shell/ShellServices.h"
#include "shell/net/NetHooks.h"
#include "shell/net/ServerClients.h"
#include "support/BakedContentFolder.h"
#include "ui/dev/GmPanel.h"

namespace Tandu::Game {
namespace {}  // namespace

PlayedGame::PlayedGame() = default;
PlayedGame::~PlayedGame() = default;

void PlayedGame::Start(const std::string& scene, std::uint64_t seed, bool developer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::ResetFaults();
    engine::Input::Get().Reset();
    // The clients read the servers' addresses once, when first reached: a game that follows another in this process
    // must not talk to the servers of the one before.
    tandu::testing::ReleaseServerClients();
    // The panel of an earlier game is gone with it.
    GmPanel::Inst = {};
    const std::filesystem::path content = engine::testing::BakedContentFolder();
    engine::SetContentFolder(content);
    store = std::make_unique<Kvt::LocalStore>(data.Path());
    host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {720, 1280}});
    host->GetWorld().GetRandom().Seed(seed);
    server = app::ConnectServers({}, data.Path(), content);
    game = app::StartGame(
        *host, {.data = data.Path(), .content = content, .scene = scene, .seed = seed, .developer = developer}, "");
    level = std::make_unique<drive::LevelDrive>(host->GetUi());
    driver =
        std::make_unique<drive::Driver>(drive::Game{.world = &host->GetWorld(),
                                                    .step =
                                                        [this] {
                                                            // As the driver program does: replies in flight
                                                            // arrive before the next frame, however busy the
                                                            // machine is.
                                                            engine::NetActivity::WaitQuiet(std::chrono::seconds(5));
                                                            host->Step(false);
                                                        },
                                                    .playable = [this] { return level->Playable(); },
                                                    .screen = {720, 1280}});
}

void PlayedGame::TearDown() {
    driver.reset();
    level.reset();
    game.reset();
    host.reset();
    server.reset();
    tandu::testing::LetGoOfServerClients();
    // What the game's start set for the whole process goes with it: its roads, hooks and developer switch.
    ShellServices::Get() = ShellServices{};
    NetHooks::Current() = NetHooks{};
    Qv::RDCenter::DeveloperMode::enabled = false;
    EXPECT_EQ(engine::FaultCount(), 0);
}

}  // namespace Tandu::Game
