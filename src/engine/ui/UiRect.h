#pragma once

#include "engine/fields/GlmFields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiBox.h"

namespace engine {

/// Places a node in its parent's rectangle: anchors are fractions of the parent, the pivot a fraction of the node,
/// and the size delta what the node adds to the span between its anchors. The node's local scale and rotation
/// apply around the pivot.
class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    ENGINE_DERIVED_FIELDS(Component, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

    /// Where the pivot would sit in the parent's space, and the rectangle around it, without moving anything.
    struct Placement {
        glm::vec2 pivotAt{0};
        UiBox box;
    };
    Placement PlaceIn(const UiBox& parentBox) const;
    /// Computes the rectangle from the parent's, and moves the node's local position to the pivot.
    void Resolve(const UiBox& parentBox);
    /// The rectangle of the last layout, in the node's own space: the pivot is at the origin.
    const UiBox& Box() const { return box_; }
    glm::vec2 Size() const { return box_.Size(); }
    /// The size as it stands now: the size delta where the anchors meet, the last layout's size elsewhere.
    glm::vec2 Extent() const;

    /// Fills the parent, inset by nothing.
    void Stretch();
    /// Pins the node to the parent's top left corner at `topLeft` (x right, y down) with `size`; layouts use it.
    void PlaceFromTopLeft(glm::vec2 topLeft, glm::vec2 size);
    /// Gives the node this size along the axes where its anchors meet.
    void SetSize(glm::vec2 size);

    /// The rectangle a node lays out its children in: its UiRect's, or its canvas's.
    static UiBox BoxOf(const Node& node);

private:
    UiBox box_;
};

}  // namespace engine
