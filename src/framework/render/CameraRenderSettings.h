#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter {

/// On a camera: draws that camera with fog or without, whatever the scene says, and gives the scene its own fog
/// switch back once the camera has drawn.
class CameraRenderSettings : public engine::Behaviour {
public:
    /// The camera on the same node; found when first needed and again whenever the kept one is gone.
    engine::Handle<engine::SceneCamera> camera;
    /// Whether this camera draws with fog.
    bool fog = false;
    /// The scene's fog switch as it was before this camera drew.
    bool global_fog = false;
    /// The scene's switch was changed and is still to be given back.
    bool dirty = false;

    ENGINE_DERIVED_FIELDS(Behaviour, fog)

    /// Takes the scene's current fog switch, as when the component is first set up.
    void Reset();

    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnPreRender();
    void OnPostRender();
    /// The camera, found again when the kept one is gone; listens to each camera it finds once.
    engine::SceneCamera* Camera();

    engine::Handle<engine::SceneCamera> listened_;
};

}  // namespace Qv::RDCenter
