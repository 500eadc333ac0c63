/*
 * Moves or stretches an interface rectangle until chosen edges meet a screen area, which is the
 * root's whole screen or its safe area. Requests normally set a dirty flag that the next OnUpdate
 * serves and follows with the event; an immediate fit skips both the flag and the event.
 * DoFitInScreenArea brings the area's two corners into the parent's local space, then FitEdge
 * treats the options one by one against them. The edges handled so far are shared within a pass,
 * so the order of the options changes the result.
 */
#include "ui/vista/UIFitInScreenArea.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"
#include "ui/vista/UIRoot.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIFitInScreenArea)
ENGINE_COMPONENT(UIFitInSafeArea)

namespace {

RectEdge Opposite(RectEdge edge) {
    switch (edge) {
        case RectEdge::Left:
            return RectEdge::Right;
        case RectEdge::Right:
            return RectEdge::Left;
        case RectEdge::Top:
            return RectEdge::Bottom;
        case RectEdge::Bottom:
            return RectEdge::Top;
    }
    return RectEdge::Left;
}

/// Moves one edge's offset by `delta` along its axis.
void MoveEdge(engine::UiRect& rect, RectEdge edge, float delta) {
    // Left and bottom belong to the minimum offset, right and top to the maximum; a positive delta
    // moves any edge right or up.
    glm::vec2 offsetMin = RectXFGeometry::OffsetMin(rect);
    glm::vec2 offsetMax = RectXFGeometry::OffsetMax(rect);
    switch (edge) {
        case RectEdge::Left:
            offsetMin.x += delta;
            break;
        case RectEdge::Right:
            offsetMax.x += delta;
            break;
        case RectEdge::Top:
            offsetMax.y += delta;
            break;
        case RectEdge::Bottom:
            offsetMin.y += delta;
            break;
    }
    RectXFGeometry::SetOffsetMin(rect, offsetMin);
    RectXFGeometry::SetOffsetMax(rect, offsetMax);
}

}  // namespace

bool UIFitInScreenArea::TryGetScreenArea(AreaRect& screenArea) {
    UIRoot* root = UIRoot::Instance();
    if (!root) {
        screenArea = {};
        return false;
    }
    const glm::vec2 size = root->screenSize();
    screenArea = {0, 0, size.x, size.y};
    return true;
}

// The fit itself is inherited: DoFitInScreenArea asks for its area through this virtual call.
bool UIFitInSafeArea::TryGetScreenArea(AreaRect& screenArea) {
    UIRoot* root = UIRoot::Instance();
    if (!root) {
        screenArea = {};
        return false;
    }
    const engine::PixelRect safe = root->safeArea();
    screenArea = {static_cast<float>(safe.x), static_cast<float>(safe.y), static_cast<float>(safe.width),
                  static_cast<float>(safe.height)};
    return true;
}

void UIFitInScreenArea::FitRectXFInScreenArea(bool rightNow) {
    if (rightNow) {
        DoFitInScreenArea();
    } else {
        _fitDirty = true;
    }
}

void UIFitInScreenArea::RevertRectXFtoOrigin() {
    _originRectXfGeometry.ApplyToRectTransform(rectXF());
}

void UIFitInScreenArea::OnEnable() {
    // The snapshot must come before the fit that this enable asks for, or a revert would bring
    // back fitted geometry.
    _originRectXfGeometry.CopyFromRectTransform(rectXF());
    _fitDirty = true;
}

void UIFitInScreenArea::OnDisable() {
    _fitDirty = true;
}

void UIFitInScreenArea::OnUpdate() {
    if (!_fitDirty && !m_FitOnTick) return;
    // Cleared before the event, so a listener that asks for another fit gets it on the next frame.
    _fitDirty = false;
    DoFitInScreenArea();
    _onUpdateFit.Raise(*this);
}

void UIFitInScreenArea::OnDestroy() {
    _onUpdateFit.Clear();
}

bool UIFitInScreenArea::Handled(RectEdge edge) const {
    return std::find(_hasFitEdges.begin(), _hasFitEdges.end(), edge) != _hasFitEdges.end();
}

void UIFitInScreenArea::DoFitInScreenArea() {
    engine::Node* parent = parentRectXF();
    const engine::UiSystem* ui = engine::UiSystem::Current();
    AreaRect area;
    if (m_FitOptions.empty() || !UIRoot::Instance() || !rectXF() || !parent || !uiCamera() || !ui ||
        !TryGetScreenArea(area)) {
        return;
    }
    // The area counts from the bottom of the screen; the interface's screen points from the top.
    const float screenHeight = ui->ScreenSize().y;
    // With a screen 1080 high, an area starting at y = 100 has its lower edge at screen y 980.
    const auto local = [&](float x, float y) { return ui->ScreenToLocal(*parent, {x, screenHeight - y}); };
    const std::optional<glm::vec2> localMin = local(area.x, area.y);
    const std::optional<glm::vec2> localMax = local(area.x + area.width, area.y + area.height);
    if (!localMin || !localMax) return;
    _hasFitEdges.clear();
    const engine::UiBox parentBox = engine::UiRect::BoxOf(*parent);
    for (const FitOption& option : m_FitOptions) {
        // When an edge is listed twice, the first option wins.
        if (Handled(option.edge)) continue;
        FitEdge(option.edge, option.ifExceed, *localMin, *localMax, parentBox);
    }
}

void UIFitInScreenArea::FitEdge(RectEdge edge, bool ifExceed, glm::vec2 localMin, glm::vec2 localMax,
                                const engine::UiBox& parent) {
    // Recorded before the `ifExceed` test, so an edge that is found inside and left alone still
    // stays fixed when its opposite is fitted later.
    _hasFitEdges.push_back(edge);
    engine::UiRect& rect = *rectXF();
    const glm::vec2 size = parent.Size();
    float position = 0;
    float target = 0;
    switch (edge) {
        case RectEdge::Left:
            // Offset plus anchor point gives the edge in parent space: with a parent from -960,
            // 1920 wide, an anchor of 0.5 and an offset of -1000, the edge is at -1000.
            position = RectXFGeometry::OffsetMin(rect).x + parent.min.x + size.x * rect.anchorMin.x;
            target = localMin.x;
            break;
        case RectEdge::Right:
            position = RectXFGeometry::OffsetMax(rect).x + parent.min.x + size.x * rect.anchorMax.x;
            target = localMax.x;
            break;
        case RectEdge::Top:
            position = RectXFGeometry::OffsetMax(rect).y + parent.min.y + size.y * rect.anchorMax.y;
            target = localMax.y;
            break;
        case RectEdge::Bottom:
            position = RectXFGeometry::OffsetMin(rect).y + parent.min.y + size.y * rect.anchorMin.y;
            target = localMin.y;
            break;
    }
    const float d = position - target;
    if (ifExceed) {
        const bool lowSide = edge == RectEdge::Left || edge == RectEdge::Bottom;
        if (lowSide ? d >= 0 : d <= 0) return;
    }
    // For a left edge at -1000 and a target of -960, d is -40 and the edge moves by +40. A right
    // edge at 200 that is not yet handled goes along to 240, keeping the width; a handled one
    // stays and the rectangle shrinks.
    MoveEdge(rect, edge, -d);
    if (!Handled(Opposite(edge))) MoveEdge(rect, Opposite(edge), -d);
}

}  // namespace Qv::RDCenter::Vista
