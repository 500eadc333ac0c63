/*
 * Exercises an immediate-mode debug interface, where boxes, buttons, fields and windows exist only
 * while some update keeps drawing them. A Drawer node calls the test's lambda once per frame, and
 * the tests feed pointer and keyboard input to the UiSystem between frames. Results come back two
 * ways: through what the drawing calls return or write, and through Boxes(), which reads the
 * overlay's nodes as they would appear on screen. Input therefore needs a RunFrame after it before
 * its effect can be checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Faults.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/render/EditorGUIUtil.h"
#include "support/BakedContentFolder.h"

namespace Qv::RDCenter {
namespace {

/// Draws what it is given in every update, as a debug overlay does.
class Drawer : public engine::Behaviour {
public:
    std::function<void()> draw;
    // An empty function is skipped, because calling an empty std::function throws; tests set draw
    // to nullptr to stop drawing.
    void OnUpdate() override {
        if (draw) draw();
    }
};

class EditorGUIUtilTest : public testing::Test {
    // Labels are set in the game's fonts.
    engine::testing::UseBakedContent content_;

protected:
    void SetUp() override {
        engine::ResetFaults();
        ui.SetScreenSize({800, 600});
        drawer = &engine::Node::Create("drawer")->Add<Drawer>();
    }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }
    /// The boxes that show, with their places on the screen from the top left to the pixel: x, y, width, height.
    struct Shown {
        engine::Colour colour;
        std::string label;
        glm::vec4 place;
    };
    // Reads the active children of one overlay group in child order. The group must already exist,
    // since the result of FindChild is used unchecked, so a frame that draws into it has to run
    // first.
    std::vector<Shown> Boxes(const std::string& group) {
        std::vector<Shown> shown;
        const engine::Node* parent = EditorGUIOverlay::Instance().GetNode().FindChild(group);
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            const engine::Node& box = parent->Child(i);
            // Inactive nodes are boxes not on show, so counting them would make a vanished box
            // look drawn.
            if (!box.ActiveSelf()) continue;
            const engine::UiBox& local = box.Find<engine::UiRect>()->Box();
            // Local y grows upwards and screen y downwards, so the top left corner is min.x with
            // max.y, and the difference of the two corners comes out as a positive width and
            // height.
            const glm::vec2 topLeft = ui.LocalToScreen(box, {local.min.x, local.max.y});
            const glm::vec2 bottomRight = ui.LocalToScreen(box, {local.max.x, local.min.y});
            shown.push_back({box.Find<engine::Image>()->colour, box.FindChild("label")->Find<engine::Text>()->text,
                             glm::round(glm::vec4(topLeft, bottomRight - topLeft))});
        }
        return shown;
    }

    engine::World world;
    // Built from the world, so it must be declared after it; members are destroyed in reverse,
    // which takes the UI down first.
    engine::UiSystem ui{world};
    Drawer* drawer = nullptr;
};

TEST_F(EditorGUIUtilTest, BoxesShowForTheFramesThatDrawThem) {
    const engine::Colour red{1, 0, 0, 0.5f};
    const engine::Colour green{0, 1, 0, 0.5f};
    drawer->draw = [&] {
        EditorGUIUtil::DrawBox({10, 20, 100, 50}, red, "safe area");
        EditorGUIUtil::DrawLayoutBox(green, "cut-out");
        EditorGUIUtil::DrawLayoutBox(red);
    };
    world.RunFrame(false);
    const std::vector<Shown> boxes = Boxes("boxes");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].colour, red);
    EXPECT_EQ(boxes[0].label, "safe area");
    EXPECT_EQ(boxes[0].place, glm::vec4(10, 20, 100, 50));
    const std::vector<Shown> laidOut = Boxes("layout");
    ASSERT_EQ(laidOut.size(), 2u);
    // Layout boxes are given no rectangle: each spans the 800 pixel screen width and they stack
    // downwards in call order, the first at y 0 and the second one box height below.
    EXPECT_EQ(laidOut[0].place, glm::vec4(0, 0, 800, EditorGUIUtil::kLayoutBoxHeight));
    EXPECT_EQ(laidOut[1].place, glm::vec4(0, EditorGUIUtil::kLayoutBoxHeight, 800, EditorGUIUtil::kLayoutBoxHeight));
    EXPECT_EQ(laidOut[1].label, "") << "no content is an empty label";
    // The point lies inside the "safe area" box, which covers x 10 to 110 and y 20 to 70.
    EXPECT_EQ(ui.HitAt({50, 40}), nullptr) << "boxes take no touches";

    world.RunFrame(false);
    EXPECT_EQ(Boxes("boxes").size(), 1u) << "drawn again, it stays";
    // From here one layout box is drawn instead of two and no free box at all, so both groups must
    // shrink within a single frame.
    drawer->draw = [&] { EditorGUIUtil::DrawLayoutBox(green, "only"); };
    world.RunFrame(false);
    EXPECT_TRUE(Boxes("boxes").empty()) << "a box not drawn this frame is gone";
    ASSERT_EQ(Boxes("layout").size(), 1u);
    EXPECT_EQ(Boxes("layout")[0].label, "only");
    drawer->draw = nullptr;
    world.RunFrame(false);
    EXPECT_TRUE(Boxes("layout").empty());
}

TEST_F(EditorGUIUtilTest, ButtonsAnswerEachTapOnceAndAFieldTakesWhatIsTypedWhileItHasTheKeyboard) {
    std::string name = "Ada";
    int presses = 0;
    drawer->draw = [&] {
        EditorGUIUtil::TextField({10, 10, 200, 40}, {1, 1, 1, 0.3f}, name);
        if (EditorGUIUtil::Button({220, 10, 80, 40}, {0, 1, 0, 1}, "Save")) ++presses;
        // Adding 100 rather than 1 keeps the two buttons apart in one counter: 1 means only the
        // first answered, 101 that each did once.
        if (EditorGUIUtil::Button({310, 10, 80, 40}, {0, 0, 1, 1}, "Save")) presses += 100;
    };
    const auto tap = [&](glm::vec2 at) {
        // Press and release both happen between two frames, so the tap has to be held until the
        // button is next drawn.
        ui.PointerDown(at);
        ui.PointerUp(at);
        world.RunFrame(false);
    };
    // The first frame creates the controls; before it there is nothing on screen for a tap to hit.
    world.RunFrame(false);
    const engine::Node& buttons = *EditorGUIOverlay::Instance().GetNode().FindChild("buttons");
    EXPECT_EQ(buttons.Child(0).Name(), "Save");
    EXPECT_EQ(buttons.Child(1).Name(), "Save_2") << "namesakes are numbered";
    EXPECT_EQ(Boxes("fields")[0].label, "Ada");

    tap({250, 30});
    // Further frames without input would raise the count if the answer to the tap were given
    // again.
    world.RunFrames(3);
    EXPECT_EQ(presses, 1) << "one tap, one answer, on the button tapped";

    tap({50, 30});
    ui.TypeText("Lovelace");
    world.RunFrame(false);
    // Typing is appended to the text already there and written back into the caller's string; the
    // caret belongs to the label alone.
    EXPECT_EQ(name, "AdaLovelace");
    EXPECT_EQ(Boxes("fields")[0].label, "AdaLovelace|") << "the caret shows while the field has the keyboard";

    // Tapping the other button also takes the keyboard from the field, so the new value set below
    // is not overridden by the typed text.
    tap({340, 30});
    EXPECT_EQ(presses, 101);
    name = "Grace";
    world.RunFrame(false);
    EXPECT_EQ(Boxes("fields")[0].label, "Grace") << "without the keyboard the field shows what its owner holds";
    drawer->draw = nullptr;
    world.RunFrame(false);
}

TEST_F(EditorGUIUtilTest, AWindowFollowsThePointerThatDragsIt) {
    glm::vec4 place{20, 30, 200, 80};
    // The returned place is passed in again on the next frame, so the caller holds the window's
    // position and an offset applied twice would add up.
    drawer->draw = [&] { place = EditorGUIUtil::DragWindow(place, {0, 1, 0, 1}, "60.0"); };
    world.RunFrame(false);
    ui.PointerDown({100, 60});
    world.RunFrame(false);
    ui.PointerMove({160, 100});
    world.RunFrame(false);
    // The last move and the release arrive before the same frame, so the final stretch of the drag
    // must count although the pointer is already up.
    ui.PointerMove({260, 200});
    ui.PointerUp({260, 200});
    world.RunFrame(false);
    world.RunFrame(false);
    // The pointer went from (100, 60) to (260, 200), which is 160 right and 140 down: 20 + 160 =
    // 180 and 30 + 140 = 170. The extra frame after the release must add nothing.
    EXPECT_EQ(place, glm::vec4(180, 170, 200, 80)) << "moved as far as the pointer, and only once";
    ASSERT_EQ(Boxes("windows").size(), 1u);
    EXPECT_EQ(Boxes("windows")[0].place, place);
    drawer->draw = nullptr;
    world.RunFrame(false);
}

}  // namespace
}  // namespace Qv::RDCenter
