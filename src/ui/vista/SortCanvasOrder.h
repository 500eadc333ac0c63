#pragma once

#include "engine/ui/UiCanvas.h"
#include "ui/vista/RendererUnderUIWindow.h"

namespace Qv::RDCenter::Vista {

/// A nested canvas inside a view that sorts on its own, just above the window's view canvas, on the window's layer.
class SortCanvasOrder : public sortOrderUnderUIWindow {
public:
    /// The canvas on the component's node, looked up once.
    engine::UiCanvas* canvas();
    void OnDestroy() override;

protected:
    void doUpdateSortLayerID(int id) override;
    void doUpdateSortOrder(int order) override;
    void onWindowViewVisible(UIWindow& uiWindow, bool visible) override;

private:
    engine::Handle<engine::UiCanvas> _canvas;
    bool _canvasLooked = false;
};

}  // namespace Qv::RDCenter::Vista
