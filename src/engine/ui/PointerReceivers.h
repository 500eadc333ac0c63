#pragma once

#include <glm/glm.hpp>

namespace engine {

class Node;

/// A pointer event in screen pixels from the top left.
struct PointerEvent {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    /// Movement since the last event.
    glm::vec2 delta{0};
    glm::vec2 scrollDelta{0};
    /// The node hit under the pointer, on press, release and scroll; valid during the call only.
    Node* over = nullptr;
};

/// Takes presses; the nearest one on the hit node or its ancestors gets them. A click is a press and release on the
/// same receiver without a drag. A finger enters the receiver it touches and every receiver it slides onto, and
/// leaves the one it slides off or lifts from: enter, down, up, click, exit for a tap.
class PressReceiver {
public:
    virtual ~PressReceiver() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    /// Whether a tap would do anything now; what the driver lists as tappable.
    virtual bool Tappable() const { return true; }
};

/// Takes drags that start on it or below it, once the pointer has moved past the threshold.
class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
};

/// Takes the scroll wheel over it or below it.
class ScrollReceiver {
public:
    virtual ~ScrollReceiver() = default;
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace engine
