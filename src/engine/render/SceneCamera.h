#pragma once

#include "engine/core/Colour.h"
#include "engine/core/Signal.h"
#include "engine/render/CameraMath.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// A camera in the scene: the node's pose with a lens. Cameras draw in order of `sortingOrder` among the interface's
/// canvases, and of `depth` among cameras of one order, lowest first.
class SceneCamera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;
    float orthographicHalfHeight = 5;
    float nearPlane = 0.1f;
    float farPlane = 100;
    float depth = 0;
    /// Names of the layers it sees; empty sees all.
    std::vector<std::string> layers;
    bool clearColour = false;
    Colour background{0.31f, 0.62f, 0.71f, 1};
    /// Fractions of the screen from the top left: x, y, width, height.
    glm::vec4 viewport{0, 0, 1, 1};
    /// Orders the camera among the interface's canvases; a camera draws before a canvas of the same order.
    int sortingOrder = 0;
    /// Draws above the whole interface, as does a camera whose only layer is "OpaqueAfterUI".
    bool afterInterface = false;
    /// When set, the camera draws into the render texture of this name, of `targetSize` pixels, before the screen.
    std::string targetTexture;
    glm::vec2 targetSize{256, 256};

    ENGINE_DERIVED_FIELDS(Component, orthographic, fieldOfView, orthographicHalfHeight, nearPlane, farPlane, depth,
                          layers, clearColour, background, viewport, sortingOrder, afterInterface, targetTexture,
                          targetSize)

    /// Raised just before the camera draws and just after it has drawn, in the frame's draw turn.
    Signal<> beforeDraw;
    Signal<> afterDraw;

    /// The lens and pose as the renderer takes them.
    Camera View() const;
    /// The ray through a screen point, in pixels from the top left of the logical screen.
    Ray ScreenRay(glm::vec2 pixel) const;
    /// Where a world point shows on the logical screen, in pixels from the top left, with its depth from 0 to 1.
    glm::vec3 WorldToScreen(glm::vec3 world) const;
    std::uint32_t CullingMask() const;
    bool DrawsAfterInterface() const;

    void OnEnable() override;
    void OnDisable() override;
};

/// A baked toy or prop drawn at its node, lit, with shadows.
class ModelRenderer : public Component {
public:
    /// The baked model's name, as in "models/NAME.mesh".
    std::string model;
    Colour tint{1, 1, 1, 1};
    bool castsShadow = true;
    bool receivesShadow = true;
    bool depthDarkens = true;
    /// Outlined, as the toy under the finger.
    bool selected = false;

    ENGINE_DERIVED_FIELDS(Component, model, tint, castsShadow, receivesShadow, depthDarkens, selected)

    void OnEnable() override;
    void OnDisable() override;
};

/// The warm key light and ambient of the scene; the node's forward is the light's direction.
class KeyLight : public Component {
public:
    Colour colour{1.05f, 0.93f, 0.78f, 1};
    Colour sky{0.50f, 0.56f, 0.68f, 1};
    Colour ground{0.30f, 0.25f, 0.22f, 1};
    float shadowStrength = 0.65f;
    /// Toys deep in a pile are darker: full light at `pileTop`, darkest `pileDepth` below it.
    float pileTop = 0;
    float pileDepth = 1;
    float depthDarkening = 0;

    ENGINE_DERIVED_FIELDS(Component, colour, sky, ground, shadowStrength, pileTop, pileDepth, depthDarkening)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
