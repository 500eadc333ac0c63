#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Faults.h"
#include "engine/core/Promise.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"

namespace tandu::testing {

/// The shell's roads for a start with no business server behind them: every request rejects with `why`, and a fault
/// of the start-up shows nothing.
inline void NoServerRoads(const std::string& why = "no server in this test") {
    auto& services = Tandu::Game::ShellServices::Get();
    services.requestData = [why](std::int32_t, std::string) { return engine::Promise<std::string>::Rejected(why); };
    services.showStartupError = [](const std::string&, std::function<void()>) {};
}

/// Starts the game shell with its default settings over roads that reach no server, with no fault counted yet.
inline void StartShellWithoutServer() {
    engine::ResetFaults();
    NoServerRoads();
    Tandu::Game::GameInfoDef::Override(std::make_shared<Tandu::Game::GameInfoDef>());
    Tandu::Game::Game::Instance().Startup();
}

}  // namespace tandu::testing
