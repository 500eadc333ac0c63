/*
 * Offers draw-per-frame debug boxes on top of nodes that are kept and reused. Each draw call takes
 * the next node from its kind's list, making one only when the list runs out, then colours, labels
 * and places it. Taps and drags arrive through callbacks and wait in slots that share the node's
 * index, until the draw call that takes that node collects them. Input therefore follows draw
 * order: controls of one kind must be drawn in the same order each frame for a tap, drag or
 * keyboard focus to stay with its control. Late update hides the nodes that the frame didn't ask
 * for.
 */
#include "framework/render/EditorGUIUtil.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutSizing.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(EditorGUIOverlay)
ENGINE_COMPONENT(EditorGUIDrag)

namespace {

// Above the game's canvases and the message window.
constexpr int kSortingOrder = 30001;
constexpr float kLabelInset = 4;
constexpr float kPressScale = 0.96f;
constexpr const char* kFieldName = "field";
/// Shown after the text while the field has the keyboard.
constexpr const char* kCaret = "|";

// Held as a handle so that a destroyed overlay reads as null and Instance builds a new one.
engine::Handle<EditorGUIOverlay>& Bound() {
    static engine::Handle<EditorGUIOverlay> overlay;
    return overlay;
}

std::int64_t CurrentFrame() {
    return engine::World::Current().GetClock().Frame();
}

}  // namespace

void EditorGUIUtil::DrawBox(const glm::vec4& position, engine::Colour color,
                            const std::optional<std::string>& content) {
    engine::Node& box = EditorGUIOverlay::Instance().NextBox(false, color, content);
    box.Find<engine::UiRect>()->PlaceFromTopLeft({position.x, position.y}, {position.z, position.w});
}

void EditorGUIUtil::DrawLayoutBox(engine::Colour color, const std::optional<std::string>& content) {
    EditorGUIOverlay::Instance().NextBox(true, color, content);
}

bool EditorGUIUtil::Button(const glm::vec4& position, engine::Colour color, const std::string& label) {
    EditorGUIOverlay& overlay = EditorGUIOverlay::Instance();
    engine::Node& box = overlay.NextControl(EditorGUIOverlay::Kind::Button, color, label);
    box.Find<engine::UiRect>()->PlaceFromTopLeft({position.x, position.y}, {position.z, position.w});
    // Must follow NextControl, since TakeTap reads the slot of the button handed out last.
    return overlay.TakeTap();
}

void EditorGUIUtil::TextField(const glm::vec4& position, engine::Colour color, std::string& text) {
    engine::Node& box = EditorGUIOverlay::Instance().NextControl(EditorGUIOverlay::Kind::Field, color, kFieldName);
    box.Find<engine::UiRect>()->PlaceFromTopLeft({position.x, position.y}, {position.z, position.w});
    auto* entry = box.Find<engine::TextEntry>();
    // While the field has the keyboard it owns the text; otherwise it shows what the caller holds.
    if (entry->IsFocused()) {
        text = entry->text;
    } else {
        entry->text = text;
    }
    // Replaces the field name that NextControl put in the label. The caret goes only into the
    // label: the caller's "ab" is shown as "ab|" and stays "ab".
    box.FindChild("label")->Find<engine::Text>()->text = entry->IsFocused() ? text + kCaret : text;
}

glm::vec4 EditorGUIUtil::DragWindow(const glm::vec4& position, engine::Colour color, const std::string& content) {
    EditorGUIOverlay& overlay = EditorGUIOverlay::Instance();
    engine::Node& box = overlay.NextControl(EditorGUIOverlay::Kind::Window, color, content);
    // Moves x and y and leaves the size alone: (10, 20, 200, 100) dragged by (5, -3) becomes (15,
    // 17, 200, 100). Taking the drag empties it, so the caller has to pass the returned position
    // next time or the window jumps back.
    const glm::vec4 moved = position + glm::vec4(overlay.TakeDrag(), 0, 0);
    box.Find<engine::UiRect>()->PlaceFromTopLeft({moved.x, moved.y}, {moved.z, moved.w});
    return moved;
}

