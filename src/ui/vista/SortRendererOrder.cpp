/*
 * Keeps a group of drawables at the window's order plus an offset for each, and enables or
 * disables them with the window's view.
 */
#include "ui/vista/SortRendererOrder.h"

#include "engine/scene/ComponentTypes.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(SortRendererOrder)

std::vector<engine::Handle<engine::SceneDrawable>>& SortRendererOrder::renderers() {
    if (!_collected && m_Renderers.empty()) {
        for (engine::SceneDrawable* drawable : GetNode().FindAllInChildren<engine::SceneDrawable>()) {
            m_Renderers.emplace_back(drawable);
        }
        // This only sets memory aside; no offsets are added, so collected drawables start without
        // entries.
        m_OrderOffsets.reserve(m_Renderers.size());
    }
    _collected = true;
    return m_Renderers;
}

void SortRendererOrder::OnDestroy() {
    sortOrderUnderUIWindow::OnDestroy();
    m_Renderers.clear();
}

void SortRendererOrder::doUpdateSortOrder(int order) {
    std::vector<engine::Handle<engine::SceneDrawable>>& list = renderers();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        // With order 100, offsets 2 and 5 and three drawables, the orders become 102, 105 and 100.
        list[i]->sortingOrder = order + (i < m_OrderOffsets.size() ? m_OrderOffsets[i] : 0);
    }
}

void SortRendererOrder::onWindowViewVisible(UIWindow& /*uiWindow*/, bool visible) {
    for (const engine::Handle<engine::SceneDrawable>& renderer : renderers()) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

}  // namespace Qv::RDCenter::Vista
