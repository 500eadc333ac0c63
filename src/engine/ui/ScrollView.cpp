/*
 * Scrolls a content rectangle inside a viewport and keeps its scroll bars in step. Drags and the
 * wheel set the content's anchored position directly, while OnLateUpdate measures speed during a
 * drag and afterwards coasts or springs with it. Moves end in MoveContentTo, which shifts the node
 * and raises the signal, and limits come from Clamped, which works from the content's placement.
 * The drag handlers and the late update share dragging_, velocity_ and lastPosition_, so releasing
 * a drag hands its speed on to coasting.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(ScrollView)

namespace {

// How stiff the rubber band is: the share of an overscroll that shows, before the view's size damps it.
constexpr float kRubberStiffness = 0.55f;
// How quickly the measured velocity follows the finger, per second.
constexpr float kVelocityFollow = 10;
// Below this speed, in canvas units a second, coasting stops.
constexpr float kRestSpeed = 1;
// Closer than this to its bounds, springing content snaps into place.
constexpr float kSettleDistance = 0.01f;

// Grows ever more slowly with the overscroll and stays below the view's size. With a view of 400,
// an overscroll of 100 shows as about 48. The sign of the input is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * kRubberStiffness / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target`.
float SpringTowards(float current, float target, float& velocity, float smoothSeconds, float seconds) {
    // The floor keeps a smoothing time of zero from dividing by zero; the spring is then merely
    // very stiff.
    const float omega = 2 / std::max(smoothSeconds, 1e-4f);
    const float x = omega * seconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float carried = (velocity + omega * change) * seconds;
    velocity = (velocity - omega * carried) * decay;
    float next = target + (change + carried) * decay;
    // Never past the target: the spring settles from one side.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

}  // namespace

UiRect* ScrollView::View() const {
    return viewport ? viewport.Get() : GetNode().Find<UiRect>();
}

UiBox ScrollView::ViewBounds() const {
    const UiRect* view = View();
    return view ? view->Box() : UiBox{};
}

UiBox ScrollView::ContentBounds() const {
    if (!content) return {};
    // Worked out from the content's fields rather than its last layout, so that it is exact and never stale.
    const UiRect::Placement placement = content->PlaceIn(ViewBounds());
    // The placed box is relative to the pivot, so adding the pivot's place gives viewport space.
    return {placement.pivotAt + placement.box.min, placement.pivotAt + placement.box.max};
}

// Both limits are anchored positions. For a view from 0 to 100, content from 0 to 300 around its
// pivot and a reference of 0, lowest is 100 - 300 = -200, where the far edges meet, and highest is
// 0, where the near edges meet. Lowest is below highest only when the content is larger than the
// view, which is why smaller content takes the other branch before std::clamp.
glm::vec2 ScrollView::Clamped(glm::vec2 position) const {
    if (!content) return position;
    const UiBox view = ViewBounds();
    UiRect::Placement placement = content->PlaceIn(view);
    // Where the pivot sits with no anchored offset.
    const glm::vec2 reference = placement.pivotAt - content->anchoredPosition;
    const UiBox& box = placement.box;
    glm::vec2 clamped = position;
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that does not scroll keeps the position passed in, even if it lies out of
        // bounds.
        if (Axes()[axis] == 0) continue;
        const float lowest = view.max[axis] - reference[axis] - box.max[axis];
        const float highest = view.min[axis] - reference[axis] - box.min[axis];
        if (box.Size()[axis] <= view.Size()[axis]) {
            // Content smaller than the view rests at its start: the left, or the top.
            clamped[axis] = axis == 0 ? highest : lowest;
        } else {
            clamped[axis] = std::clamp(position[axis], lowest, highest);
        }
    }
    return clamped;
}

void ScrollView::MoveContent(glm::vec2 delta) {
    if (content) MoveContentTo(content->anchoredPosition + delta * Axes());
}

void ScrollView::MoveContentTo(glm::vec2 position) {
    // An unchanged position returns early, so listeners hear only of real moves although
    // OnLateUpdate calls this while the content rests.
    if (!content || position == content->anchoredPosition) return;
    const glm::vec2 delta = position - content->anchoredPosition;
    // Assigned, not added, so that content springing back rests exactly at its bound.
    content->anchoredPosition = position;
    // The node moves now too, so that bounds are right before the next layout.
    Node& node = content->GetNode();
    node.SetLocalPosition(node.LocalPosition() + glm::vec3(delta, 0));
    // Raised last, so that listeners read the new position from both the field and the node.
    onScrolled.Raise(NormalizedPosition());
}

// Uses Clamped rather than Bounded, so it pulls the content back even when movement is
// unrestricted.
void ScrollView::ClampToBounds() {
    velocity_ = glm::vec2(0);
    if (content) MoveContentTo(Clamped(content->anchoredPosition));
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const UiBox view = ViewBounds();
    const UiBox bounds = ContentBounds();
    glm::vec2 position{0};
    for (int axis = 0; axis < 2; ++axis) {
        // The range is the distance the content can travel. With a view from 0 to 100 and 300
        // units of content starting at -50, the result is 50 / 200 = 0.25. Overscrolled content
        // gives values outside 0 to 1, and content that fits gives 0.
        const float range = bounds.Size()[axis] - view.Size()[axis];
        position[axis] = range > 0 ? (view.min[axis] - bounds.min[axis]) / range : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    const UiBox view = ViewBounds();
    const UiBox bounds = ContentBounds();
    glm::vec2 delta{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        if (range <= 0) continue;
        // The inverse of NormalizedPosition: 0.25 of a range of 200 puts the content's low edge 50
        // below the view's.
        const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
        delta[axis] = wantedMin - bounds.min[axis];
    }
    MoveContent(delta);
    velocity_ = glm::vec2(0);
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    const UiRect* view = View();
    UiSystem* system = UiSystem::Current();
    if (!view || !content || !system) return;
    const auto local = system->ScreenToLocal(view->GetNode(), event.position);
    if (!local) return;
    dragging_ = true;
    velocity_ = glm::vec2(0);
    pointerStart_ = *local;
    contentStart_ = content->anchoredPosition;
    // Starts the speed measurement from here, so movement before the drag does not count towards
    // it.
    lastPosition_ = contentStart_;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    UiSystem* system = UiSystem::Current();
    if (!dragging_ || !content || !system) return;
    const auto local = system->ScreenToLocal(View()->GetNode(), event.position);
    if (!local) return;
    // Measured from where the drag began, not from the last event, so the rubber band's damping is
    // not applied again to an already damped position.
    const glm::vec2 wanted = contentStart_ + (*local - pointerStart_) * Axes();
    const glm::vec2 clamped = Bounded(wanted);
    glm::vec2 next = clamped;
    if (Elastic()) {
        const glm::vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            // The difference points back towards the bound, so subtracting its damped form leaves
            // the content a little beyond the bound on the pointer's side.
            if (clamped[axis] != wanted[axis]) next[axis] -= RubberDelta(clamped[axis] - wanted[axis], viewSize[axis]);
        }
    }
    MoveContentTo(next);
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    // velocity_ is left as measured; the next late update coasts or springs with it.
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    // The wheel moves content like a drag would, without the rubber band.
    glm::vec2 delta{-event.scrollDelta.x, -event.scrollDelta.y};
    if (!horizontal && vertical) delta = {0, -event.scrollDelta.y};
    delta *= scrollSensitivity * Axes();
    if (content) MoveContentTo(Bounded(content->anchoredPosition + delta));
}

void ScrollView::UpdateScrollbars() {
    if (!horizontalScrollbar && !verticalScrollbar) return;
    const Handle<UiRect> bars[2] = {horizontalScrollbar, verticalScrollbar};
    const ScrollbarVisibility modes[2] = {horizontalScrollbarVisibility, verticalScrollbarVisibility};
    const float spacings[2] = {horizontalScrollbarSpacing, verticalScrollbarSpacing};
    const UiBox view = ViewBounds();
    const UiBox bounds = ContentBounds();
    const glm::vec2 position = NormalizedPosition();
    UiRect* own = GetNode().Find<UiRect>();
    for (int axis = 0; axis < 2; ++axis) {
        UiRect* bar = bars[axis].Get();
        if (!bar) continue;
        const float contentSize = content ? bounds.Size()[axis] : 0;
        // The small slack keeps rounding in the bounds from counting as overflow and showing a
        // bar.
        const bool overflows = contentSize > view.Size()[axis] + kSettleDistance;
        const bool shown = modes[axis] == ScrollbarVisibility::Permanent || overflows;
        if (bar->GetNode().ActiveSelf() != shown) bar->GetNode().SetActive(shown);
        // Only a separate viewport is resized; the scroll view's own rectangle is left alone.
        if (modes[axis] == ScrollbarVisibility::AutoHideAndExpandViewport && viewport && viewport.Get() != own) {
            // The view stretches over the scroll rectangle and gives up the bar's thickness while the bar shows.
            const int across = 1 - axis;
            const float room = shown ? bar->Box().Size()[across] + spacings[axis] : 0;
            UiRect& rect = *viewport;
            // For a vertical bar 20 wide with a spacing of 4, room is 24. With a centred pivot the
            // view narrows by 24 and shifts left by 12, so its left edge stays and only the right
            // edge gives way.
            rect.sizeDelta[across] = -room;
            // A vertical bar takes the right edge, a horizontal one the bottom edge.
            rect.anchoredPosition[across] = axis == 1 ? -room * rect.pivot.x : room * (1 - rect.pivot.y);
        }
        if (!shown || bar->GetNode().ChildCount() == 0) continue;
        UiRect* handle = bar->GetNode().Child(0).Find<UiRect>();
        if (!handle) continue;
        // With a view of 100 and content of 400 the handle covers 0.25 of the track; at position
        // 0.5 it starts at 0.5 * 0.75 = 0.375 and ends at 0.625. Clamping the position keeps it on
        // the track during an overscroll.
        const float size = contentSize > 0 ? std::clamp(view.Size()[axis] / contentSize, 0.0f, 1.0f) : 1.0f;
        const float start = std::clamp(position[axis], 0.0f, 1.0f) * (1 - size);
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        handle->anchorMin[axis] = start;
        handle->anchorMax[axis] = start + size;
        // With no extra size or offset the handle fills exactly the span between its anchors.
        handle->sizeDelta = {0, 0};
        handle->anchoredPosition = {0, 0};
    }
}

void ScrollView::OnLateUpdate() {
    UpdateScrollbars();
    if (!content) return;
    const float seconds = World::Current().GetClock().RealDeltaTime();
    const glm::vec2 position = content->anchoredPosition;
    if (dragging_) {
        const glm::vec2 measured = (position - lastPosition_) / seconds;
        // Blends towards the measured speed so that one uneven frame does not decide the coast. A
        // 0.02 second frame takes a fifth of the difference; from 0.1 seconds on the measured
        // speed is taken whole.
        velocity_ += (measured - velocity_) * std::min(1.0f, seconds * kVelocityFollow);
        lastPosition_ = position;
        return;
    }
    const glm::vec2 bound = Bounded(position);
    glm::vec2 next = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        // Out of bounds the spring takes over from coasting and inherits its speed, so content
        // flung past an end runs on a little before it turns back.
        if (Elastic() && bound[axis] != position[axis]) {
            float speed = velocity_[axis];
            const float target = bound[axis];
            next[axis] = SpringTowards(position[axis], target, speed, elasticity, seconds);
            if (std::abs(target - next[axis]) < kSettleDistance) next[axis] = target, speed = 0;
            velocity_[axis] = speed;
        } else if (inertia) {
            // Raising the rate to the frame's seconds makes the slowdown independent of frame
            // rate: two half-second steps keep the same share as one full second.
            velocity_[axis] *= std::pow(decelerationRate, seconds);
            if (std::abs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0;
            next[axis] += velocity_[axis] * seconds;
        } else {
            velocity_[axis] = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        const glm::vec2 clamped = Clamped(next);
        for (int axis = 0; axis < 2; ++axis) {
            // Content stopped at a bound loses its speed on that axis, so it does not go on
            // pushing against the end.
            if (clamped[axis] != next[axis]) velocity_[axis] = 0;
        }
        next = clamped;
    }
    MoveContentTo(next);
    lastPosition_ = content->anchoredPosition;
}

glm::vec2 ScrollView::Bounded(glm::vec2 position) const {
    return movementType == MovementType::Unrestricted ? position : Clamped(position);
}

// Ends the drag and the coast, so that a view enabled again starts at rest.
void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0);
}

}  // namespace engine
