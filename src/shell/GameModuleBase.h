#pragma once

namespace Tandu::Game {

/// Base of the game's modules: the state and server roads of one area of the game, made and driven by the shell.
/// The shell calls `Init` on every module before it calls `Inited` on any, so `Inited` may look up other modules.
class GameModuleBase {
public:
    virtual ~GameModuleBase() = 0;

    virtual void Init() { isInit = true; }
    virtual void Inited() {}
    /// Declared for the modules that keep a per-frame step; the shell does not dispatch it.
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnDestroy() {}
    virtual void OnGamePause() {}
    virtual void OnGameResumeImmediately() {}
    virtual void OnGameResume() {}
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*val*/) {}

    bool isInit = false;
};

inline GameModuleBase::~GameModuleBase() = default;

}  // namespace Tandu::Game
