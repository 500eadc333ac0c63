#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Component;
class Node;
struct PointerEvent;
class TextEntry;

/// Keys that text fields act on.
enum class UiKey { Backspace, Enter };

/// The interface's part of the frame. The app makes one beside its World and adds it before the renderer: it lays
/// out every canvas in the Layout turn, builds the draw list in the Draw turn, and turns pointer and keyboard input
/// into events through hit testing. Screen points are pixels from the top left.
class UiSystem final : public FrameSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The newest system alive, or null.
    static UiSystem* Current();

    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 ScreenSize() const { return screen_; }
    SpriteRegistry& Sprites() { return sprites_; }
    /// How far in pixels a pointer moves before a press becomes a drag.
    float dragThreshold = 10;

    void Layout() override { RunLayout(); }
    void Draw() override { BuildDrawList(); }
    void RunLayout();
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return drawList_; }

    /// Maps a node's local space to clip space through its canvas.
    glm::mat4 ClipFromNode(const Node& node) const;
    glm::vec2 LocalToScreen(const Node& node, glm::vec2 local) const;
    /// The point on the node's plane under a screen point; empty when the plane is seen edge on.
    std::optional<glm::vec2> ScreenToLocal(const Node& node, glm::vec2 screen) const;

    /// The node of the topmost graphic that a touch at the point would hit.
    Node* HitAt(glm::vec2 screen);
    /// The node whose press receiver a touch at the point would reach, if it would do anything.
    Node* ReceiverAt(glm::vec2 screen);
    /// What can be tapped now, each with a point that reaches it.
    struct Tappable {
        Handle<Node> node;
        glm::vec2 point{0};
    };
    std::vector<Tappable> Tappables();

    // One pointer: the mouse is the finger.
    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp(glm::vec2 screen);
    void Scroll(glm::vec2 screen, glm::vec2 delta);
    bool Pressed() const { return pressed_; }
    bool Dragging() const { return dragging_; }

    // The keyboard goes to the focused text field.
    void TypeText(const std::string& text);
    void PressKey(UiKey key);
    void SetFocus(TextEntry* field);
    TextEntry* Focused() const;

private:
    /// Moves the finger's hover to `receiver`, leaving the one it was over and entering the new one.
    void HoverOver(Component* receiver, const PointerEvent& event);

    World& world_;
    glm::vec2 screen_{720, 1280};
    SpriteRegistry sprites_;
    UiDrawList drawList_;

    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec2 pressAt_{0};
    glm::vec2 lastAt_{0};
    Handle<Component> pressTarget_;
    Handle<Component> dragTarget_;
    /// The press receiver under the finger while it is down.
    Handle<Component> hoverTarget_;
    Handle<Component> focused_;
};

}  // namespace engine
