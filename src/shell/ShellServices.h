#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Promise.h"

namespace Tandu::Game {

/// The roads from the shell into the parts that sit beside it: the business client, the SDK bridge, analytics and
/// the start-up loading screen. Each owner installs its road when it starts; a road still empty is one whose owner
/// has not started (as in a test or a tool), and using it logs an error (requests reject) instead of pretending to
/// work.
struct ShellServices {
    /// Business client: sends a signed request of the protocol with the request's JSON; resolves with the reply's
    /// body text, rejects with the transport, signing or login failure.
    std::function<engine::Promise<std::string>(std::int32_t protocol, std::string dataJson)> requestData;
    std::function<std::string()> accountName;
    std::function<bool()> isNewAccount;
    std::function<std::int64_t()> uid;

    /// Start-up loading screen: progress in whole per cent; a fault with a retry; closing it.
    std::function<void(int percent, bool animate)> setProgress;
    std::function<void(const std::string& message, std::function<void()> retry)> showStartupError;
    std::function<void()> closeLoading;

    /// Enters the first goose level on the first run of an installation: resolves once the level is being entered,
    /// rejects when the server refuses it. Installed by the goose-level mode.
    std::function<engine::Promise<>()> startFirstGooseLevel;

    /// Level scene roads of the level modes and the player guide: marks the slot-bar theme textures to be applied
    /// again; marks the guide busy before a level loads; starts the guide for a loaded scene.
    std::function<void()> reloadThemeTextures;
    std::function<void()> resetGuideState;
    std::function<engine::Promise<>(const std::string& sceneName)> loadGuideLogic;
    /// Analytics: the main page was viewed.
    std::function<void(const std::string& building, int rewardCountdown)> reportMainPageView;

    /// A scene that no menu leads to, entered at the end of the start-up in place of the goose menu; empty for
    /// the menu. Set by the program from `--scene`.
    std::string startScene;
    /// Ends the program, as closing its window does.
    std::function<void()> quitApplication;

    /// A toast of a text for some seconds.
    std::function<void(const std::string& text, float seconds)> toast;

    /// SDK bridge and analytics after the player is in.
    std::function<void(const std::string& account)> afterLogin;
    std::function<void()> newRoleCreate;
    /// Analytics: the player is in, with the login kind and the platform user id.
    std::function<void()> reportLoginSuccess;

    static ShellServices& Get();

    // Calls that log a missing road once per call and do nothing else.
    static engine::Promise<std::string> RequestData(std::int32_t protocol, std::string dataJson);
    static void SetProgress(int percent, bool animate = false);
    static void ShowStartupError(const std::string& message, std::function<void()> retry);
    static void CloseLoading();
    static void Toast(const std::string& text, float seconds = 3.0f);
};

}  // namespace Tandu::Game
