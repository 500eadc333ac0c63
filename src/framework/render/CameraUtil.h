#pragma once

#include "engine/render/SceneCamera.h"

namespace Qv::RDCenter {

/// The main camera, found once and kept until it is destroyed.
struct CameraUtil {
    /// The kept camera while it lives; else the enabled camera that draws first (lowest depth, then tree order),
    /// which is kept. Null when there is none.
    static engine::SceneCamera* mainCamera();

private:
    static inline engine::Handle<engine::SceneCamera> mainCam;
};

}  // namespace Qv::RDCenter
