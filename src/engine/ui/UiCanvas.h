#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/GlmFields.h"
#include "engine/scene/Component.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiBox.h"

namespace engine {

/// How a canvas reaches the screen.
enum class CanvasMode {
    Overlay,  ///< flat over the screen
    Camera,   ///< screen-sized, drawn through a projection (perspective interface)
    World,    ///< a rectangle in the 3D world, sized by its own UiRect
};
ENGINE_ENUM_NAMES(CanvasMode, Overlay, Camera, World)

/// The root of an interface tree: maps canvas units to the screen, scales a reference resolution to the screen and
/// orders itself among other canvases. A canvas inside another draws in its parent's flow unless `overrideSorting`.
class UiCanvas : public Component {
public:
    CanvasMode mode = CanvasMode::Overlay;
    /// The band it is drawn in, by name; its sorting order places it within the band.
    std::string sortingLayer{SortingLayers::kDefault};
    int sortingOrder = 0;
    bool overrideSorting = false;
    /// The screen size the interface was authored for; the canvas scales so that this fits the screen.
    glm::vec2 referenceResolution{720, 1280};
    /// 0 keeps the reference width, 1 the reference height; between, a blend in log space.
    float matchWidthOrHeight = 0;
    /// When false, one canvas unit is `constantScale` pixels whatever the screen.
    bool scaleWithScreen = true;
    float constantScale = 1;

    ENGINE_DERIVED_FIELDS(Component, mode, sortingLayer, sortingOrder, overrideSorting, referenceResolution,
                          matchWidthOrHeight, scaleWithScreen, constantScale)

    void OnEnable() override;
    void OnDisable() override;

    /// Pixels per canvas unit for a reference resolution on a screen, blended in log space.
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchHeight);

    bool IsRoot() const;
    /// The outermost canvas this one sits in; itself when it is a root.
    UiCanvas& RootCanvas();
    /// Whether its content is drawn as a batch of its own.
    bool SortsOnItsOwn() const { return IsRoot() || overrideSorting; }

    /// Sizes a root canvas for the screen. Screen-sized canvases span (0, 0) to the screen in canvas units.
    void ResolveScreen(glm::vec2 screenPixels);
    const UiBox& Box() const { return box_; }
    float ScaleFactor() const { return scale_; }
    /// Maps the canvas node's local space to clip space.
    const glm::mat4& ClipFromCanvas() const { return clipFromCanvas_; }
    /// For camera canvases: canvas units to clip space. For world canvases: world to clip space.
    void SetViewProjection(const glm::mat4& matrix) { viewProjection_ = matrix; }

    /// Whether a camera draws the canvas into a render texture in place of the screen; its binding to that camera
    /// says so every frame.
    bool DrawsIntoTexture() const { return intoTexture_; }
    void SetDrawsIntoTexture(bool value) { intoTexture_ = value; }

    /// Enabled canvases in the order they were enabled.
    static std::vector<UiCanvas*> Active();

private:
    UiBox box_;
    float scale_ = 1;
    glm::mat4 clipFromCanvas_{1};
    glm::mat4 viewProjection_{1};
    bool intoTexture_ = false;
};

}  // namespace engine
