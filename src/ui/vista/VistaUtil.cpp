/*
 * Compares two canvases step by step and stops at the first difference: null, then render mode,
 * then the rules of that mode, and last the place in the hierarchy. Sorting layer, sorting order
 * and depth in z are read from each canvas's sort canvas, found by climbing the tree, while camera
 * and hierarchy place come from the canvas itself. The layer comparison hands its two canvases on
 * to the canvas comparison.
 */
#include "ui/vista/VistaUtil.h"

#include "engine/render/CanvasCamera.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/SortingLayers.h"
#include "framework/extensions/TransformUtil.h"
#include "framework/render/CameraUtil.h"
#include "framework/util/MathUtil.h"
#include "ui/vista/UILayer.h"

namespace Qv::RDCenter::Vista {
namespace {

using engine::UiCanvas;

// Starts at the parent node, so the canvas never finds itself, and climbs past nodes that carry no
// canvas.
engine::UiCanvas* ParentCanvas(const UiCanvas& canvas) {
    for (engine::Node* at = canvas.GetNode().Parent(); at; at = at->Parent()) {
        if (UiCanvas* found = at->Find<UiCanvas>()) return found;
    }
    return nullptr;
}

// The camera binding is looked up on the root canvas's node, so nested canvases share their root's
// camera. Null when there is no binding or its camera handle is empty.
const engine::SceneCamera* CameraOf(UiCanvas& canvas) {
    const engine::CanvasCamera* binding = canvas.RootCanvas().GetNode().Find<engine::CanvasCamera>();
    return binding ? binding->camera.Get() : nullptr;
}

int Hierarchy(const UiCanvas& a, const UiCanvas& b) {
    return TransformUtil::CompareHierarchy(&a.GetNode(), &b.GetNode());
}

float WorldZ(const UiCanvas& canvas) {
    return canvas.GetNode().Position().z;
}

int CompareOverlay(UiCanvas& a, UiCanvas& b, UiCanvas& sortA, UiCanvas& sortB) {
    // A difference of zero counts as false and falls through to the next test. Orders 3 and 5 give
    // -2, which puts the first canvas earlier.
    if (const int order = sortA.sortingOrder - sortB.sortingOrder) return order;
    return Hierarchy(a, b);
}

int CompareCamera(UiCanvas& a, UiCanvas& b, UiCanvas& sortA, UiCanvas& sortB) {
    const engine::SceneCamera* cameraA = CameraOf(a);
    const engine::SceneCamera* cameraB = CameraOf(b);
    // Camera depth matters only between different cameras, and a missing camera counts as depth 0.
    // Two cameras of equal depth fall through to the sorting layer.
    if (cameraA != cameraB) {
        const float depthA = cameraA ? cameraA->depth : 0;
        const float depthB = cameraB ? cameraB->depth : 0;
        if (const int depth = MathUtil::CompareFloat(depthA, depthB)) return depth;
    }
    if (const int layer =
            engine::SortingLayers::ValueOf(sortA.sortingLayer) - engine::SortingLayers::ValueOf(sortB.sortingLayer)) {
        return layer;
    }
    // Canvases that share a sort canvas would compare its order and z with themselves, so only the
    // hierarchy can separate them.
    if (&sortA != &sortB) {
        if (const int order = sortA.sortingOrder - sortB.sortingOrder) return order;
        if (const int z = MathUtil::CompareFloat(WorldZ(sortA), WorldZ(sortB))) return z;
    }
    return Hierarchy(a, b);
}

int CompareWorld(UiCanvas& a, UiCanvas& b, UiCanvas& sortA, UiCanvas& sortB) {
    if (const int layer =
            engine::SortingLayers::ValueOf(sortA.sortingLayer) - engine::SortingLayers::ValueOf(sortB.sortingLayer)) {
        return layer;
    }
    if (const int order = sortA.sortingOrder - sortB.sortingOrder) return order;
    if (const engine::SceneCamera* main = CameraUtil::mainCamera()) {
        const glm::vec3 eye = main->GetNode().Position();
        const glm::vec3 toA = sortA.GetNode().Position() - eye;
        const glm::vec3 toB = sortB.GetNode().Position() - eye;
        // Squared lengths rank the same as distances and need no square root: an offset of (0, 3,
        // 4) counts as 25. Without a main camera this step is skipped and z decides next.
        if (const int distance = MathUtil::CompareFloat(glm::dot(toA, toA), glm::dot(toB, toB))) return distance;
    }
    if (const int z = MathUtil::CompareFloat(WorldZ(sortA), WorldZ(sortB))) return z;
    return Hierarchy(a, b);
}

int CompareCanvases(UiCanvas* canvas1, UiCanvas* canvas2) {
    if (canvas1 == canvas2) return 0;
    if (!canvas1) return -1;
    if (!canvas2) return 1;
    // The operands are swapped on purpose of order: the canvas with the higher mode value comes
    // first. Past this line both canvases have the same mode, so one switch serves both.
    if (canvas1->mode != canvas2->mode) return static_cast<int>(canvas2->mode) - static_cast<int>(canvas1->mode);
    UiCanvas& sortA = *CanvasExt::GetSortCanvas(canvas1);
    UiCanvas& sortB = *CanvasExt::GetSortCanvas(canvas2);
    switch (canvas1->mode) {
        case engine::CanvasMode::Overlay:
            return CompareOverlay(*canvas1, *canvas2, sortA, sortB);
        case engine::CanvasMode::Camera:
            return CompareCamera(*canvas1, *canvas2, sortA, sortB);
        case engine::CanvasMode::World:
            return CompareWorld(*canvas1, *canvas2, sortA, sortB);
    }
    return 0;
}

}  // namespace

// Returns null only for a null canvas, which is why CompareCanvases may dereference the result.
// For A inside B inside C, where only B overrides sorting, A yields B; if none overrides, it
// yields C.
UiCanvas* CanvasExt::GetSortCanvas(UiCanvas* canvas) {
    UiCanvas* current = canvas;
    while (current && !current->overrideSorting) {
        UiCanvas* above = ParentCanvas(*current);
        if (!above) break;
        current = above;
    }
    return current;
}

const VistaUtil::LayerComparison& VistaUtil::CompareSortUILayer() {
    static const LayerComparison compare = [](const UILayer* a, const UILayer* b) {
        if (a == b) return 0;
        if (!a || !b) return -1;
        return CompareSortCanvas()(a->canvas(), b->canvas());
    };
    return compare;
}

const VistaUtil::CanvasComparison& VistaUtil::CompareSortCanvas() {
    static const CanvasComparison compare = CompareCanvases;
    return compare;
}

}  // namespace Qv::RDCenter::Vista
