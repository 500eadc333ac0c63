#pragma once

#include <vector>

#include "engine/render/SceneCamera.h"
#include "engine/render/SceneDrawable.h"
#include "ui/vista/RendererUnderUIWindow.h"

namespace Qv::RDCenter::Vista {

/// 3D content inside a view, placed a little in front of its window's plane; it claims depth from the window so that
/// the next window stacks in front of it.
class PlaceRenderer : public rendererUnderUIWindow, public IPlaneCapacityUser {
public:
    float _placeAmount = 0;
    float _placeOffset = 0;
    /// Shown and hidden with the window.
    std::vector<engine::Handle<engine::SceneDrawable>> m_Renderers;
    /// The models among what it shows and hides, which the engine keeps apart from its other drawables.
    std::vector<engine::Handle<engine::ModelRenderer>> m_ModelRenderers;
    ENGINE_DERIVED_FIELDS(rendererUnderUIWindow, _placeAmount, _placeOffset, m_Renderers, m_ModelRenderers)

    float placeOffset() const { return _placeOffset; }
    void setPlaceOffset(float value);
    float placeAmount() const { return _placeAmount; }
    /// A negative amount is ignored.
    void setPlaceAmount(float value);

    void UpdatePlaceFromPlane(UIWindow* uiWindow);
    float GetUsedPlaneCapacity() override;

protected:
    void onDirtyUpdate() override;
    void onWindowViewVisible(UIWindow& uiWindow, bool visible) override;
};

}  // namespace Qv::RDCenter::Vista
