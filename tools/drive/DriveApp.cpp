#include "drive/DriveApp.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Launch.h"
#include "drive/Driver.h"
#include "engine/assets/StringTable.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace drive {
namespace {

/// What a touch would reach now, each named after its node and the root above it.
engine::Json Buttons(engine::UiSystem& ui) {
    engine::Json buttons = engine::Json::List();
    for (const engine::UiSystem::Tappable& tappable : ui.Tappables()) {
        engine::Node* node = tappable.node.Get();
        if (!node) continue;
        buttons.Items().push_back(engine::Json::Object({{"name", node->Name()},
                                                        {"panel", node->Root().Name()},
                                                        {"x", static_cast<int>(tappable.point.x)},
                                                        {"y", static_cast<int>(tappable.point.y)}}));
    }
    return buttons;
}

}  // namespace

int RunDriveApp(int argc, char** argv, const DriveAppOptions& appOptions) {
    CLI::App cli("Runs the game without a window, by commands on standard input, one a line; answers in JSON.");
    app::LaunchOptions options{.data = app::DefaultDataFolder(), .content = app::DefaultContentFolder(argv[0])};
    std::string data = options.data.string();
    std::string content = options.content.string();
    std::string size = "720x1280";
    std::string server;
    std::string trust;
    std::string scenes;
    bool window = false;
    cli.add_option("--data", data, "Folder of saved data");
    cli.add_option("--content", content, "Folder of baked content");
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--size", size, "Screen size, WIDTHxHEIGHT");
    cli.add_option("--language", options.language, "Language code, such as en, ar or ja");
    cli.add_option("--server", server, "Host of a separate server");
    cli.add_option("--trust", trust, "Certificate of that server");
    cli.add_flag("--developer", options.developer, "Shows the developer button");
    cli.add_option("--scene", options.scene, "Opens a scene that no menu leads to");
    cli.add_option("--scenes", scenes, "Another folder of scenes, such as test fixtures");
    if (appOptions.allowWindow) cli.add_flag("--window", window, "Opens a real window and plays by mouse");
    CLI11_PARSE(cli, argc, argv);
    options.data = data;
    options.content = content;

    try {
        // Headless runs have no one to listen; the dummy driver keeps the sound code running without a device.
        if (!window) setenv("SDL_AUDIODRIVER", "dummy", 0);
        app::CheckFolders(options);
        engine::SetContentFolder(options.content);
        engine::Host host({.headless = !window, .dataFolder = options.data, .size = app::ParseSize(size)});
        engine::World& world = host.GetWorld();
        world.GetRandom().Seed(options.seed);
        // The virtual wall clock starts at a fixed moment, so that one seed and one script give one game.
        constexpr double kStartOfTime = 1798761600;  // 2027-01-01 00:00 UTC
        if (!window) world.GetClock().SetWallClockSource([] { return kStartOfTime; });
        if (std::filesystem::exists(options.content / "strings")) {
            engine::StringTable::Get().Load(options.content / "strings");
            if (!options.language.empty()) engine::StringTable::Get().SetLanguage(options.language);
        }
        engine::TemplateLibrary templates(options.content);
        if (!scenes.empty()) templates.AddSceneFolder(scenes);
        templates.Install(world.Scenes());
        if (!options.scene.empty()) world.Scenes().Load(options.scene, engine::LoadMode::Single);
        if (window) return host.RunWindow();

        Driver driver({.world = &world,
                       .step = [&host] { host.Step(false); },
                       .shot = [&host](const std::string& path) { host.Screenshot(path); },
                       .buttons = [&host] { return Buttons(host.GetUi()); },
                       .describe = appOptions.describe});
        for (std::string line; std::getline(std::cin, line);) {
            std::cout << driver.Run(line).Dump() << std::endl;
        }
        // The end of input is a closed window.
        host.Close();
        const int faults = engine::FaultCount();
        if (faults > 0) std::cerr << "tandu-drive: " << faults << " faults were counted\n";
        return driver.AnyFailed() || faults > 0 ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << std::filesystem::path(argv[0]).filename().string() << ": " << error.what() << '\n';
        return 1;
    }
}

}  // namespace drive
