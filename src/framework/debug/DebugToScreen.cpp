/*
 * Collects messages from any thread in one shared list and shows them in a window that can be
 * dragged. PostException only appends text under the lock; the scene nodes are touched by
 * DoWindow, which builds the window on its first call, and by OnLateUpdate, which keeps the lines
 * current. Refresh works from a copy of the list, so the lock is not held while nodes change.
 * windowRect holds the window's place and size: dragging alters it and PlaceWindow carries it over
 * to the frame.
 */
#include "framework/debug/DebugToScreen.h"

#include <fmt/format.h>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutSizing.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiMasks.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(DebugToScreenDrag)

namespace {

// The mutex guards both other fields; every access goes through the static methods below or
// OnDestroy.
struct MessageList {
    std::mutex mutex;
    std::vector<std::string> messages;
    bool paused = false;
};

// Created on first use, so messages can be posted before any window exists, and the list outlives
// the windows that show it.
MessageList& msgList() {
    static MessageList list;
    return list;
}

constexpr float kMargin = 8;
constexpr float kTextSize = 20;
// Above the game's own canvases.
constexpr int kSortingOrder = 30000;
constexpr engine::Colour kFrameColour{0.1f, 0.1f, 0.12f, 0.85f};
constexpr engine::Colour kListColour{0, 0, 0, 0.35f};
constexpr engine::Colour kButtonColour{0.32f, 0.34f, 0.4f, 1};

/// A rectangle that fills its parent, less `inset` on each side.
engine::UiRect& Fill(engine::Node& node, float inset = 0) {
    auto& rect = node.Add<engine::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With the anchors at opposite corners the size is relative to the parent: an inset of 8 in a
    // parent 400 wide gives -16, so 384.
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return rect;
}

engine::Text& Label(engine::Node& node, const std::string& text, engine::HorizontalAlign horizontal) {
    auto& label = node.Add<engine::Text>();
    label.text = text;
    label.size = kTextSize;
    label.wrap = false;
    label.horizontal = horizontal;
    return label;
}

}  // namespace

void DebugToScreen::PostException(std::string_view message) {
    MessageList& list = msgList();
    const std::lock_guard lock(list.mutex);
    // Messages posted during a pause are dropped, not held back for later.
    if (list.paused) return;
    // The number is the list's size before the append, so the first message is 0 and numbering
    // starts again after Clear.
    list.messages.push_back(fmt::format(" i = {} {}", list.messages.size(), message));
}

std::vector<std::string> DebugToScreen::Messages() {
    const std::lock_guard lock(msgList().mutex);
    // Returns a copy made under the lock, which the caller can walk while other threads go on
    // posting.
    return msgList().messages;
}

void DebugToScreen::Clear() {
    const std::lock_guard lock(msgList().mutex);
    msgList().messages.clear();
}

void DebugToScreen::TogglePause() {
    const std::lock_guard lock(msgList().mutex);
    msgList().paused = !msgList().paused;
}

bool DebugToScreen::IsPaused() {
    const std::lock_guard lock(msgList().mutex);
    return msgList().paused;
}

// The id matters only on the first call, where it names the window's node; later calls just place
// and refresh.
void DebugToScreen::DoWindow(int windowId) {
    if (!window_) Build(windowId);
    PlaceWindow();
    Refresh();
}

void DebugToScreen::OnLateUpdate() {
    if (window_) Refresh();
}

void DebugToScreen::OnDestroy() {
    // With the window gone nobody reads the list, so it is emptied and paused to keep later posts
    // from piling up. It stays paused until TogglePause is called.
    const std::lock_guard lock(msgList().mutex);
    msgList().paused = true;
    msgList().messages.clear();
}

