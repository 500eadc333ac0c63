/*
 * Gives a list of canvases one sorting order or sorting layer. A layer may come as an identifier
 * or as a name, but the canvas stores a name, so the identifier is translated once before the
 * loop.
 */
#include "framework/render/RenderUtil.h"

#include "engine/ui/SortingLayers.h"

namespace Qv::RDCenter {

void RenderUtil::SetSortingOrder(const std::vector<engine::UiCanvas*>& renderers, int sortingOrder) {
    for (engine::UiCanvas* renderer : renderers) {
        if (Exists(renderer)) renderer->sortingOrder = sortingOrder;
    }
}

void RenderUtil::SetSortingLayerID(const std::vector<engine::UiCanvas*>& renderers, int sortingLayerID) {
    // An identifier that names no layer leaves the canvases with the layer they had.
    if (!engine::SortingLayers::IsValid(sortingLayerID)) return;
    const std::string_view name = engine::SortingLayers::IDToName(sortingLayerID);
    for (engine::UiCanvas* renderer : renderers) {
        if (Exists(renderer)) renderer->sortingLayer = name;
    }
}

void RenderUtil::SetSortingLayerName(const std::vector<engine::UiCanvas*>& renderers,
                                     std::string_view sortingLayerName) {
    if (sortingLayerName.empty()) return;
    for (engine::UiCanvas* renderer : renderers) {
        if (Exists(renderer)) renderer->sortingLayer = sortingLayerName;
    }
}

}  // namespace Qv::RDCenter
