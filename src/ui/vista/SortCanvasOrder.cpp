/*
 * Passes the window's sorting layer, order and visibility on to the canvas of this component's own
 * node, and does nothing where the node has none.
 */
#include "ui/vista/SortCanvasOrder.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/SortingLayers.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(SortCanvasOrder)

engine::UiCanvas* SortCanvasOrder::canvas() {
    // The flag records the search, not its result: a node without a canvas is searched once, and a
    // canvas added later is not noticed.
    if (!_canvasLooked) {
        _canvas = engine::Handle<engine::UiCanvas>(GetNode().Find<engine::UiCanvas>());
        _canvasLooked = true;
    }
    return _canvas.Get();
}

void SortCanvasOrder::OnDestroy() {
    sortOrderUnderUIWindow::OnDestroy();
    _canvas = {};
}

void SortCanvasOrder::doUpdateSortLayerID(int id) {
    engine::UiCanvas* own = canvas();
    if (!own) return;
    own->overrideSorting = true;
    own->sortingLayer = std::string(engine::SortingLayers::IDToName(id));
}

void SortCanvasOrder::doUpdateSortOrder(int order) {
    if (engine::UiCanvas* own = canvas()) own->sortingOrder = order;
}

void SortCanvasOrder::onWindowViewVisible(UIWindow& /*uiWindow*/, bool visible) {
    if (engine::UiCanvas* own = canvas()) own->SetEnabled(visible);
}

}  // namespace Qv::RDCenter::Vista
