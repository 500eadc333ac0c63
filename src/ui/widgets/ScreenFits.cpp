/*
 * Adapts interface rectangles and grids to the real canvas or screen size. UIFitRatioManager
 * measures the canvas in Start and then raises initDone; the UIScreenFit and GridLayoutScreenFit
 * routines wait frame by frame for that flag before they multiply by its ratios. The remaining
 * components work without the manager. Multiplying is not repeatable, so a second pass over the
 * same element would stretch it again.
 */
#include "ui/widgets/ScreenFits.h"

#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"

ENGINE_COMPONENT(UIFitRatioManager)
ENGINE_COMPONENT(UIScreenFit)
ENGINE_COMPONENT(GridLayoutScreenFit)
ENGINE_COMPONENT(ScreenFitAfterCanvasFit)
ENGINE_COMPONENT(ScreenOffset)
ENGINE_COMPONENT(ScreenLeftRightAnchorCtrl)

namespace {

engine::Handle<UIFitRatioManager>& LiveManager() {
    static engine::Handle<UIFitRatioManager> live;
    return live;
}

// A live manager is not enough: between its OnCreate and its Start the ratios still hold their
// defaults of 1.
bool RatiosReady() {
    const UIFitRatioManager* manager = UIFitRatioManager::instance();
    return manager && manager->initDone;
}

glm::vec2 ScreenPixels() {
    const engine::UiSystem* system = engine::UiSystem::Current();
    return system ? system->ScreenSize() : glm::vec2(0);
}

/// The 720 by 1280 screen that level layouts are drawn for.
constexpr float kReferenceScreenWidth = 720;
constexpr float kReferenceScreenHeight = 1280;

/// Gives the rectangle this size whatever its anchors: the anchors stay and the size delta takes the difference.
void SetSizeKeepingAnchors(engine::UiRect& rect, glm::vec2 size) {
    // With an extent of 300 and a size delta of -20, asking for 360 adds 60 and gives a delta of
    // 40.
    rect.sizeDelta += size - rect.Extent();
}

}  // namespace

UIFitRatioManager* UIFitRatioManager::instance() {
    return LiveManager().Get();
}

void UIFitRatioManager::OnCreate() {
    if (UIFitRatioManager* live = instance(); live && live != this) {
        Qv::RDCenter::CustDebug::Log(GetNode().Name(), " log 存在UIFitRatioManager@", live->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    initDone = false;
    LiveManager() = engine::Handle<UIFitRatioManager>(this);
}

void UIFitRatioManager::Start() {
    if (instance() != this) return;
    const glm::vec2 size = canvasRect ? canvasRect->Extent() : glm::vec2(defaultWidth, defaultHeight);
    // A canvas of 750 by 1601 gives a ratioY of about 1.2 and a ratioX of 1. Without a canvas
    // rectangle the reference size is used and both ratios are 1.
    ratioY = size.y / defaultHeight;
    ratioX = size.x / defaultWidth;
    initDone = true;
}

void UIFitRatioManager::OnDestroy() {
    // A rejected second copy is destroyed too, and must not clear the handle of the manager that
    // stays.
    if (instance() == this) LiveManager() = {};
}

void UIScreenFit::Start() {
    if (!fitDone) StartRoutine(Fit());
}

engine::Routine UIScreenFit::Fit() {
    while (!RatiosReady()) co_await engine::EndOfFrame();
    rectTransform = engine::Handle<engine::UiRect>(GetNode().Find<engine::UiRect>());
    if (!rectTransform) co_return;
    if (!rectInfoStay) rectTransform->pivot = {0.5f, 0.5f};
    co_await engine::EndOfFrame();
    // Both the rectangle and the manager can disappear during the wait, so both are tested again
    // before use.
    if (!rectTransform || !RatiosReady()) co_return;
    const UIFitRatioManager& ratios = *UIFitRatioManager::instance();
    const glm::vec2 size = rectTransform->Extent();
    const float a = size.y;
    const float b = a * ratios.ratioY;
    SetSizeKeepingAnchors(*rectTransform, {size.x * ratios.ratioX, b});
    if (fitPos) {
        const glm::vec2 at = rectTransform->anchoredPosition;
        const float side = at.y > 0 ? 1.0f : (at.y < 0 ? -1.0f : 0.0f);
        // Half the growth is taken off towards the centre. With a centred pivot, a height of 100,
        // a ratio of 1.2 and a y of 300, the y becomes 290 and the top edge stays at 350. At a y
        // of 0 the element grows equally both ways.
        rectTransform->anchoredPosition = {at.x * ratios.ratioX, at.y + side * (a - b) * 0.5f};
    }
    fitDone = true;
}

void GridLayoutScreenFit::Start() {
    gridLayoutGroup = engine::Handle<engine::CellGridLayout>(GetNode().Find<engine::CellGridLayout>());
    StartRoutine(Fit());
}

engine::Routine GridLayoutScreenFit::Fit() {
    while (!RatiosReady()) co_await engine::NextFrame();
    if (!gridLayoutGroup) co_return;
    const float ratio = UIFitRatioManager::instance()->ratioX;
    // Cells and gaps take the same horizontal ratio on both axes, so cells keep their proportions.
    gridLayoutGroup->cellSize *= ratio;
    gridLayoutGroup->spacing *= ratio;
}

void ScreenFitAfterCanvasFit::Start() {
    auto* rect = GetNode().Find<engine::UiRect>();
    if (!rect) return;
    const glm::vec2 screen = ScreenPixels();
    rect->sizeDelta = {screen.y * kReferenceScreenWidth / kReferenceScreenHeight, kReferenceScreenHeight};
}

void ScreenOffset::OnCreate() {
    auto* rect = GetNode().Find<engine::UiRect>();
    if (!rect) return;
    // The upper right offset is the corner's distance from the anchors' upper right: keep the lower left corner
    // where it is and move the upper right one.
    const glm::vec2 size = rect->sizeDelta;
    // The lower left corner's distance from the anchors' lower left. For a stretched rectangle
    // with zero delta and a centred pivot it is (0, 0); the delta then becomes (0, -80) and the
    // position (0, -40), so just the top edge moves down.
    const glm::vec2 lowerLeft = rect->anchoredPosition - size * rect->pivot;
    const glm::vec2 upperRight{0, -kTopGap};
    rect->sizeDelta = upperRight - lowerLeft;
    rect->anchoredPosition = lowerLeft + rect->sizeDelta * rect->pivot;
}

// The shift is relative, so repeated calls add up and a negative value moves the set down.
void ScreenLeftRightAnchorCtrl::OffsetY(float val) {
    for (const engine::Handle<engine::UiRect>& child : childSTransf) {
        if (child) child->anchoredPosition.y += val;
    }
}

// Returns the one shared list by reference, so a caller's changes last for later callers. The
// first entry is the whole screen.
std::vector<glm::vec4>& EditorAreaSafe::currentNSA() {
    static std::vector<glm::vec4> areas{{0, 0, 1, 1}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}};
    return areas;
}