void DebugToScreen::Build(int windowId) {
    window_ = engine::Node::Create(fmt::format("DebugToScreen{}", windowId), NodeHandle());
    auto& canvas = window_->Add<engine::UiCanvas>();
    canvas.scaleWithScreen = false;
    canvas.sortingOrder = kSortingOrder;

    engine::Handle<engine::Node> frame = engine::Node::Create("frame", window_);
    auto& frameRect = frame->Add<engine::UiRect>();
    // Anchors and pivot both sit at the top left corner, which PlaceWindow relies on when it turns
    // windowRect into a position.
    frameRect.anchorMin = frameRect.anchorMax = {0, 1};
    frameRect.pivot = {0, 1};
    frame_ = engine::Handle<engine::UiRect>(&frameRect);
    frame->Add<engine::Image>().colour = kFrameColour;
    frame->Add<DebugToScreenDrag>().owner = engine::Handle<DebugToScreen>(this);

    // The list fills the frame above the row of buttons.
    engine::Handle<engine::Node> list = engine::Node::Create("list", frame);
    engine::UiRect& listRect = Fill(*list, kMargin);
    // The list loses the height of the button row plus one margin and moves up by half of that, so
    // the top margin stays at kMargin and the whole gap opens at the bottom, where the row lies.
    listRect.sizeDelta.y -= kButtonHeight + kMargin;
    listRect.anchoredPosition.y = (kButtonHeight + kMargin) / 2;
    list->Add<engine::Image>().colour = kListColour;
    list->Add<engine::ClipMask>();
    auto& scroll = list->Add<engine::ScrollView>();
    scroll_ = engine::Handle<engine::ScrollView>(&scroll);
    engine::Handle<engine::Node> content = engine::Node::Create("content", list);
    auto& contentRect = content->Add<engine::UiRect>();
    // Pinned to the top edge with its pivot there, so the content grows downwards as lines are
    // added. Its height starts at 0 and comes from FitToContent.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    content_ = engine::Handle<engine::UiRect>(&contentRect);
    auto& column = content->Add<engine::ColumnLayout>();
    column.controlChildWidth = column.controlChildHeight = true;
    column.expandChildWidth = true;
    content->Add<engine::FitToContent>().verticalFit = engine::FitMode::Preferred;
    scroll.viewport = engine::Handle<engine::UiRect>(list->Find<engine::UiRect>());
    scroll.content = content_;
    scroll.horizontal = false;
    contentRect.anchoredPosition = {0, scrollPosition.y};

    engine::Handle<engine::Node> buttons = engine::Node::Create("buttons", frame);
    auto& row = buttons->Add<engine::UiRect>();
    row.anchorMin = {0, 0};
    row.anchorMax = {1, 0};
    row.pivot = {0.5f, 0};
    row.anchoredPosition = {0, kMargin};
    row.sizeDelta = {-2 * kMargin, kButtonHeight};
    auto& layout = buttons->Add<engine::RowLayout>();
    layout.spacing = kMargin;
    layout.controlChildWidth = layout.controlChildHeight = true;
    layout.expandChildWidth = layout.expandChildHeight = true;
    // "Close" empties the list as "Clear" does: the window stays until its owner goes.
    for (const char* name : {"Clear", "Close", "Pause"}) {
        engine::Handle<engine::Node> node = engine::Node::Create(name, buttons);
        node->Add<engine::UiRect>();
        node->Add<engine::Image>().colour = kButtonColour;
        auto& button = node->Add<engine::Button>();
        // Label adds the text and Fill then stretches that same node over the button, found again
        // by its name.
        Label(*engine::Node::Create("label", node), name, engine::HorizontalAlign::Centre);
        Fill(*node->FindChild("label"));
        if (std::string_view(name) == "Pause") {
            // The handlers capture nothing, as they call static methods: the buttons act on the
            // shared list, not on this window alone.
            button.onClick.Add(*this, [] { TogglePause(); });
        } else {
            button.onClick.Add(*this, [] { Clear(); });
        }
    }
}

void DebugToScreen::PlaceWindow() {
    if (!frame_) return;
    // windowRect measures y down from the top, while the frame's position grows upwards, hence the
    // sign: a y of 50 becomes -50. Its z and w are the width and height.
    frame_->anchoredPosition = {windowRect.x, -windowRect.y};
    frame_->sizeDelta = {windowRect.z, windowRect.w};
}

// Child i of the content shows message i. Existing lines are reused and new ones are made only
// beyond them, so the number of nodes follows the longest list shown so far.
void DebugToScreen::Refresh() {
    engine::UiRect* content = content_.Get();
    if (!content) return;
    const std::vector<std::string> messages = Messages();
    engine::Node& list = content->GetNode();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i < list.ChildCount()) {
            engine::Node& line = list.Child(i);
            // The line may have been hidden by an earlier, shorter list.
            line.SetActive(true);
            line.Find<engine::Text>()->text = messages[i];
            continue;
        }
        engine::Handle<engine::Node> line = engine::Node::Create("line", engine::Handle<engine::Node>(&list));
        line->Add<engine::UiRect>();
        line->Add<engine::LayoutSize>().preferredHeight = kLineHeight;
        Label(*line, messages[i], engine::HorizontalAlign::Left);
    }
    for (std::size_t i = messages.size(); i < list.ChildCount(); ++i) list.Child(i).SetActive(false);
}

void DebugToScreenDrag::OnDrag(const engine::PointerEvent& event) {
    DebugToScreen* window = owner.Get();
    // The window component may be gone while its drag handle still receives events.
    if (!window) return;
    // Screen pixels run down from the top, as the window's place does.
    window->windowRect.x += event.delta.x;
    window->windowRect.y += event.delta.y;
    // The move is stored in windowRect first, so the next DoWindow, which places the frame from
    // it, keeps the dragged position.
    window->PlaceWindow();
}

}  // namespace Qv::RDCenter
