#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Connect.h"
#include "app/Launch.h"
#include "app/StartGame.h"
#include "engine/core/ContentFolder.h"
#include "engine/device/Host.h"
#include "framework/logging/LogUtil.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"
#include "storage/Vlt.h"

int main(int argc, char** argv) {
    CLI::App cli("Tandu: toys tumble into a box; tap them into the bar, and three alike clear.");
    app::LaunchOptions options{.data = app::DefaultDataFolder(), .content = app::DefaultContentFolder(argv[0])};
    std::string server;
    std::string trust;
    std::string data = options.data.string();
    cli.add_option("--data", data, "Folder of saved data");
    cli.add_option("--server", server, "Host of a separate server; without it the server runs inside the game");
    cli.add_option("--trust", trust, "Certificate of that server");
    cli.add_flag("--developer", options.developer, "Shows the developer button");
    cli.add_option("--scene", options.scene, "Opens a scene that no menu leads to");
    std::string scenes;
    cli.add_option("--scenes", scenes, "Another folder of scenes, such as test fixtures");
    CLI11_PARSE(cli, argc, argv);
    options.data = data;

    try {
        app::CheckFolders(options);
        // The log file records the whole run, so it starts before the first scene; it is closed at exit.
        Qv::RDCenter::LogUtil::runtimeInitBeforeFirstScene(options.data);
        engine::SetContentFolder(options.content);
        // Before anything is read, so that encrypted records read from the first frame on.
        Kvt::LocalStore store(options.data);
        // Before the first scene, whose start-up logs in.
        const std::unique_ptr<standin::StandInServer> ownServer =
            app::ConnectServers({.host = server, .trust = trust}, options.data, options.content);
        options.server = ownServer.get();
        engine::Host host({.headless = false});
        host.beforeExit = [] { Kvt::Vlt::Save(); };
        const std::unique_ptr<app::StartedGame> game = app::StartGame(host, options, scenes);
        return host.RunWindow();
    } catch (const std::exception& error) {
        std::cerr << "tandu: " << error.what() << '\n';
        return 1;
    }
}
