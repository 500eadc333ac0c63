#include "ui/widgets/ScrollRectMoveFaster.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(ScrollRectMoveFaster)

void ScrollRectMoveFaster::OnDragBegin(const engine::PointerEvent& event) {
    _pressScreen = event.position;
    ScrollView::OnDragBegin(event);
}

void ScrollRectMoveFaster::OnDrag(const engine::PointerEvent& event) {
    // The screen maps onto the viewport without perspective, so stretching the pointer's way from where the drag
    // began stretches its way in the viewport by the same factor.
    engine::PointerEvent stretched = event;
    stretched.position = _pressScreen + (event.position - _pressScreen) * m_ScrollFactor;
    ScrollView::OnDrag(stretched);
}
