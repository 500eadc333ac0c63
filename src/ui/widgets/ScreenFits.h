#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/UiRect.h"

/// The main canvas against the 750 by 1334 reference: the ratios that the fitters below stretch elements by.
/// One lives in a scene; a second copy removes itself.
class UIFitRatioManager : public engine::Behaviour {
public:
    static constexpr float defaultWidth = 750;
    static constexpr float defaultHeight = 1334;

    engine::Handle<engine::UiRect> canvasRect;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, canvasRect)

    bool initDone = false;
    float ratioY = 1;
    float ratioX = 1;

    /// The live manager, or null.
    static UIFitRatioManager* instance();

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
};

/// Stretches its element by the canvas ratios once, when it starts: width by the horizontal ratio, height by the
/// vertical one, and, with `fitPos`, moves it so that an element above the centre keeps its top edge and one below
/// keeps its bottom edge.
class UIScreenFit : public engine::Behaviour {
public:
    bool fitPos = true;
    /// Keeps the pivot; otherwise the element is centred on its pivot first.
    bool rectInfoStay = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, fitPos, rectInfoStay)

    bool fitDone = false;

    void Start() override;

private:
    engine::Routine Fit();
    engine::Handle<engine::UiRect> rectTransform;
};

/// Scales the cells and spacing of its grid by the canvas's horizontal ratio once, when it starts.
class GridLayoutScreenFit : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine Fit();
    engine::Handle<engine::CellGridLayout> gridLayoutGroup;
};

/// A rectangle as tall as the 720 by 1280 reference screen and as wide as the real screen is at that height.
class ScreenFitAfterCanvasFit : public engine::Behaviour {
public:
    void Start() override;
};

/// Pins its rectangle's top right corner 80 units below its parent's top right corner.
class ScreenOffset : public engine::Behaviour {
public:
    static constexpr float kTopGap = 80;
    void OnCreate() override;
};

/// Moves a set of side-anchored rectangles up together.
class ScreenLeftRightAnchorCtrl : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::UiRect>> childSTransf;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, childSTransf)

    void OffsetY(float val);
};

/// Normalised safe areas (x, y, width, height) that stand in for a phone's when the game runs on a desktop.
struct EditorAreaSafe {
    static std::vector<glm::vec4>& currentNSA();
};
