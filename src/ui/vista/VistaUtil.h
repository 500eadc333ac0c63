#pragma once

#include <functional>

#include "engine/ui/UiCanvas.h"

namespace Qv::RDCenter::Vista {

class UILayer;

/// The canvas that decides how a canvas sorts.
struct CanvasExt {
    /// The nearest canvas at or above `canvas` that overrides sorting, else the outermost canvas found.
    static engine::UiCanvas* GetSortCanvas(engine::UiCanvas* canvas);
};

/// Comparisons of layers and canvases by the order they are drawn in; negative when the first draws first. They are
/// not strict weak orders, so sort with them by insertion, never with std::sort.
struct VistaUtil {
    using LayerComparison = std::function<int(const UILayer*, const UILayer*)>;
    using CanvasComparison = std::function<int(engine::UiCanvas*, engine::UiCanvas*)>;

    static const LayerComparison& CompareSortUILayer();
    static const CanvasComparison& CompareSortCanvas();
};

}  // namespace Qv::RDCenter::Vista
