#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SceneCamera;
}

/// The colour adjustment over every camera's picture: brightness, saturation and contrast, run by a compute shader.
class RTFeature : public engine::Behaviour {
public:
    struct setting {
        /// The compute shader; without one the pass is not queued.
        std::string CS = "ColorAdjust";
        float Saturate = 1;
        float Bright = 1;
        float Constrast = 1;
        ENGINE_FIELDS(CS, Saturate, Bright, Constrast)
    };
    setting mysetting;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, mysetting)

    void OnLateUpdate() override;
    void OnDisable() override;

private:
    bool missingLogged_ = false;
};

/// Marks the camera that renders the outlined objects, following another camera's size.
class ShappeLineCam : public engine::Behaviour {
public:
    static constexpr const char* shappeLineTargetCamN = "ShappeLineTargetCam";
    engine::Handle<engine::SceneCamera> followCam;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, followCam)
    void Start() override;
};

/// Marks the camera the outline is laid over.
class ShappeLineDestCam : public engine::Behaviour {
public:
    static constexpr const char* shappeLineDestCamN = "ShappeLineDestCam";
    void Start() override;
};

/// Does nothing; scenes carry it beside the outline cameras.
class ShappeLine : public engine::Behaviour {};
