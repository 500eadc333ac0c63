#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/UiCanvas.h"

namespace Qv::RDCenter {

/// Sets the drawing order, layer or state of a list of drawn components at once. Canvases are what carries a sorting
/// layer and order. Missing and destroyed entries are skipped.
struct RenderUtil {
    static void SetSortingOrder(const std::vector<engine::UiCanvas*>& renderers, int sortingOrder);
    /// Nothing at all unless `sortingLayerID` names a sorting layer.
    static void SetSortingLayerID(const std::vector<engine::UiCanvas*>& renderers, int sortingLayerID);
    /// Nothing for an empty name.
    static void SetSortingLayerName(const std::vector<engine::UiCanvas*>& renderers, std::string_view sortingLayerName);

    /// The layer of each component's node.
    template <class T>
    static void SetScenitLayer(const std::vector<T*>& renderers, int layer) {
        for (T* renderer : renderers) {
            if (Exists(renderer)) renderer->GetNode().SetLayer(layer);
        }
    }
    template <class T>
    static void SetRenderEnable(const std::vector<T*>& renderers, bool enable) {
        for (T* renderer : renderers) {
            if (Exists(renderer)) renderer->SetEnabled(enable);
        }
    }

private:
    static bool Exists(const engine::Component* component) { return component && component->IsAlive(); }
};

}  // namespace Qv::RDCenter
