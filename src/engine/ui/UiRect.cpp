/*
 * Turns anchors, pivot, offset and size delta into a rectangle around the pivot and a local
 * position within the parent. PlaceIn does the sums without side effects and Resolve stores them,
 * so setters such as Stretch or SetSize show in Box only after the next Resolve.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

ENGINE_COMPONENT(UiRect)

UiRect::Placement UiRect::PlaceIn(const UiBox& parentBox) const {
    const glm::vec2 parentSize = parentBox.Size();
    const glm::vec2 anchorLow = parentBox.min + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parentBox.min + parentSize * anchorMax;
    const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    // In a parent from 0 to 400, anchors 0 and 1, a size delta of -40 and a pivot of 0.5 give a
    // width of 360, the pivot at 200 and a box from -180 to 180.
    return {anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition,
            {-size * pivot, size * (glm::vec2(1) - pivot)}};
}

void UiRect::Resolve(const UiBox& parentBox) {
    const Placement placement = PlaceIn(parentBox);
    box_ = placement.box;
    Node& node = GetNode();
    node.SetLocalPosition({placement.pivotAt.x, placement.pivotAt.y, node.LocalPosition().z});
}

glm::vec2 UiRect::Extent() const {
    const glm::vec2 size = Size();
    return {anchorMin.x == anchorMax.x ? sizeDelta.x : size.x, anchorMin.y == anchorMax.y ? sizeDelta.y : size.y};
}

void UiRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void UiRect::PlaceFromTopLeft(glm::vec2 topLeft, glm::vec2 size) {
    anchorMin = anchorMax = {0, 1};
    sizeDelta = size;
    // The offset leads to the pivot and y turns upwards: topLeft (10, 20), size (100, 40) and a
    // centred pivot give (60, -40).
    anchoredPosition = {topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y};
}

void UiRect::SetSize(glm::vec2 size) {
    if (anchorMin.x == anchorMax.x) sizeDelta.x = size.x;
    if (anchorMin.y == anchorMax.y) sizeDelta.y = size.y;
}

UiBox UiRect::BoxOf(const Node& node) {
    // A root canvas is sized by the screen, whatever its own rectangle says.
    if (auto* canvas = node.Find<UiCanvas>(); canvas && canvas->IsRoot()) return canvas->Box();
    if (const auto* rect = node.Find<UiRect>()) return rect->Box();
    return {};
}

}  // namespace engine
