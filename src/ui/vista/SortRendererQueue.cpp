/*
 * Holds a group of drawables at the window's base order and sets them apart by a render queue kept
 * in cloned materials. Start builds the clone records, and a queue chosen later is stored, marked
 * dirty and written to the clones when the window is ready. Order and visibility take another
 * path: the window hooks write them straight to the drawables and leave the clones alone.
 */
#include "ui/vista/SortRendererQueue.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/vista/RenderQueueClones.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(SortRendererQueue)

std::vector<engine::Handle<engine::SceneDrawable>>& SortRendererQueue::renderers() {
    // The search runs at most once, and only for a list left empty; a list filled in beforehand is
    // not extended.
    if (!_collected && m_Renderers.empty()) {
        for (engine::SceneDrawable* drawable : GetNode().FindAllInChildren<engine::SceneDrawable>()) {
            m_Renderers.emplace_back(drawable);
        }
    }
    _collected = true;
    return m_Renderers;
}

void SortRendererQueue::setMatRenderQueue(int queue) {
    if (queue == _matRenderQueue) return;
    _matRenderQueue = queue;
    SetDirty();
}

RendererMaterialCloneData* SortRendererQueue::GetMaterialCloneData(
    const std::shared_ptr<engine::Material>& original) const {
    return FindCloneRecord(_MaterialCloneDataList, original);
}

RendererMaterialCloneData& SortRendererQueue::AddMaterialCloneData(const std::shared_ptr<engine::Material>& original) {
    return AddCloneRecord(_MaterialCloneDataList, original);
}

void SortRendererQueue::UpdateRenderQueue(int queue) {
    if (!IsValidRenderQueue(queue)) {
        engine::LogError("UpdateRenderQueue:{} Fail, Invalid Queue Value:{}", GetNode().Name() + " (SortRendererQueue)",
                         queue);
        return;
    }
    for (const std::unique_ptr<RendererMaterialCloneData>& record : _MaterialCloneDataList) {
        if (record && record->instance) record->instance->renderQueue = queue;
    }
    // A direct call must store its value too, or the next dirty update would put the older queue
    // back. A refused value has returned above and does not get this far.
    _matRenderQueue = queue;
}

void SortRendererQueue::Start() {
    CloneMaterials(_MaterialCloneDataList, renderers(), &engine::SceneDrawable::sharedMaterial,
                   &RendererMaterialCloneData::RendererList);
}

void SortRendererQueue::OnDestroy() {
    rendererUnderUIWindow::OnDestroy();
    // The clones stay with the drawables that use them.
    _MaterialCloneDataList.clear();
}

void SortRendererQueue::onDirtyUpdate() {
    if (ReadyWindow()) UpdateRenderQueue(_matRenderQueue);
}

void SortRendererQueue::OnParentWindowChanged(UIWindow* oldWindow, UIWindow* newWindow) {
    // Drawables carry no sorting layer of their own: they are drawn by the cameras that see their nodes, so only
    // their order and visibility follow the window.
    rendererUnderUIWindow::OnParentWindowChanged(oldWindow, newWindow);
}

void SortRendererQueue::onWindowViewVisible(UIWindow& /*uiWindow*/, bool visible) {
    for (const engine::Handle<engine::SceneDrawable>& renderer : renderers()) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

void SortRendererQueue::onWindowSortOrder(UIWindow& /*uiWindow*/, int sortOrderBase) {
    for (const engine::Handle<engine::SceneDrawable>& renderer : renderers()) {
        // All drawables get the same order, with no offsets, so it is their queues that can still
        // tell them apart.
        if (renderer) renderer->sortingOrder = sortOrderBase;
    }
}

}  // namespace Qv::RDCenter::Vista
