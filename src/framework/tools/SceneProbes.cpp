#include "framework/tools/SceneProbes.h"

#include "engine/physics/SceneBodies.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/debug/ADebug.h"
// Scene loads go through the game's scene module, one floor up; only this file knows it.
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(LoadCeneAuto)
ENGINE_COMPONENT(RigidBodyTrigger)
ENGINE_COMPONENT(CamCanvasPosTransf)
ENGINE_COMPONENT(DragRelMemoryTest)
ENGINE_COMPONENT(DragPrefabMemoryTest)

void LoadCeneAuto::OnUpdate() {
    if (!load) return;
    load = false;
    if (auto* scenes = Tandu::Game::Game::Instance().GetModule<Tandu::Game::SceneModule>())
        scenes->LoadSceneAsync(sceneN);
}

void RigidBodyTrigger::OnContact(const engine::Contact& contact) {
    if (contact.phase != engine::Contact::Phase::TriggerEnter || !contact.other) return;
    std::string line = "Trigger " + contact.other->GetNode().Name();
    CustDebug::Log(line);
    seen.push_back(std::move(line));
}

void CamCanvasPosTransf::OnUpdate() {
    if (!run) return;
    run = false;
    if (!tt || !showT || !cam) return;
    // `tt` holds a screen point: pixels from the top left, and its distance in front of the camera in z.
    const glm::vec3 screen = tt->Position();
    const engine::Ray ray = cam->ScreenRay({screen.x, screen.y});
    const float along = glm::dot(ray.direction, cam->GetNode().Forward());
    if (along <= 0) return;
    showT->SetPosition(cam->GetNode().Position() + ray.direction * (screen.z / along));
}

}  // namespace Qv::RDCenter
