/*
 * Places a node along its window's local Z axis and reports the depth it takes up. The setters
 * only mark the component dirty; the inherited update later calls onDirtyUpdate, which moves the
 * node and tells the window.
 */
#include "ui/vista/PlaceRenderer.h"

#include "engine/scene/ComponentTypes.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(PlaceRenderer)

void PlaceRenderer::setPlaceOffset(float value) {
    _placeOffset = value;
    SetDirty();
}

void PlaceRenderer::setPlaceAmount(float value) {
    if (value < 0) return;
    _placeAmount = value;
    SetDirty();
}

void PlaceRenderer::UpdatePlaceFromPlane(UIWindow* uiWindow) {
    UIWindow* window = uiWindow ? uiWindow : parentUIWindow();
    if (!window || !GetNode().Parent()) return;
    // Moving the node is no change of parent, so the component stays attached.
    const glm::vec4 place = window->GetNode().WorldMatrix() * glm::vec4(0, 0, -_placeOffset, 1);
    // An offset of 2 is the window's local point (0, 0, -2) in world space; w = 1 makes the
    // window's translation count.
    GetNode().SetPosition(glm::vec3(place));
    window->onUsePlaneCapacity(*this);
}

float PlaceRenderer::GetUsedPlaneCapacity() {
    // Offset 2 with amount 3 claims 5; a detached component claims nothing.
    return parentUIWindow() ? _placeOffset + _placeAmount : 0;
}

void PlaceRenderer::onDirtyUpdate() {
    if (parentUIWindow()) UpdatePlaceFromPlane(parentUIWindow());
}

void PlaceRenderer::onWindowViewVisible(UIWindow& /*uiWindow*/, bool visible) {
    for (const engine::Handle<engine::SceneDrawable>& renderer : m_Renderers) {
        if (renderer) renderer->SetEnabled(visible);
    }
    for (const engine::Handle<engine::ModelRenderer>& model : m_ModelRenderers) {
        if (model) model->SetEnabled(visible);
    }
}

}  // namespace Qv::RDCenter::Vista
