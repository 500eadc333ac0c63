/*
 * Looks up the rectangles and camera a placed node depends on, and saves and restores a rect's
 * placement as a flat array. The node's own rect and camera are cached by handle, while the parent
 * is searched afresh on each call. Saving turns position and size into edge offsets, and applying
 * turns them back.
 */
#include "ui/vista/RectXFBehaviour.h"

#include <algorithm>

#include "engine/render/CanvasCamera.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiCanvas.h"

namespace Qv::RDCenter::Vista {
namespace {

bool Sees(const engine::SceneCamera& camera, const engine::Node& node) {
    // A camera that lists no layers counts as seeing every node.
    if (camera.layers.empty()) return true;
    const std::string_view layer = engine::LayerName(node.Layer());
    return std::find(camera.layers.begin(), camera.layers.end(), layer) != camera.layers.end();
}

}  // namespace

engine::UiRect* RectXFBehaviour::rectXF() {
    if (!_rectXF) _rectXF = engine::Handle<engine::UiRect>(GetNode().Find<engine::UiRect>());
    return _rectXF.Get();
}

engine::Node* RectXFBehaviour::parentRectXF() const {
    for (engine::Node* at = GetNode().Parent(); at; at = at->Parent()) {
        if (at->Find<engine::UiRect>() || at->Find<engine::UiCanvas>()) return at;
    }
    return nullptr;
}

engine::SceneCamera* RectXFBehaviour::uiCamera() {
    // The cached camera is kept only while it still covers the node's layer, so a layer change
    // leads to a new search.
    if (_uiCamera && Sees(*_uiCamera, GetNode())) return _uiCamera.Get();
    for (engine::Node* at = &GetNode(); at; at = at->Parent()) {
        engine::UiCanvas* canvas = at->Find<engine::UiCanvas>();
        if (!canvas) continue;
        engine::UiCanvas& root = canvas->RootCanvas();
        const engine::CanvasCamera* binding = root.GetNode().Find<engine::CanvasCamera>();
        // The nearest canvas leads to its root canvas, and that one decides. An overlay or unbound
        // root clears the cache, so the next call searches again.
        _uiCamera = root.mode == engine::CanvasMode::Overlay || !binding ? engine::Handle<engine::SceneCamera>()
                                                                         : binding->camera;
        break;
    }
    return _uiCamera.Get();
}

glm::vec2 RectXFGeometry::GetVector2(int start) const {
    const auto at = static_cast<std::size_t>(start);
    // The sign test must come first: -1 becomes the largest size_t, and adding 2 wraps it to 1,
    // which would pass the size test.
    if (start < 0 || !values || values->size() < at + 2) return {0, 0};
    return {(*values)[at], (*values)[at + 1]};
}

void RectXFGeometry::SetVector2(int start, glm::vec2 value) {
    const auto at = static_cast<std::size_t>(start);
    if (start < 0 || !values || values->size() < at + 2) return;
    (*values)[at] = value.x;
    (*values)[at + 1] = value.y;
}

void RectXFGeometry::CopyFromRectTransform(const engine::UiRect* rect) {
    if (!rect) return;
    // An array of another length is replaced, as SetVector2 would silently drop pairs that do not
    // fit.
    if (!values || values->size() != kCount) values = std::vector<float>(kCount, 0);
    SetVector2(kPivot, rect->pivot);
    SetVector2(kAnchorMin, rect->anchorMin);
    SetVector2(kAnchorMax, rect->anchorMax);
    SetVector2(kOffsetMin, OffsetMin(*rect));
    SetVector2(kOffsetMax, OffsetMax(*rect));
}

void RectXFGeometry::ApplyToRectTransform(engine::UiRect* rect) const {
    if (!rect || !values || values->size() != kCount) return;
    // The pivot goes first because both offset setters derive the position from it; setting it
    // afterwards would shift the edges.
    rect->pivot = GetVector2(kPivot);
    rect->anchorMin = GetVector2(kAnchorMin);
    rect->anchorMax = GetVector2(kAnchorMax);
    SetOffsetMin(*rect, GetVector2(kOffsetMin));
    SetOffsetMax(*rect, GetVector2(kOffsetMax));
}

glm::vec2 RectXFGeometry::OffsetMin(const engine::UiRect& rect) {
    // Position 10, size 100 and pivot 0.5 give -40 here and 60 in OffsetMax.
    return rect.anchoredPosition - rect.sizeDelta * rect.pivot;
}

glm::vec2 RectXFGeometry::OffsetMax(const engine::UiRect& rect) {
    return rect.anchoredPosition + rect.sizeDelta * (glm::vec2(1) - rect.pivot);
}

void RectXFGeometry::SetOffsetMin(engine::UiRect& rect, glm::vec2 offsetMin) {
    // The opposite edge is read before the size changes and then held. With edges -40 and 60 and
    // pivot 0.5, a new minimum of -20 gives size 80 and position 20.
    const glm::vec2 offsetMax = OffsetMax(rect);
    rect.sizeDelta = offsetMax - offsetMin;
    rect.anchoredPosition = offsetMin + rect.sizeDelta * rect.pivot;
}

void RectXFGeometry::SetOffsetMax(engine::UiRect& rect, glm::vec2 offsetMax) {
    const glm::vec2 offsetMin = OffsetMin(rect);
    rect.sizeDelta = offsetMax - offsetMin;
    rect.anchoredPosition = offsetMin + rect.sizeDelta * rect.pivot;
}

}  // namespace Qv::RDCenter::Vista