EditorGUIOverlay& EditorGUIOverlay::Instance() {
    if (EditorGUIOverlay* overlay = Bound().Get()) return *overlay;
    engine::Handle<engine::Node> node = engine::Node::Create("EditorGUIUtil");
    node->KeepAcrossScenes();
    auto& canvas = node->Add<engine::UiCanvas>();
    canvas.scaleWithScreen = false;
    canvas.sortingOrder = kSortingOrder;
    EditorGUIOverlay& overlay = node->Add<EditorGUIOverlay>();
    overlay.Build();
    Bound() = engine::Handle<EditorGUIOverlay>(&overlay);
    return overlay;
}

void EditorGUIOverlay::Build() {
    absolute_.parent = engine::Node::Create("boxes", NodeHandle());
    absolute_.parent->Add<engine::UiRect>().Stretch();
    buttons_.parent = engine::Node::Create("buttons", NodeHandle());
    buttons_.parent->Add<engine::UiRect>().Stretch();
    fields_.parent = engine::Node::Create("fields", NodeHandle());
    fields_.parent->Add<engine::UiRect>().Stretch();
    windows_.parent = engine::Node::Create("windows", NodeHandle());
    windows_.parent->Add<engine::UiRect>().Stretch();
    layout_.parent = engine::Node::Create("layout", NodeHandle());
    layout_.parent->Add<engine::UiRect>().Stretch();
    // Only this parent has a column; the other kinds are placed by explicit position. The column
    // takes each box's height from the LayoutSize added in Make.
    auto& column = layout_.parent->Add<engine::ColumnLayout>();
    column.controlChildWidth = column.controlChildHeight = true;
    column.expandChildWidth = true;
}

EditorGUIOverlay::Boxes& EditorGUIOverlay::Of(Kind kind) {
    switch (kind) {
        case Kind::Layout:
            return layout_;
        case Kind::Button:
            return buttons_;
        case Kind::Field:
            return fields_;
        case Kind::Window:
            return windows_;
        case Kind::Plain:
            break;
    }
    return absolute_;
}

// Builds a node but doesn't add it to the list. Next appends it afterwards, so
// `boxes.nodes.size()` in here is the index the new node is about to get: with two nodes present,
// the third gets index 2.
engine::Handle<engine::Node> EditorGUIOverlay::Make(Kind kind, Boxes& boxes) {
    engine::Handle<engine::Node> node = engine::Node::Create("box", boxes.parent);
    node->Add<engine::UiRect>();
    if (kind == Kind::Layout) node->Add<engine::LayoutSize>().preferredHeight = EditorGUIUtil::kLayoutBoxHeight;
    auto& image = node->Add<engine::Image>();
    image.sprite = EditorGUIUtil::textureStyle.background;
    // Only kinds that react to the pointer are raycast targets, so plain and layout boxes let
    // touches through to what lies beneath.
    image.raycastTarget = kind == Kind::Button || kind == Kind::Field || kind == Kind::Window;
    if (kind == Kind::Button) {
        auto& button = node->Add<engine::Button>();
        // The box keeps the colour it is drawn with; a press only shrinks it a little.
        button.tint = false;
        button.pressScale = kPressScale;
        const std::size_t index = boxes.nodes.size();
        // Captures a handle and an index instead of a reference to the counter, because `taps` may
        // reallocate as it grows and the overlay may be gone when the click comes.
        button.onClick.Add(button, [overlay = engine::Handle<EditorGUIOverlay>(this), index] {
            if (overlay && index < overlay->buttons_.taps.size()) ++overlay->buttons_.taps[index];
        });
    }
    if (kind == Kind::Field) node->Add<engine::TextEntry>();
    if (kind == Kind::Window) {
        auto& drag = node->Add<EditorGUIDrag>();
        drag.overlay = engine::Handle<EditorGUIOverlay>(this);
        drag.index = boxes.nodes.size();
    }
    engine::Handle<engine::Node> label = engine::Node::Create("label", node);
    auto& labelRect = label->Add<engine::UiRect>();
    labelRect.Stretch();
    // On a stretched rect this takes 8 off the width and the height, 4 for each side.
    labelRect.sizeDelta = {-2 * kLabelInset, -2 * kLabelInset};
    auto& text = label->Add<engine::Text>();
    text.size = EditorGUIUtil::textureStyle.labelSize;
    text.fillTop = text.fillBottom = EditorGUIUtil::textureStyle.labelColour;
    return node;
}

