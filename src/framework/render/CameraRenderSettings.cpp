/*
 * Swaps the scene's fog switch for the component's own just before the camera draws and puts the
 * saved one back just after. Both steps read the current fog, change its enabled flag and write it
 * back, so the other fog settings pass through unchanged. Enabling the component looks up the
 * camera and attaches the two listeners.
 */
#include "framework/render/CameraRenderSettings.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(CameraRenderSettings)

void CameraRenderSettings::Reset() {
    if (const engine::RenderSystem* render = engine::RenderSystem::Current()) fog = render->SceneFog().enabled;
}

void CameraRenderSettings::OnEnable() {
    Camera();
}

void CameraRenderSettings::OnDestroy() {
    camera = {};
}

engine::SceneCamera* CameraRenderSettings::Camera() {
    if (!camera) camera = engine::Handle<engine::SceneCamera>(GetNode().Find<engine::SceneCamera>());
    engine::SceneCamera* found = camera.Get();
    // Enabling again finds the same camera already in `listened_`, so the listeners aren't added
    // twice; a replacement camera differs and gets its own.
    if (found && !(listened_ == camera)) {
        // The listeners go with this component, and with the camera.
        found->beforeDraw.Add(*this, [this] { OnPreRender(); });
        found->afterDraw.Add(*this, [this] { OnPostRender(); });
        listened_ = camera;
    }
    return found;
}

void CameraRenderSettings::OnPreRender() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!IsActiveAndEnabled() || !render) return;
    engine::Fog scene = render->SceneFog();
    global_fog = scene.enabled;
    scene.enabled = fog;
    render->SetFog(scene);
    dirty = true;
}

void CameraRenderSettings::OnPostRender() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    // Depends on `dirty` and not on the enabled state, so a swap is still undone if the component
    // is disabled while the camera draws.
    if (!dirty || !render) return;
    engine::Fog scene = render->SceneFog();
    scene.enabled = global_fog;
    render->SetFog(scene);
    dirty = false;
}

}  // namespace Qv::RDCenter
