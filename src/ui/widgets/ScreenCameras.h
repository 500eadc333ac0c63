#pragma once

#include <vector>

#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

/// Narrows its camera to a centred 9:16 column with bars at the sides on screens wider than a phone's.
class WideScreenAdapter : public engine::Behaviour {
public:
    static constexpr float ADAPT_ASPECT = 0.5625f;
    /// Width over height from which a screen counts as wide.
    static constexpr float kWideAspect = 0.65f;

    engine::Handle<engine::SceneCamera> targetCamera;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, targetCamera)

    static bool IsWideScreen();
    static bool IsIPad() { return false; }
    void FitIPadCamera();

    void OnCreate() override;
};

}  // namespace Tandu::Game

/// Sizes its camera to the screen's shape each time it becomes active: an orthographic camera shows `cameraSize`
/// across, a perspective one widens its view on taller screens from 50 degrees on a 720 by 1560 screen.
class cameraAjustSize : public engine::Behaviour {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1560;
    static constexpr float kReferenceFieldOfView = 50;

    float cameraSize = 10;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, cameraSize)

    void OnEnable() override;

private:
    engine::Handle<engine::SceneCamera> modelCamera;
};

/// The interface camera, published for the converters that project through it.
class UICamera : public engine::Behaviour {
public:
    /// The live holder, or null.
    static UICamera* Instance();
    engine::Handle<engine::SceneCamera> camera_UI;

    void OnCreate() override;
    void OnDestroy() override;
};

/// Stacks the interface camera on a scene's base camera, so that it draws over what the base camera drew.
class AdditionalCamera : public engine::Behaviour {
public:
    enum RenderType { Base = 0, Overlay = 1 };

    /// The camera's part in a stack and, for a base camera, the cameras drawn over it in order.
    struct CameraData {
        int renderType = Base;
        std::vector<engine::Handle<engine::SceneCamera>> cameraStack;
        ENGINE_FIELDS(renderType, cameraStack)
    };

    CameraData cameraData;
    engine::Handle<engine::SceneCamera> OverlayCamera;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, cameraData)

    /// Puts the overlay camera on the stack once; it then draws after the base camera without clearing it.
    void Add();
    /// Takes it off; an absent camera is left alone.
    void Remove();

    void Start() override;
};
