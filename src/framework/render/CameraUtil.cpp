/*
 * Looks up a main camera by scanning the world's enabled cameras, and scans again only once the
 * kept one is gone.
 */
#include "framework/render/CameraUtil.h"

#include "engine/scene/World.h"

namespace Qv::RDCenter {

engine::SceneCamera* CameraUtil::mainCamera() {
    if (engine::SceneCamera* kept = mainCam.Get()) return kept;
    engine::SceneCamera* first = nullptr;
    for (engine::SceneCamera* camera : engine::World::Current().FindAllComponents<engine::SceneCamera>()) {
        if (!camera->Enabled()) continue;
        // The strict comparison keeps the earlier camera on a tie: depths 1, 0, 0 pick the second.
        if (!first || camera->depth < first->depth) first = camera;
    }
    mainCam = engine::Handle<engine::SceneCamera>(first);
    return first;
}

}  // namespace Qv::RDCenter
