#pragma once

#include "engine/render/SceneCamera.h"

namespace engine {

/// Binds the interface canvas on its node to a scene camera: a camera-mode canvas becomes a screen-sized plane
/// `planeDistance` in front of the camera, and a world-mode canvas is seen through it. It sets the canvas's
/// view-projection after the late hooks, before the interface is laid out.
class CanvasCamera : public Behaviour {
public:
    Handle<SceneCamera> camera;
    float planeDistance = 10;

    ENGINE_DERIVED_FIELDS(Behaviour, camera, planeDistance)

    void OnLateUpdate() override;
    /// The matrix the canvas takes for a screen of `screen` pixels.
    glm::mat4 ViewProjection(glm::vec2 screen) const;
};

}  // namespace engine
