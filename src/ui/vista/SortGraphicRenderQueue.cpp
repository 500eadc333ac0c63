/*
 * Gives a group of graphics a render queue of their own by way of cloned materials. Start builds
 * the clone records; a new queue is only stored and marked dirty, and the dirty update writes it
 * to the clones once the window is ready.
 */
#include "ui/vista/SortGraphicRenderQueue.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/vista/RenderQueueClones.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(SortGraphicRenderQueue)

std::vector<engine::Handle<engine::Graphic>>& SortGraphicRenderQueue::graphics() {
    // A list filled in beforehand is kept as it is. The flag stops a search that found nothing
    // from being repeated.
    if (!_collected && m_Graphics.empty()) {
        for (engine::Graphic* graphic : GetNode().FindAllInChildren<engine::Graphic>())
            m_Graphics.emplace_back(graphic);
    }
    _collected = true;
    return m_Graphics;
}

void SortGraphicRenderQueue::setMatRenderQueue(int queue) {
    if (queue == _matRenderQueue) return;
    _matRenderQueue = queue;
    SetDirty();
}

GraphicMaterialCloneData* SortGraphicRenderQueue::GetMaterialCloneData(
    const std::shared_ptr<engine::Material>& original) const {
    return FindCloneRecord(_MaterialCloneDataList, original);
}

GraphicMaterialCloneData& SortGraphicRenderQueue::AddMaterialCloneData(
    const std::shared_ptr<engine::Material>& original) {
    return AddCloneRecord(_MaterialCloneDataList, original);
}

void SortGraphicRenderQueue::UpdateRenderQueue(int queue) {
    // The initial -1 is refused here as well, which leaves the queues of the clones alone.
    if (!IsValidRenderQueue(queue)) {
        engine::LogError("UpdateRenderQueue:{} Fail, Invalid Queue Value:{}",
                         GetNode().Name() + " (SortGraphicRenderQueue)", queue);
        return;
    }
    // The setting stays as it was: the queue lives in the clones alone.
    for (const std::unique_ptr<GraphicMaterialCloneData>& record : _MaterialCloneDataList) {
        // Before Start has run there are no records, so a valid queue changes nothing yet.
        if (record && record->instance) record->instance->renderQueue = queue;
    }
}

void SortGraphicRenderQueue::Start() {
    CloneMaterials(_MaterialCloneDataList, graphics(), &engine::Graphic::material,
                   &GraphicMaterialCloneData::graphicList);
}

void SortGraphicRenderQueue::OnDestroy() {
    rendererUnderUIWindow::OnDestroy();
    // The clones stay with the graphics that use them.
    _MaterialCloneDataList.clear();
}

void SortGraphicRenderQueue::onDirtyUpdate() {
    if (ReadyWindow()) UpdateRenderQueue(_matRenderQueue);
}

}  // namespace Qv::RDCenter::Vista
