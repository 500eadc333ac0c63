/*
 * Fits objects of a level scene to the screen with numbers from the level controller. The canvas
 * waits, frame by frame, until the controller is initialised and then scales once; the follower
 * does not wait and stays put if the controller or a handle is absent.
 */
#include "ui/widgets/WorldScreenFits.h"

#include "engine/scene/ComponentTypes.h"
// The level's controller owns the screen ratios and the canvas projection; only this file reaches up to it.
#include "level/play/SceneManger.h"

ENGINE_COMPONENT(WorldCanvasScreenFit)
ENGINE_COMPONENT(WorldObjFollowUIP)

namespace {

using Tandu::Game::SceneManger;

bool LevelReady() {
    const SceneManger* manager = SceneManger::instance.Get();
    return manager && manager->initDone;
}

}  // namespace

void WorldCanvasScreenFit::Start() {
    StartRoutine(Fit());
}

engine::Routine WorldCanvasScreenFit::Fit() {
    while (!LevelReady()) co_await engine::NextFrame();
    const SceneManger& manager = *SceneManger::instance;
    const glm::vec3 scale = GetNode().LocalScale();
    // A width scale of 2 with ratioX 1.2 and ratioY 0.8 becomes 3.
    GetNode().SetLocalScale(glm::vec3(scale.x / manager.ratioY * manager.ratioX, scale.y, 1));
}

void WorldObjFollowUIP::OnEnable() {
    const SceneManger* manager = SceneManger::instance.Get();
    // The range test guards the indexing below, where axisFollow picks a vector component.
    if (!manager || !uiAnchorP || !canvasTransf || axisFollow < x || axisFollow > z) return;
    glm::vec3 position = GetNode().Position();
    const glm::vec3 onCanvas = manager->GetCamWorldCanvasWorldPos(*canvasTransf, uiAnchorP->Position(), position.y);
    position[axisFollow] = onCanvas[axisFollow];
    GetNode().SetPosition(position);
}
