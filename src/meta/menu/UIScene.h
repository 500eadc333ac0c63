#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

/// The main menu scene's start: opens the top bar, the main panel and the bottom bar, lets the loading screen
/// fill and close, and starts the menu music.
class UIScene : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine StartRoutineImpl();
};
