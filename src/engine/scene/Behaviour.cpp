/*
 * Ties routines to their behaviour by passing each start and stop to the current world's routine
 * runner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // Checked because a behaviour may be destroyed when no world exists.
    if (World::Exists()) World::Current().Routines().StopAll(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // A refused start returns an empty id, and the routine ends with the parameter.
    if (!IsAlive() || !GetNode().ActiveInTree()) {
        LogWarning("a routine of {} was not started: its node is inactive", GetNode().Name());
        return {};
    }
    return World::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId routine) {
    World::Current().Routines().Stop(routine);
}

void Behaviour::StopAllRoutines() {
    World::Current().Routines().StopAll(*this);
}

}  // namespace engine
