#pragma once

#include "engine/core/Signal.h"
#include "engine/fields/GlmFields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/UiBox.h"

namespace engine {

class UiRect;

/// When a scroll bar shows: always, only while the content overflows the view on its axis, or like the second
/// and with the view widened into the bar's room while the bar hides.
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
ENGINE_ENUM_NAMES(ScrollbarVisibility, Permanent, AutoHide, AutoHideAndExpandViewport)

/// How content moves at its ends: freely past them, stretching past them and springing back, or stopping at them.
enum class MovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM_NAMES(MovementType, Unrestricted, Elastic, Clamped)

/// The value-changed event of a scroll view: the normalised position after the content moved.
using ScrollRectEvent = Signal<glm::vec2>;

/// A viewport onto content larger than itself: dragged to scroll, it coasts and slows after release, and by its
/// movement type it runs past the ends, stretches past them and springs back, or stops at them. The content must be a
/// child of the viewport. It runs on real time, so it scrolls while the game's time is stopped.
class ScrollView : public Behaviour, public DragReceiver, public ScrollReceiver {
public:
    Handle<UiRect> content;
    /// The visible area; the node's own rectangle when unset.
    Handle<UiRect> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes, roughly, to bring overscrolled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The fraction of its speed that coasting content keeps after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per step of the scroll wheel.
    float scrollSensitivity = 20;
    /// Bars beside the view: a track whose first child is the handle, sized by how much of the content shows and
    /// placed by how far it is scrolled. The horizontal one lies along the bottom, the vertical one on the right.
    Handle<UiRect> horizontalScrollbar;
    Handle<UiRect> verticalScrollbar;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    /// The gap between a bar and the view, for a view that makes room for its bar.
    float horizontalScrollbarSpacing = 0;
    float verticalScrollbarSpacing = 0;

    ENGINE_DERIVED_FIELDS(Behaviour, content, viewport, horizontal, vertical, movementType, elasticity, inertia,
                          decelerationRate, scrollSensitivity, horizontalScrollbar, verticalScrollbar,
                          horizontalScrollbarVisibility, verticalScrollbarVisibility, horizontalScrollbarSpacing,
                          verticalScrollbarSpacing)

    /// Raised with the normalised position whenever the content moves.
    ScrollRectEvent onScrolled;

    /// 0 to 1 on each axis: x from the left end, y from the bottom end.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0); }
    /// Brings the content back within bounds at once, as after it shrank.
    void ClampToBounds();
    /// Shows or hides the bars by their visibility, gives a hidden bar's room to the view where asked, and sizes
    /// and places their handles; every late update does it.
    void UpdateScrollbars();
    /// The content's rectangle and the viewport's, both in the viewport's space.
    UiBox ContentBounds() const;
    UiBox ViewBounds() const;
    bool IsDragging() const { return dragging_; }

    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    UiRect* View() const;
    /// The nearest anchored position of the content that keeps it within bounds.
    glm::vec2 Clamped(glm::vec2 position) const;
    /// `position` held within bounds unless the movement is unrestricted.
    glm::vec2 Bounded(glm::vec2 position) const;
    bool Elastic() const { return movementType == MovementType::Elastic; }
    void MoveContent(glm::vec2 delta);
    void MoveContentTo(glm::vec2 position);
    glm::vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    bool dragging_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 velocity_{0};
    glm::vec2 lastPosition_{0};
};

}  // namespace engine