engine::Node& EditorGUIOverlay::Next(Kind kind, engine::Colour color, const std::string& content) {
    Boxes& boxes = Of(kind);
    const std::int64_t frame = CurrentFrame();
    // The first request of a kind in a new frame starts again at the first node. Taps and drags
    // are not cleared here, as they came in since the last draw and are still to be answered.
    if (boxes.frame != frame) {
        boxes.frame = frame;
        boxes.used = 0;
        boxes.names.clear();
    }
    // The three lists grow together, so one index is valid in all of them.
    if (boxes.used == boxes.nodes.size()) {
        boxes.nodes.push_back(Make(kind, boxes));
        boxes.taps.push_back(0);
        boxes.drags.emplace_back(0);
    }
    engine::Node& box = *boxes.nodes[boxes.used++];
    box.SetActive(true);
    box.Find<engine::Image>()->colour = color;
    box.FindChild("label")->Find<engine::Text>()->text = content;
    return box;
}

engine::Node& EditorGUIOverlay::NextBox(bool layout, engine::Colour color, const std::optional<std::string>& content) {
    return Next(layout ? Kind::Layout : Kind::Plain, color, content.value_or(std::string()));
}

engine::Node& EditorGUIOverlay::NextControl(Kind kind, engine::Colour color, const std::string& content) {
    Boxes& boxes = Of(kind);
    // Has to run before the name lookup, because the first request of a frame clears `names`.
    engine::Node& box = Next(kind, color, content);
    auto named = std::ranges::find(boxes.names, content, &std::pair<std::string, int>::first);
    if (named == boxes.names.end()) {
        boxes.names.emplace_back(content, 1);
        box.SetName(content);
    } else {
        // The count starts at 1 and is raised before use, so three "OK" buttons in a frame are
        // named "OK", "OK_2" and "OK_3".
        box.SetName(fmt::format("{}_{}", content, ++named->second));
    }
    return box;
}

// Uses up one tap a call, so two taps that land between draws are answered by two successive draws
// of that button.
bool EditorGUIOverlay::TakeTap() {
    if (buttons_.used == 0) return false;
    int& taps = buttons_.taps[buttons_.used - 1];
    if (taps == 0) return false;
    --taps;
    return true;
}

glm::vec2 EditorGUIOverlay::TakeDrag() {
    if (windows_.used == 0) return glm::vec2(0);
    // Reads and zeroes the slot in one step, so a drag moves the window once.
    return std::exchange(windows_.drags[windows_.used - 1], glm::vec2(0));
}

void EditorGUIDrag::OnDrag(const engine::PointerEvent& event) {
    EditorGUIOverlay* owner = overlay.Get();
    // Adds up the deltas, as several drag events can arrive before the window is drawn again.
    if (owner && index < owner->windows_.drags.size()) owner->windows_.drags[index] += event.delta;
}

void EditorGUIOverlay::OnLateUpdate() {
    const std::int64_t frame = CurrentFrame();
    for (Boxes* boxes : {&absolute_, &layout_, &buttons_, &fields_, &windows_}) HideUnused(*boxes, frame);
}

void EditorGUIOverlay::HideUnused(Boxes& boxes, std::int64_t frame) {
    // A list last used in an earlier frame still has its old `used`, so it counts as 0 and all its
    // nodes are hidden. With five nodes and three used in this frame, indexes 3 and 4 are hidden.
    const std::size_t shown = boxes.frame == frame ? boxes.used : 0;
    for (std::size_t i = shown; i < boxes.nodes.size(); ++i) {
        if (boxes.nodes[i]) boxes.nodes[i]->SetActive(false);
    }
}

}  // namespace Qv::RDCenter
