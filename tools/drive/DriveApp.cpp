#include "drive/DriveApp.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/Connect.h"
#include "app/DescribePlayer.h"
#include "app/Launch.h"
#include "app/StartGame.h"
#include "drive/Driver.h"
#include "drive/LevelDrive.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/net/NetActivity.h"
#include "engine/net/WebSocketClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/logging/LogUtil.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/PlayerModule.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"
#include "storage/Vlt.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/UIWindowContainer.h"

namespace drive {
namespace {

/// How long a frame waits for the servers' replies in flight; a server that is slower than this is down.
constexpr std::chrono::milliseconds kLongestReply{5000};
/// How long the game is given to notice that the lobby went down or to log in again once it is back, and how often
/// it is looked at.
constexpr std::chrono::seconds kLobbyReturn{20};
constexpr std::chrono::milliseconds kLobbyPoll{20};

using Qv::RDCenter::Vista::UIRoot;
using Qv::RDCenter::Vista::UIWindow;
using Qv::RDCenter::Vista::UIWindowContainer;

/// The key of the window a node lies in, else the name of its root.
std::string PanelOf(engine::Node& node) {
    for (engine::Node* at = &node; at; at = at->Parent()) {
        if (const UIWindow* window = at->Find<UIWindow>(); window && !window->assetKey.empty()) {
            return window->assetKey;
        }
    }
    return node.Root().Name();
}

void CollectWindows(UIWindowContainer& container, std::vector<UIWindow*>& windows) {
    for (const engine::Handle<UIWindow>& window : container.childWindows()) {
        if (!window || !window->viewObject()) continue;
        windows.push_back(window.Get());
        if (window->HasWindowContainer()) CollectWindows(window->GetWindowContainer(), windows);
    }
}

/// The keys of the windows that show a view, the one drawn on top first.
std::vector<std::string> OpenPanels() {
    UIRoot* root = UIRoot::Instance();
    if (!root) return {};
    std::vector<UIWindow*> windows;
    for (const engine::Handle<Qv::RDCenter::Vista::UILayer>& layer : root->uiLayers()) {
        if (layer && layer->HasWindowContainer()) CollectWindows(layer->GetWindowContainer(), windows);
    }
    // Sorting orders rise up the layers and up each stack; equal orders keep the tree's order.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const UIWindow* a, const UIWindow* b) { return a->sortOrderBase() > b->sortOrderBase(); });
    std::vector<std::string> keys;
    for (const UIWindow* window : windows) keys.push_back(window->assetKey);
    return keys;
}

/// What a touch would reach now, each named after its node and the panel it lies in.
engine::Json Buttons(engine::UiSystem& ui) {
    engine::Json buttons = engine::Json::List();
    for (const engine::UiSystem::Tappable& tappable : ui.Tappables()) {
        engine::Node* node = tappable.node.Get();
        if (!node) continue;
        buttons.Items().push_back(engine::Json::Object({{"name", node->Name()},
                                                        {"panel", PanelOf(*node)},
                                                        {"x", static_cast<int>(tappable.point.x)},
                                                        {"y", static_cast<int>(tappable.point.y)}}));
    }
    return buttons;
}

/// The locale a phone set to the language reports: Chinese by region, the rest by the language alone.
std::string LocaleOfLanguage(const std::string& code) {
    if (code == "zh-CN") return "zh_CN";
    if (code == "zh-hant") return "zh_TW";
    return code;
}

engine::PixelRect ParseSafeArea(const std::string& text) {
    engine::PixelRect area;
    char comma[3] = {};
    std::istringstream in(text);
    in >> area.x >> comma[0] >> area.y >> comma[1] >> area.width >> comma[2] >> area.height;
    if (!in || !(in >> std::ws).eof() || comma[0] != ',' || comma[1] != ',' || comma[2] != ',' || area.width <= 0 ||
        area.height <= 0) {
        throw std::invalid_argument("--safe-area takes X,Y,WIDTH,HEIGHT, such as 0,120,1080,2220");
    }
    return area;
}

/// The texts on screen that a player could read, in tree order; empty ones are left out.
engine::Json Texts(engine::World& world) {
    engine::Json texts = engine::Json::List();
    for (const engine::Text* text : world.FindAllComponents<engine::Text>()) {
        if (!text->GetNode().ActiveInTree()) continue;
        std::string shown = text->Shown();
        if (!shown.empty()) texts.Items().push_back(engine::Json(std::move(shown)));
    }
    return texts;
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
    std::string safeArea;
    bool window = false;
    int playerLevel = 1;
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
    cli.add_option("--safe-area", safeArea, "The screen's safe area, X,Y,WIDTH,HEIGHT in pixels from the top left");
    cli.add_option("--sdk-fail", options.sdkFailures,
                   "Platform SDK requests that fail once each, such as 261 or 261:1028,267");
    cli.add_option("--player-level", playerLevel,
                   "The main-line level a new player starts at on the game's own server, with what opens by then");
    if (appOptions.allowWindow) cli.add_flag("--window", window, "Opens a real window and plays by mouse");
    CLI11_PARSE(cli, argc, argv);
    options.data = data;
    options.content = content;

    try {
        // Headless runs have no one to listen; the dummy driver keeps the sound code running without a device.
        if (!window) setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The language is the phone's, so that the game's own language control, which starts from the device's
        // language, keeps it.
        if (!options.language.empty()) setenv("LC_ALL", LocaleOfLanguage(options.language).c_str(), 1);
        app::CheckFolders(options);
        // The log file records the whole run, so it starts before the first scene; it is closed at exit.
        Qv::RDCenter::LogUtil::runtimeInitBeforeFirstScene(options.data);
        engine::SetContentFolder(options.content);
        // Before anything is read, so that encrypted records read from the first frame on.
        Kvt::LocalStore store(options.data);
        engine::Host host({.headless = !window, .size = app::ParseSize(size)});
        host.beforeExit = [] { Kvt::Vlt::Save(); };
        engine::World& world = host.GetWorld();
        world.GetRandom().Seed(options.seed);
        // The server started in this process draws its cards and packs from the same seed.
        if (!window) ::setenv("TANDU_SERVER_SEED", std::to_string(options.seed).c_str(), 1);
        // The virtual wall clock starts at a fixed moment, so that one seed and one script give one game.
        constexpr double kStartOfTime = 1798761600;  // 2027-01-01 00:00 UTC
        // It then runs with the frames, so that a day passes in the game as its frames do.
        if (!window)
            world.GetClock().SetWallClockSource([&world] { return kStartOfTime + world.GetClock().RealTime(); });
        // The in-process server keeps the game's clock, so that signed time stamps agree with it.
        const std::optional<std::int64_t> clockOffset =
            window ? std::nullopt
                   : std::optional<std::int64_t>(static_cast<std::int64_t>(kStartOfTime) -
                                                 std::chrono::duration_cast<std::chrono::seconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count());
        const std::unique_ptr<standin::StandInServer> ownServer =
            app::ConnectServers({.host = server, .trust = trust}, options.data, options.content, clockOffset);
        if (ownServer) ownServer->SetNewPlayerLevel(playerLevel);
        options.server = ownServer.get();
        const std::unique_ptr<app::StartedGame> game = app::StartGame(host, options, scenes);
        // The driver stands in for the phone: it gives the screen its size and safe area.
        game->device.SetSimulated(true);
        // A game that quits itself, as after deleting the account, ends the run as a closed window would.
        bool quitting = false;
        if (!window) Tandu::Game::ShellServices::Get().quitApplication = [&quitting] { quitting = true; };
        // A phone's notch and rounded corners, for looking at how screens fit around them.
        if (!safeArea.empty()) game->device.SetSafeArea(ParseSafeArea(safeArea));
        if (window) return host.RunWindow();

        // The game's own server keeps the game's virtual clock, also across a `clock` jump, so that both agree on the
        // day and on the requests' time stamps however fast the frames run.
        auto followClock = [&world, &ownServer] {
            if (ownServer) ownServer->SetTime(world.GetClock().WallClockSeconds());
        };
        const LevelDrive level(host.GetUi());
        Driver driver(
            {.world = &world,
             // Replies in flight arrive before the next frame, so that one script gives one game.
             .step =
                 [&host, &followClock] {
                     followClock();
                     engine::NetActivity::WaitQuiet(kLongestReply);
                     host.Step(false);
                 },
             .shot = [&host](const std::string& path) { host.Screenshot(path); },
             .buttons = [&host] { return Buttons(host.GetUi()); },
             .panels = OpenPanels,
             .describe =
                 [&appOptions, &world, &level](engine::Json& state) {
                     if (!state.Find("texts")) state.Set("texts", Texts(world));
                     app::DescribePlayer(state);
                     level.Describe(state);
                     if (appOptions.describe) appOptions.describe(state);
                 },
             .models = [&level] { return level.ModelPoints(); },
             .playable = [&level] { return level.Playable(); },
             .command = [&level, &ownServer](Driver& hands,
                                             const std::vector<std::string>& words) -> std::optional<engine::Json> {
                 // The lobby of the server in the process goes down and comes up again, as a network would.
                 if (words[0] == "lobby" && words.size() == 2 && (words[1] == "down" || words[1] == "up")) {
                     if (!ownServer) throw std::invalid_argument("the lobby of a server of its own is not ours");
                     const bool up = words[1] == "up";
                     const std::uint64_t heard = engine::WebSocketClient::EventsPosted();
                     ownServer->SetLobbyOpen(up);
                     // The closed socket is heard on the network's thread: once it has posted what it heard, one
                     // frame takes it in, so that the script gives the same game however busy the machine.
                     const auto posted = std::chrono::steady_clock::now() + kLobbyReturn;
                     while (!up && engine::WebSocketClient::EventsPosted() == heard &&
                            std::chrono::steady_clock::now() < posted)
                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                     hands.Frames(1);
                     // A connect is spaced in real time, and the close may come in a second event: frames go
                     // on, a little apart, until the game has seen the change.
                     const auto giveUp = std::chrono::steady_clock::now() + kLobbyReturn;
                     while (std::chrono::steady_clock::now() < giveUp) {
                         const engine::Json state = hands.State();
                         const engine::Json* player = state.Find("player");
                         const engine::Json* lobby = player ? player->Find("lobby") : nullptr;
                         const bool open = lobby && lobby->IsText() && lobby->AsText() == "open";
                         if (open == up) {
                             // The login that follows is answered before the next frame, the pushes waiting
                             // with it.
                             if (up) hands.Frames(1);
                             return engine::Json::Object({{"ok", true}});
                         }
                         std::this_thread::sleep_for(kLobbyPoll);
                         hands.Frames(1);
                     }
                     return engine::Json::Object({{"ok", false},
                                                  {"error", up ? "the game did not log in to the lobby again"
                                                               : "the game did not notice that the lobby went down"}});
                 }
                 // Business and pay of the server in the process stop answering and answer again.
                 if (words[0] == "server" && words.size() == 2 && (words[1] == "down" || words[1] == "up")) {
                     if (!ownServer) throw std::invalid_argument("a server of its own is not ours to stop");
                     ownServer->SetHttpOpen(words[1] == "up");
                     hands.Frames(1);
                     return engine::Json::Object({{"ok", true}});
                 }
                 return level.Command(hands, words);
             },
             // The game was left for the time the clock moved: it goes to the background and comes back,
             // and takes the server's time again, as it does after its start.
             .clockMoved =
                 [&followClock] {
                     followClock();
                     Tandu::Game::Game& game = Tandu::Game::Game::Instance();
                     game.OnPause(true);
                     game.OnPause(false);
                     if (auto* player = game.GetModule<Tandu::Game::PlayerModule>())
                         player->TimeServerSync().Catch([](const std::string&) {});
                 },
             .seed = options.seed,
             .screen = glm::vec2(host.ScreenSize())});
        for (std::string line; !quitting && std::getline(std::cin, line);) {
            std::cout << driver.Run(line).Dump() << std::endl;
        }
        if (quitting) std::cerr << "tandu-drive: the game quits\n";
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
