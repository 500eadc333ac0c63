#pragma once

#include <vector>

#include "engine/render/SceneDrawable.h"
#include "ui/vista/RendererUnderUIWindow.h"

namespace Qv::RDCenter::Vista {

/// Particles, trails, sprites and world text inside a view, each drawn at the window's order plus its own offset.
/// Drawables carry no sorting layer, so only their orders and visibility follow the window.
class SortRendererOrder : public sortOrderUnderUIWindow {
public:
    /// Collected from the active nodes at and below the component on first use when left empty.
    std::vector<engine::Handle<engine::SceneDrawable>> m_Renderers;
    /// Entry i belongs to renderer i; a missing entry counts as 0.
    std::vector<int> m_OrderOffsets;
    ENGINE_DERIVED_FIELDS(sortOrderUnderUIWindow, m_Renderers, m_OrderOffsets)

    std::vector<engine::Handle<engine::SceneDrawable>>& renderers();
    std::vector<int>& orderOffsets() { return m_OrderOffsets; }
    void OnDestroy() override;

protected:
    void doUpdateSortLayerID(int /*id*/) override {}
    void doUpdateSortOrder(int order) override;
    void onWindowViewVisible(UIWindow& uiWindow, bool visible) override;

private:
    bool _collected = false;
};

}  // namespace Qv::RDCenter::Vista
