/*
 * Turns component settings into three renderer passes, a colour adjustment, a camera-pair outline
 * and a depth composite, and sends them again at each late update. Cameras are found by node name,
 * and the two marker components give their nodes those names in Start, so the outline and the
 * composite stay off until that has run. When an input is missing or the component is disabled, a
 * default setting is sent to switch the pass off.
 */
#include "content/render/RTFeature.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/debug/ADebug.h"

ENGINE_COMPONENT(RTFeature)
ENGINE_COMPONENT(ShappeLineCam)
ENGINE_COMPONENT(ShappeLineDestCam)
ENGINE_COMPONENT(ShappeLine)
ENGINE_COMPONENT(OutlintVolume)
ENGINE_COMPONENT(RenderFeatureT)
ENGINE_COMPONENT(DepthRenderFeature)

namespace {

// Searches the scene's cameras at each call and returns the first with this name, or null. Nothing
// is cached, so a camera that appears or is renamed later is picked up on the next frame.
engine::SceneCamera* CameraNamed(std::string_view name) {
    for (engine::SceneCamera* camera : engine::World::Current().FindAllComponents<engine::SceneCamera>())
        if (camera->GetNode().Name() == name) return camera;
    return nullptr;
}

}  // namespace

// A Scale of 0.05 gives 0.01, and a negative one gives 0.
float OutlintVolume::ClampedScale() const {
    return std::clamp(Scale, 0.0f, 0.01f);
}

void RenderFeatureT::OnLateUpdate() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    engine::Renderer& renderer = render->GetRenderer();
    const glm::ivec2 screen = renderer.LogicalSize();
    // Clears the outline as well as logging, so settings from an earlier frame do not stay in
    // force. It returns void, which lets the checks below leave the method in one statement.
    const auto stop = [&renderer](const char* why) {
        Qv::RDCenter::CustDebug::Log(why);
        renderer.SetCameraPairOutline({});
    };
    if (screen.x <= 0) return stop("Screen.width<=0");
    if (screen.y <= 0) return stop("Screen.height<=0");
    // The search runs only while the handle is empty; the first volume found is then kept.
    if (!outlintvolume) {
        const auto volumes = engine::World::Current().FindAll<OutlintVolume>();
        if (!volumes.empty()) outlintvolume = engine::Handle<OutlintVolume>(volumes.front());
    }
    if (!outlintvolume) return stop("OutlintVolume NULL");
    // The target camera's picture is made once, at the screen size of its first frame.
    if (engine::SceneCamera* target = CameraNamed(ShappeLineCam::shappeLineTargetCamN); target && !targetMade_) {
        // Set only once the camera has been found, so a target camera that arrives late is still
        // prepared.
        targetMade_ = true;
        target->targetTexture = kTargetTexture;
        target->targetSize = glm::vec2(screen);
        target->clearColour = true;
        target->background = {0, 0, 0, 0};
    }
    // Checked after the target is prepared, so the target camera gets its own picture even while
    // no destination exists.
    if (!CameraNamed(ShappeLineDestCam::shappeLineDestCamN)) return stop("no destination camera");
    renderer.SetCameraPairOutline({.enabled = true,
                                   .source = render->TargetNamed(kTargetTexture),
                                   .colour = outlintvolume->OutlintColor,
                                   .width = outlintvolume->ClampedScale()});
}

// The renderer holds the setting, so it must be cleared here once late updates stop.
void RenderFeatureT::OnDisable() {
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->GetRenderer().SetCameraPairOutline({});
}

void DepthRenderFeature::OnLateUpdate() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    engine::Renderer& renderer = render->GetRenderer();
    engine::SceneCamera* bottom = CameraNamed(kBottomPlaneCamN);
    // The bottom camera draws into a picture of its own, whose depth is kept; its colour is never shown.
    if (bottom && bottom->targetTexture.empty()) {
        bottom->targetTexture = kBottomDepthTexture;
        bottom->targetSize = glm::vec2(renderer.LogicalSize());
    }
    // A bottom camera that already had a target texture keeps it, and its depth is looked up under
    // that name.
    const engine::RenderTextureId depth =
        bottom ? render->TargetNamed(bottom->targetTexture) : engine::RenderTextureId{};
    const engine::TextureId colour = render->RenderTextureNamed(colTex);
    // One missing input turns the composite off for this frame; all are looked up again on the
    // next.
    if (shader.empty() || !depth || !colour || !CameraNamed(ShappeLineDestCam::shappeLineDestCamN)) {
        renderer.SetDepthComposite({});
        return;
    }
    renderer.SetDepthComposite({.enabled = true, .depthSource = depth, .colour = colour});
}

void DepthRenderFeature::OnDisable() {
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->GetRenderer().SetDepthComposite({});
}

void RTFeature::OnLateUpdate() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    if (mysetting.CS.empty()) {
        // The flag limits the error to one line per gap; setting CS again resets it, so a later
        // gap is logged anew.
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
    // Copied once, so later size changes of followCam do not carry over.
    if (own && followCam) own->orthographicHalfHeight = followCam->orthographicHalfHeight;
    // Zero position and identity rotation (GLM's constructor takes w first) place the camera
    // exactly at its parent's pose.
    GetNode().SetLocalPosition(glm::vec3(0));
    GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void ShappeLineDestCam::Start() {
    GetNode().SetName(shappeLineDestCamN);
}
