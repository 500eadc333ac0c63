/*
 * Maps a fill value to a picture: one bar sets the image's fill and moves its icon along, the
 * other slides the front itself.
 */
#include "ui/widgets/UISlider.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

ENGINE_COMPONENT(UISlider)
ENGINE_COMPONENT(UIMaskSlider)

namespace {

float WidthOf(const engine::Node& node) {
    const auto* rect = node.Find<engine::UiRect>();
    // Without a rectangle the width counts as 0, which leaves the moved part at its horizontal
    // offset.
    return rect ? rect->Extent().x : 0;
}

}  // namespace

float UISlider::fillAmount() const {
    return front ? front->fillAmount : 0;
}

void UISlider::fillAmount(float value) {
    if (!front) return;
    front->fillAmount = value;
    if (!icon) return;
    // The vertical offset adds up on every set, as it always has: screens author it as zero.
    icon->anchoredPosition = {iconOffset.x + WidthOf(front->GetNode()) * value,
                              icon->anchoredPosition.y + iconOffset.y};
}

float UIMaskSlider::fillAmount() const {
    if (!front) return 0;
    const float width = WidthOf(front->GetNode());
    // Inverts the setter: with an offset of 10 and a width of 200, 0.25 is stored as x 60 and read
    // back as (60 - 10) / 200.
    return width == 0 ? 0 : (front->anchoredPosition.x - iconOffset.x) / width;
}

void UIMaskSlider::fillAmount(float value) {
    if (!front) return;
    front->anchoredPosition = {iconOffset.x + WidthOf(front->GetNode()) * value,
                               front->anchoredPosition.y + iconOffset.y};
}
