#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

/// The entry of the developer scene: waits for the asset system and opens the test panel. It signs nobody in and
/// starts no game shell.
class EntryPoint1 : public engine::Behaviour {
public:
    static constexpr const char* kTestPanel = "TestPanel";

    void Start() override;
    void OnUpdate() override {}
    engine::Routine InitImpl();

private:
    engine::Routine StartRoutineImpl();
};
