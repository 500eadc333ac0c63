#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

/// A scroll view whose content moves `scrollFactor` times as far as the finger drags it. The wheel, the coasting
/// after release and the spring back are those of the plain scroll view; since coasting is measured from the
/// content's own movement, a faster drag also throws the content faster.
class ScrollRectMoveFaster : public engine::ScrollView {
public:
    float m_ScrollFactor = 1;
    ENGINE_DERIVED_FIELDS(engine::ScrollView, m_ScrollFactor)

    float scrollFactor() const { return m_ScrollFactor; }
    void setScrollFactor(float value) { m_ScrollFactor = value; }

    void OnDragBegin(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

private:
    glm::vec2 _pressScreen{0};
};
