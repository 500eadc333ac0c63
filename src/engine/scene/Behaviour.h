#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

struct Contact;

/// A component with the frame's hooks and routines: the base of game logic.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Hooks, called in the frame's order for behaviours that are active and enabled.
    /// Before the first update after the behaviour is enabled.
    virtual void Start() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    /// A contact or trigger change of one of this node's colliders, after the physics step.
    virtual void OnContact(const Contact& /*contact*/) {}

    /// Runs the routine's first slice now. Routines end when the node is deactivated or this is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId routine);
    void StopAllRoutines();

    // Shortcuts to the node's transform.
    void SetScale(float scale) { GetNode().SetLocalScale(scale); }
    void SetLocalPosition(const glm::vec3& position) { GetNode().SetLocalPosition(position); }

private:
    friend class World;
    bool started_ = false;
};

}  // namespace engine
