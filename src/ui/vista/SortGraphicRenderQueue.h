#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "ui/vista/GraphicMaterialCloneData.h"
#include "ui/vista/RendererUnderUIWindow.h"

namespace Qv::RDCenter::Vista {

/// Interface graphics inside a view that draw by a render queue of their own within their canvas: each distinct
/// material they share is cloned once, when the component is made, and only the clones change. The graphics keep
/// their canvas's order and visibility.
class SortGraphicRenderQueue : public rendererUnderUIWindow {
public:
    /// Collected from the active nodes at and below the component when it is made, if left empty.
    std::vector<engine::Handle<engine::Graphic>> m_Graphics;
    /// -1 until a queue is chosen; only 0 to 5000 is ever applied.
    int _matRenderQueue = -1;
    ENGINE_DERIVED_FIELDS(rendererUnderUIWindow, m_Graphics, _matRenderQueue)

    std::vector<engine::Handle<engine::Graphic>>& graphics();
    int matRenderQueue() const { return _matRenderQueue; }
    /// A different value is applied on the next frame.
    void setMatRenderQueue(int queue);
    const std::vector<std::unique_ptr<GraphicMaterialCloneData>>& materialCloneDataList() const {
        return _MaterialCloneDataList;
    }

    GraphicMaterialCloneData* GetMaterialCloneData(const std::shared_ptr<engine::Material>& original) const;
    GraphicMaterialCloneData& AddMaterialCloneData(const std::shared_ptr<engine::Material>& original);
    /// Sets the queue of every clone; a queue outside 0 to 5000 is refused with an error and changes nothing.
    void UpdateRenderQueue(int queue);

    /// Clones the materials, once the whole tree it was made with is awake.
    void Start() override;
    void OnDestroy() override;

protected:
    void onDirtyUpdate() override;
    void onWindowViewVisible(UIWindow& /*uiWindow*/, bool /*visible*/) override {}

private:
    std::vector<std::unique_ptr<GraphicMaterialCloneData>> _MaterialCloneDataList;
    bool _collected = false;
};

}  // namespace Qv::RDCenter::Vista
