#pragma once

#include <memory>
#include <vector>

#include "engine/render/SceneDrawable.h"
#include "framework/render/RendererMaterialCloneData.h"
#include "ui/vista/RendererUnderUIWindow.h"

namespace Qv::RDCenter::Vista {

/// Drawables inside a view that draw at the window's own order, placed among each other by a render queue of their
/// own: each distinct material they share is cloned once, when the component is made, and only the clones change.
class SortRendererQueue : public rendererUnderUIWindow {
public:
    /// Collected from the active nodes at and below the component when it is made, if left empty.
    std::vector<engine::Handle<engine::SceneDrawable>> m_Renderers;
    /// -1 until a queue is chosen; only 0 to 5000 is ever applied.
    int _matRenderQueue = -1;
    ENGINE_DERIVED_FIELDS(rendererUnderUIWindow, m_Renderers, _matRenderQueue)

    std::vector<engine::Handle<engine::SceneDrawable>>& renderers();
    int matRenderQueue() const { return _matRenderQueue; }
    /// A different value is applied on the next frame.
    void setMatRenderQueue(int queue);
    const std::vector<std::unique_ptr<RendererMaterialCloneData>>& materialCloneDataList() const {
        return _MaterialCloneDataList;
    }

    RendererMaterialCloneData* GetMaterialCloneData(const std::shared_ptr<engine::Material>& original) const;
    RendererMaterialCloneData& AddMaterialCloneData(const std::shared_ptr<engine::Material>& original);
    /// Sets the queue of every clone; a queue outside 0 to 5000 is refused with an error and changes nothing.
    void UpdateRenderQueue(int queue);

    /// Clones the materials, once the whole tree it was made with is awake.
    void Start() override;
    void OnDestroy() override;

protected:
    void onDirtyUpdate() override;
    void OnParentWindowChanged(UIWindow* oldWindow, UIWindow* newWindow) override;
    void onWindowViewVisible(UIWindow& uiWindow, bool visible) override;
    void onWindowSortOrder(UIWindow& uiWindow, int sortOrderBase) override;

private:
    std::vector<std::unique_ptr<RendererMaterialCloneData>> _MaterialCloneDataList;
    bool _collected = false;
};

}  // namespace Qv::RDCenter::Vista
