/*
 * Drives the interface system with pointer, wheel-free touch and keyboard input and checks which
 * node receives it. A test places graphics, runs a layout or a frame so that they have boxes, then
 * feeds `PointerDown`, `PointerMove` and `PointerUp` in screen pixels. The system finds the
 * topmost graphic at that point and passes the event to a receiver on it or above it in the tree.
 * Small receivers count or log those calls, while the widget tests read the state of buttons,
 * toggles and text fields. The fixture expects no recorded fault at the end, so a test that
 * provokes one has to reset the count itself.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMasks.h"

namespace engine {
namespace {

/// Counts the presses that reach it.
class PressProbe : public Component, public PressReceiver {
public:
    // A tap raises all three by one. A press that turns into a drag raises `downs` and `ups` but
    // leaves `clicks` alone.
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnClick(const PointerEvent&) override { ++clicks; }
};

/// Counts presses and drags.
class Probe : public PressProbe, public DragReceiver {
public:
    int dragBegins = 0, drags = 0, dragEnds = 0;
    void OnDragBegin(const PointerEvent&) override { ++dragBegins; }
    void OnDrag(const PointerEvent&) override { ++drags; }
    void OnDragEnd(const PointerEvent&) override { ++dragEnds; }
};

/// Writes down what reaches it, in order, under its name.
class Recorder : public Component, public PressReceiver {
public:
    std::string name;
    // Must be set before the first pointer event, since `Note` writes through it unchecked.
    // Several recorders share one log, which is what shows the order of events between nodes.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnClick(const PointerEvent&) override { Note("click"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }

private:
    void Note(const char* what) { log->push_back(name + " " + what); }
};

class UiPointer : public UiTest {
protected:
    // No frame runs between press and release, so whatever a test checks right after a tap has to
    // happen inside these two calls.
    void Tap(glm::vec2 at) {
        ui.PointerDown(at);
        ui.PointerUp(at);
    }
};

TEST_F(UiPointer, TopmostReachableGraphicWins) {
    Handle<Node> back = Solid("back", {360, 640}, {400, 400});
    Handle<Node> front = Solid("front", {360, 640}, {100, 100});
    Handle<Node> ghost = Solid("ghost", {360, 640}, {50, 50});
    // The ghost is the last sibling and covers the centre, so it would win there if it still took
    // part in hit testing.
    ghost->Find<Image>()->raycastTarget = false;
    Handle<Node> sleeping = Solid("sleeping", {200, 500}, {50, 50});
    sleeping->SetActive(false);
    ui.RunLayout();
    EXPECT_EQ(ui.HitAt({360, 640}), front.Get()) << "the later sibling draws on top";
    EXPECT_EQ(ui.HitAt({200, 500}), back.Get()) << "an inactive node is not hit";
    EXPECT_EQ(ui.HitAt({10, 10}), nullptr);
    // Moves `front` beneath `back`. No layout runs before the next check, so the hit test has to
    // read the sibling order as it is now.
    front->SetSiblingIndex(0);
    EXPECT_EQ(ui.HitAt({360, 640}), back.Get()) << "sibling order decides";

    // A group that lets pointers through takes its subtree out of hit testing.
    back->SetSiblingIndex(0);
    // `back` has just gone to the bottom again, so `front` would win here if its group did not let
    // pointers through.
    front->Add<UiGroup>().blocksRaycasts = false;
    EXPECT_EQ(ui.HitAt({360, 640}), back.Get());

    // A canvas with a higher sorting order is above whatever the first one holds.
    Handle<Node> topNode = Node::Create("top");
    topNode->Add<UiCanvas>().sortingOrder = 5;
    Handle<Node> cover = Solid("cover", {360, 640}, {20, 20}, topNode);
    // 6 beats the 5 of the other canvas, so `back` wins although `cover` was made later. Lowering
    // it to 4 turns the result round without another layout.
    canvas->sortingOrder = 6;
    ui.RunLayout();
    EXPECT_EQ(ui.HitAt({360, 640}), back.Get());
    canvas->sortingOrder = 4;
    EXPECT_EQ(ui.HitAt({360, 640}), cover.Get());
}

TEST_F(UiPointer, MasksCutWhatCanBeHit) {
    Handle<Node> window = Panel("window", {360, 640}, {200, 200});
    window->Add<ClipMask>();
    // Positions count from the parent's top left. The window spans 260 to 460 by 540 to 740, so
    // the bar is centred on (360, 540) and covers 60 to 660 by 530 to 550.
    Handle<Node> wide = Solid("wide", {100, 0}, {600, 20}, window);
    Handle<Node> dimmer = Panel("dimmer", {360, 1000}, {720, 200});
    auto& hole = dimmer->Add<ShapeMask>();
    hole.inverted = true;
    dimmer->Add<Image>();
    Handle<Node> shade = Solid("shade", {360, 100}, {720, 200}, dimmer);
    shade->Find<UiRect>()->Stretch();
    Handle<Node> through = Solid("through", {360, 1000}, {720, 200});
    // It covers the same area as the dimmer but lies at the bottom, so it is reached just when the
    // dimmer and its shade let the pointer pass.
    through->SetSiblingIndex(0);
    ui.RunLayout();
    // The wide bar is at the window's top edge; only the part inside the window can be hit.
    EXPECT_EQ(ui.HitAt({300, 545}), wide.Get());
    // x 100 is on the bar, which starts at 60, but left of the window's edge at 260.
    EXPECT_EQ(ui.HitAt({100, 545}), nullptr) << "clipped away";
    // The inverted mask is a hole the size of the dimmer: its shade shows only outside it, so nothing of it is hit.
    EXPECT_EQ(ui.HitAt({360, 1000}), through.Get());
    hole.inverted = false;
    EXPECT_EQ(ui.HitAt({360, 1000}), shade.Get());
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnOneTargetWithoutADrag) {
    Handle<Node> list = Solid("list", {360, 640}, {400, 600});
    // The list can take presses and drags, the item inside it presses alone. One touch on the
    // label can therefore have two receivers: the item for the press and the list for the drag.
    auto& dragger = list->Add<Probe>();
    Handle<Node> item = Solid("item", {200, 300}, {100, 100}, list);
    Handle<Node> label = Solid("label", {50, 50}, {40, 40}, item);
    auto& presser = item->Add<PressProbe>();
    ui.RunLayout();
    // The nested offsets add up to the centre of the list, (360, 640), with label, item and list
    // all under the finger.
    const glm::vec2 onLabel = ui.LocalToScreen(*label, {0, 0});

    Tap(onLabel);
    EXPECT_EQ(presser.downs, 1);
    EXPECT_EQ(presser.clicks, 1) << "a press on a child reaches the receiver above it";
    EXPECT_EQ(dragger.downs, 0) << "only the nearest press receiver hears it";

    ui.PointerDown(onLabel);
    // One pixel short of the threshold, so the press stays a tap and the list hears nothing.
    ui.PointerMove(onLabel + glm::vec2(0, ui.dragThreshold - 1));
    ui.PointerUp(onLabel + glm::vec2(0, ui.dragThreshold - 1));
    EXPECT_EQ(presser.clicks, 2) << "movement under the threshold is still a tap";
    EXPECT_EQ(dragger.dragBegins, 0);

    ui.PointerDown(onLabel);
    ui.PointerMove(onLabel + glm::vec2(0, 30));
    // Comes back to within 5 pixels of the start. A drag that has begun stays one, however near
    // its origin it returns.
    ui.PointerMove(onLabel + glm::vec2(0, 5));
    ui.PointerUp(onLabel);
    EXPECT_EQ(presser.clicks, 2) << "a drag is no click, even back where it began";
    // The press target still hears its release after a drag, which gives three ups against two
    // clicks.
    EXPECT_EQ(presser.ups, 3);
    // Two moves and a release at yet another point make three drags, so the release has to deliver
    // its own last step before the drag ends.
    EXPECT_EQ((std::vector<int>{dragger.dragBegins, dragger.drags, dragger.dragEnds}), (std::vector<int>{1, 3, 1}));

    ui.PointerDown(onLabel);
    // The list ends at x 560 and y 940, so this point is over nothing.
    ui.PointerUp({700, 1270});
    EXPECT_EQ(presser.clicks, 2) << "released elsewhere";
}

TEST_F(UiPointer, TheFingerEntersWhatItTouchesOrSlidesOntoAndLeavesWhatItSlidesOffOrLifts) {
    std::vector<std::string> log;
    const auto recorder = [&log](Handle<Node> node, const char* name) {
        auto& added = node->Add<Recorder>();
        added.name = name;
        added.log = &log;
    };
    Handle<Node> left = Solid("left", {200, 640}, {100, 100});
    Handle<Node> right = Solid("right", {500, 640}, {100, 100});
    // Centred on the top left corner of `left`, so the touch lands at (150, 590). It has no
    // recorder, and its events go to the one on its parent.
    Handle<Node> child = Solid("child", {0, 0}, {40, 40}, left);
    recorder(left, "L");
    recorder(right, "R");
    ui.RunLayout();
    const glm::vec2 onLeft = ui.LocalToScreen(*child, {0, 0});

    Tap(onLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"L enter", "L down", "L up", "L click", "L exit"}))
        << "a touch on a child enters the receiver above it";

    log.clear();
    ui.PointerDown(onLeft);
    ui.PointerMove(onLeft + glm::vec2(1, 0));
    // Slides straight from one receiver to the other: the old one is left before the new one is
    // entered. `right` gets no press, as the press belongs to where the finger went down.
    ui.PointerMove({500, 640});
    ui.PointerMove({650, 100});
    ui.PointerUp({650, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"L enter", "L down", "L exit", "R enter", "R exit", "L up"}))
        << "moving within a receiver is no new entry; the press target still hears the release, and no click";

    log.clear();
    ui.PointerDown({700, 1270});
    // The release itself moves the pointer onto `right`, which is entered and then left as the
    // finger lifts. It hears neither down nor up.
    ui.PointerUp({500, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"R enter", "R exit"})) << "a press from nothing clicks nothing";

    log.clear();
    ui.PointerMove({200, 640});
    EXPECT_TRUE(log.empty()) << "a pointer that is up hovers over nothing";
}

TEST_F(UiPointer, ButtonsClickTintAndListWhatIsTappableWhileTimeStands) {
    // Stops game time, so feedback driven by it would never advance and the scale and tint checks
    // below would fail.
    world.GetClock().SetTimeScale(0);
    Handle<Node> ok = Solid("okBtn", {360, 640}, {200, 100});
    auto& button = ok->Add<Button>();
    button.pressScale = 0.9f;
    int clicks = 0;
    button.onClick.Add(button, [&] { ++clicks; });
    Handle<Node> half = Solid("halfHidden", {360, 800}, {200, 100});
    half->Add<Button>();
    // Made after `halfHidden` and so drawn over it. It covers x 250 to 350 of a button that spans
    // 260 to 460, leaving 350 to 460 free.
    Solid("cover", {300, 800}, {100, 100});
    Handle<Node> off = Solid("offBtn", {360, 1000}, {200, 100});
    off->Add<Button>();
    off->Add<UiGroup>().interactable = false;
    Handle<Node> popup = Panel("popup", {360, 200}, {300, 200});
    // Makes the popup a canvas of its own inside the first one, so that the listing has to descend
    // into nested canvases to find `closeBtn`.
    popup->Add<UiCanvas>().overrideSorting = true;
    Handle<Node> close = Solid("closeBtn", {150, 100}, {60, 60}, popup);
    close->Add<Button>();
    Frame();

    ui.PointerDown({360, 640});
    // Gives the press feedback time to settle, since the checks look at its end values. The same
    // wait after the release lets the scale return to 1.
    world.RunFrames(30);
    EXPECT_NEAR(ok->LocalScale().x, 0.9f, 1e-3f) << "feedback runs on real time";
    EXPECT_NEAR(ok->Find<Image>()->Tint().r, button.pressedColour.r, 1e-3f);
    ui.PointerUp({360, 640});
    world.RunFrames(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(ok->LocalScale().x, 1, 1e-3f);

    Tap({360, 1000});
    EXPECT_EQ(ui.ReceiverAt({360, 1000}), nullptr) << "a button in a group that is not interactable does nothing";
    // Lists `okBtn`, `halfHidden` and `closeBtn`. The button in the disabled group is left out,
    // and so is `cover`, which has no receiver.
    const std::vector<UiSystem::Tappable> tappable = ui.Tappables();
    ASSERT_EQ(tappable.size(), 3u) << "each once, nested canvases included";
    EXPECT_EQ(tappable[0].node.Get(), ok.Get());
    EXPECT_EQ(tappable[1].node.Get(), half.Get());
    EXPECT_EQ(tappable[2].node.Get(), close.Get());
    // The popup's corner is at (210, 100), and 150 by 100 further on is the centre of the
    // uncovered close button.
    ExpectNear(tappable[2].point, {360, 200});
    EXPECT_EQ(ui.ReceiverAt(tappable[1].point), half.Get()) << "the point given reaches the half-covered button";
    EXPECT_GT(tappable[1].point.x, 350) << "its covered left half was skipped";
}

/// Throws from its press hook.
class Broken : public Component, public PressReceiver {
public:
    void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("press hook broke"); }
};

TEST_F(UiPointer, ReceiversThatThrowOrGoMidPressAreSurvived) {
    Handle<Node> broken = Solid("broken", {100, 100}, {100, 100});
    broken->Add<Broken>();
    ui.RunLayout();
    Tap({100, 100});
    // The exception is caught on its way out of the press and recorded as one fault instead of
    // ending the test.
    EXPECT_EQ(FaultCount(), 1);
    // Needed because the fault above was expected, while the later check and the fixture's
    // `TearDown` both want a count of zero.
    ResetFaults();

    Handle<Node> gone = Solid("gone", {300, 300}, {100, 100});
    int clicks = 0;
    auto& button = gone->Add<Button>();
    button.onClick.Add([&] { ++clicks; });
    ui.RunLayout();
    ui.PointerDown({300, 300});
    // The node goes while the finger is still down on it, so the system has to notice on release
    // that its press target no longer exists.
    DestroyNow(gone);
    ui.PointerUp({300, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(FaultCount(), 0);
}

TEST_F(UiPointer, WorldCanvasesAreHitThroughTheirProjection) {
    // A 200 x 100 canvas, a hundredth of a unit per canvas unit, turned a little and set 5 units before a camera.
    canvasNode->SetActive(false);
    Handle<Node> sign = Node::Create("sign");
    auto& world3d = sign->Add<UiCanvas>();
    world3d.mode = CanvasMode::World;
    sign->Add<UiRect>().sizeDelta = {200, 100};
    sign->SetLocalPosition({0.3f, 0, 5});
    sign->SetLocalEuler({0, 25, 0});
    // Shrinks 200 x 100 canvas units to 2 x 1 world units.
    sign->SetLocalScale(0.01f);
    const glm::mat4 camera = glm::perspective(glm::radians(60.0f), 720.0f / 1280, 0.1f, 100.0f) *
                             glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // Hit tests on this canvas go through this matrix. The camera is at the origin looking along
    // positive z, so the sign is in front of it.
    world3d.SetViewProjection(camera);
    Handle<Node> pad = Node::Create("pad", sign);
    auto& rect = pad->Add<UiRect>();
    // Spans the right half of the sign at full height, which makes the pad 100 x 100 with local
    // coordinates from -50 to 50.
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    pad->Add<Image>();
    ui.RunLayout();
    // The points lie inside that range, the last one a single unit from the corner. The turned
    // sign has a different depth at different x, so the way back has to undo the perspective, not
    // just scale and shift.
    for (glm::vec2 local : {glm::vec2(10, 20), glm::vec2(-45, -40), glm::vec2(49, 49)}) {
        const glm::vec2 screen = ui.LocalToScreen(*pad, local);
        ExpectNear(*ui.ScreenToLocal(*pad, screen), local, "round trip through the perspective");
        EXPECT_EQ(ui.HitAt(screen), pad.Get());
    }
    const glm::vec2 leftHalf = ui.LocalToScreen(*sign, {-50, 0});
    EXPECT_EQ(ui.HitAt(leftHalf), nullptr) << "the pad covers only the right half of the sign";
    // The overlay canvas is inactive, so the first batch comes from the sign.
    EXPECT_EQ(ui.BuildDrawList().batches.at(0).mode, CanvasMode::World);
}

TEST_F(UiPointer, TogglesInAGroupKeepOneOn) {
    Handle<Node> tabs = Panel("tabs", {360, 100}, {720, 100});
    auto& group = tabs->Add<ToggleSet>();
    std::vector<Toggle*> toggles;
    for (int index = 0; index < 3; ++index) {
        Handle<Node> tab = Solid("tab", {100.0f + 200 * index, 50}, {150, 100}, tabs);
        Handle<Node> mark = Node::Create("mark", tab);
        auto& toggle = tab->Add<Toggle>();
        toggle.group = Handle<ToggleSet>(&group);
        toggle.checkmark = mark;
        // Starts with the first tab on. The frame below carries that state over to the checkmarks.
        toggle.isOn = index == 0;
        toggles.push_back(&toggle);
    }
    Frame();
    EXPECT_FALSE(toggles[1]->checkmark->ActiveSelf());
    Tap(ui.LocalToScreen(toggles[2]->GetNode(), {0, 0}));
    // Checked with no frame after the tap: the group switches the old toggle off, and hides its
    // mark, as part of the click.
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_FALSE(toggles[0]->checkmark->ActiveSelf());
    // Taps the toggle that is already on, which without a group would be the way to turn it off.
    Tap(ui.LocalToScreen(toggles[2]->GetNode(), {0, 0}));
    EXPECT_TRUE(toggles[2]->isOn) << "the group keeps one on";
}

TEST_F(UiPointer, TextEntryTakesTypingWhileFocused) {
    Handle<Node> box = Solid("name", {360, 300}, {400, 80});
    auto& field = box->Add<TextEntry>();
    field.placeholder = "Your name";
    // Counts code points, not bytes: the text kept below is four characters in five bytes.
    field.characterLimit = 4;
    std::vector<std::string> changes;
    std::string submitted;
    field.onChanged.Add(field, [&](const std::string& text) { changes.push_back(text); });
    field.onSubmit.Add(field, [&](const std::string& text) { submitted = text; });
    ui.RunLayout();

    ui.TypeText("ignored");
    EXPECT_EQ(field.DisplayText(), "Your name") << "typing goes nowhere without focus";
    Tap({360, 300});
    EXPECT_TRUE(field.IsFocused());
    ui.TypeText("Zo\xC3\xAB\nlas");
    // The break does not use up a place, so "l" is the fourth character and the rest is cut off.
    EXPECT_EQ(field.text,
              "Zo\xC3\xAB"
              "l")
        << "four code points, the line break dropped";
    ui.PressKey(UiKey::Backspace);
    // The first backspace took the "l". This one removes both bytes of the accented letter, since
    // taking one would leave broken UTF-8.
    ui.PressKey(UiKey::Backspace);
    EXPECT_EQ(field.text, "Zo") << "backspace takes a whole code point";
    ui.PressKey(UiKey::Enter);
    EXPECT_EQ(submitted, "Zo");
    EXPECT_FALSE(field.IsFocused());
    // One change for the whole typed text and one for each backspace. Enter submits without
    // reporting another change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zo\xC3\xAB"
                                                 "l",
                                                 "Zo\xC3\xAB", "Zo"}));

    Tap({360, 300});
    // Nothing lies at this point, and a press on empty space is enough to drop the focus.
    Tap({10, 1200});
    EXPECT_FALSE(field.IsFocused()) << "a tap elsewhere takes the focus away";
}

}  // namespace
}  // namespace engine
