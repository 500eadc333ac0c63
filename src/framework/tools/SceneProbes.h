#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace engine {
class SceneCamera;
}

namespace Qv::RDCenter {

/// Loads the scene `sceneN` when `load` is set.
class LoadCeneAuto : public engine::Behaviour {
public:
    std::string sceneN;
    bool load = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, sceneN, load)
    void OnUpdate() override;
};

/// Logs every collider that enters its trigger.
class RigidBodyTrigger : public engine::Behaviour {
public:
    /// The lines it wrote, newest last.
    std::vector<std::string> seen;
    void OnContact(const engine::Contact& contact) override;
};

/// Places `showT` where `cam` sees the screen point of `tt`, when `run` is set.
class CamCanvasPosTransf : public engine::Behaviour {
public:
    engine::Handle<engine::Node> tt, showT;
    engine::Handle<engine::SceneCamera> cam;
    bool run = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, tt, showT, cam, run)
    void OnUpdate() override;
};

/// Holds templates for a memory trial and lets them go when destroyed.
class DragRelMemoryTest : public engine::Behaviour {
public:
    std::vector<std::string> spriteS;
    /// Toy templates by name: a toy is a baked model of that name.
    std::vector<std::string> objs;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, spriteS)
    void OnDestroy() override { objs.clear(); }
};

/// The last one that started.
class DragPrefabMemoryTest : public engine::Behaviour {
public:
    static inline engine::Handle<DragPrefabMemoryTest> instance;
    void Start() override { instance = engine::Handle<DragPrefabMemoryTest>(this); }
};

}  // namespace Qv::RDCenter
