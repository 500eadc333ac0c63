#pragma once

#include <string>

#include <glm/glm.hpp>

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

/// The outline's colour and width (a fraction of the picture's width, 0 to 0.01); active while the width is above 0.
class OutlintVolume : public engine::Behaviour {
public:
    glm::vec4 OutlintColor{1, 0, 0, 1};
    float Scale = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, OutlintColor, Scale)
    bool IsActive() const { return Scale > 0; }
    bool IsTileCompatible() const { return false; }
    /// The width kept to its range.
    float ClampedScale() const;
};

/// The outline by a pair of cameras: the target camera draws the outlined objects into a picture of its own, made
/// once at the screen size of its first frame; the edge of that picture is laid over the destination camera's.
class RenderFeatureT : public engine::Behaviour {
public:
    static constexpr const char* kTargetTexture = "ShappeLineTarget";
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    engine::Handle<OutlintVolume> outlintvolume;
    bool targetMade_ = false;
};

/// Keeps the depth the camera "BottonPlaneCam" sees, in a picture of its own at the screen size, and composites the
/// render texture `colTex` over the destination camera's picture wherever that depth shows something drawn.
class DepthRenderFeature : public engine::Behaviour {
public:
    static constexpr const char* kBottomPlaneCamN = "BottonPlaneCam";
    static constexpr const char* kBottomDepthTexture = "BottonPlaneCamDepth";
    /// The composite's program; without one nothing is composited.
    std::string shader = "DepthComposite";
    /// Kept for scenes that set it; nothing reads it.
    std::string bottomPlaneTex;
    /// The render texture laid over the destination camera's picture.
    std::string colTex;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, shader, bottomPlaneTex, colTex)

    void OnLateUpdate() override;
    void OnDisable() override;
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
