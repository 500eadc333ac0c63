#include "content/render/RTFeature.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

ENGINE_COMPONENT(RTFeature)
ENGINE_COMPONENT(ShappeLineCam)
ENGINE_COMPONENT(ShappeLineDestCam)
ENGINE_COMPONENT(ShappeLine)

void RTFeature::OnLateUpdate() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    if (mysetting.CS.empty()) {
        if (!missingLogged_) engine::LogError("ComputeShader\u00a0missing!!");
        missingLogged_ = true;
        render->GetRenderer().SetColourAdjust({});
        return;
    }
    missingLogged_ = false;
    render->GetRenderer().SetColourAdjust(
        {.enabled = true, .bright = mysetting.Bright, .saturate = mysetting.Saturate, .contrast = mysetting.Constrast});
}

void RTFeature::OnDisable() {
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->GetRenderer().SetColourAdjust({});
}

void ShappeLineCam::Start() {
    GetNode().SetName(shappeLineTargetCamN);
    engine::SceneCamera* own = GetNode().Find<engine::SceneCamera>();
    if (own && followCam) own->orthographicHalfHeight = followCam->orthographicHalfHeight;
    GetNode().SetLocalPosition(glm::vec3(0));
    GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void ShappeLineDestCam::Start() {
    GetNode().SetName(shappeLineDestCamN);
}
