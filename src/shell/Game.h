#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/base/StageSingleton.h"
#include "shell/GameModuleBase.h"
#include "shell/ModuleRegistry.h"

namespace Tandu::Game {

/// The game shell: owns the modules, starts them in their fixed order, passes the application's pause, focus and
/// quit on to them and ticks the advert countdowns. Every other part reaches a module through `GetModule<T>`.
class Game : public Qv::RDCenter::StageSingleton<Game> {
public:
    /// The panels that the start-up opens and closes once, so that they are built and cached before the menu.
    std::vector<std::string> initPanelList{"MainPanel", "TopPanel", "BottomPanel"};
    bool inited = false;
    /// Raised by the card collection's guide step, cleared by the panel that completes it; the shell only holds it.
    bool codexGuiding = false;

    /// Registers the modules, starts them and loads the player data; the first call is the one that counts.
    void Startup() override;

    template <class T>
    T* GetModule() const {
        return m_modules.Get<T>();
    }
    const ModuleRegistry& Modules() const { return m_modules; }
    /// The modules of the table that the game does not have yet, by name.

    /// Runs the action once the first player data has been applied: at once when it has, else in arrival order
    /// right after it. Lobby pushes and SDK notices that may come early (a country, a purchase) go through here.
    void WhenPlayerDataApplied(std::function<void()> action);
    bool PlayerDataApplied() const { return m_playerDataApplied; }

    bool IsGamePaused() const { return m_bGamePaused; }
    void PauseGame();
    void ResumeGame();
    /// Runs the action after the seconds of scaled time, unless the shell goes first.
    void DelayCall(float seconds, std::function<void()> action);

    void RegistEvent() {}
    void UnRegistEvent() {}
    void ClearCameraBuffer() {}

    /// The rest of the start-up once the player data is in: builds the main panels and enters the first scene.
    engine::Routine InitPanel();

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void OnDestroy() override;

protected:
    void Init() override;

private:
    void RegisterModules();
    void LoadPlayerData();
    void RunAfterPlayerData();
    void EnterFirstGooseLevel();
    void EnterGooseMenu();
    void LoadStartScene();
    void FinishStartup(bool firstRun);
    engine::Handle<Game> Alive() { return engine::Handle<Game>(this); }
    void ResumeOnAppResume();
    void CancelDelayedCalls();
    engine::Routine DelayRoutine(float seconds, std::function<void()> action);

    ModuleRegistry m_modules;
    bool m_bGamePaused = false;
    bool m_tempGamePausedFlag = false;
    bool m_started = false;
    bool m_playerDataApplied = false;
    std::vector<std::function<void()>> m_afterPlayerData;
    std::vector<engine::RoutineId> m_delayed;
};

}  // namespace Tandu::Game
