/*
 * Applies a layer's stored settings to its canvas and node: the sorting override and base order go
 * to the canvas, the depth to the node's local z. Setters store the value before applying it, so
 * one made without a canvas is kept and Init applies it once there is one.
 */
#include "ui/vista/UILayer.h"

#include <fmt/format.h>

#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/TransformExt.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindowContainer.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UILayer)

std::string UILayer::ToString() const {
    return fmt::format("[{}]{}({})", engine::ComponentTypes::NameOf(*this), GetFixName(),
                       TransformExt::GetPathInHierarchy(&GetNode()).value_or(""));
}

void UILayer::Init() {
    if (_initPhase != 0) return;
    UIBranchNode::Init();
    _uiLayer = this;
    if (engine::UiCanvas* own = canvas()) {
        own->overrideSorting = _overrideSorting;
        own->sortingOrder = _sortOrderBase;
    }
    onPlaneDistanceChanged(_planeDistance);
}

void UILayer::setOverrideSorting(bool value) {
    _overrideSorting = value;
    if (engine::UiCanvas* own = canvas()) own->overrideSorting = value;
}

void UILayer::setSortLayerID(int id) {
    _sortLayerID = id;
    onSortLayerIDChanged(id);
}

// The engine has one sorting layer: layers of one id follow each other's orders, and nothing else reads the id.
void UILayer::onSortLayerIDChanged(int /*id*/) {}

void UILayer::setPlaneDistance(float value) {
    _planeDistance = value;
    onPlaneDistanceChanged(value);
}

// Replaces z alone, so a layer placed off centre keeps its x and y: (10, 20, 0) with a distance of
// 100 becomes (10, 20, 100).
void UILayer::onPlaneDistanceChanged(float value) {
    glm::vec3 position = GetNode().LocalPosition();
    position.z = value;
    GetNode().SetLocalPosition(position);
}

}  // namespace Qv::RDCenter::Vista
