/*
 * Runs the developer buttons' components on bare nodes, without panels or a root. Each test adds
 * the components, runs a frame so that they set themselves up, and then calls their handlers
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/TextEntry.h"
#include "ui/dev/TestButtons.h"
#include "ui/widgets/UIButton.h"

namespace {

TEST(TestButtonsTest, TheJumpReadsOnlyWholeNumbersAndHidesItsObject) {
    engine::World world;
    auto field = engine::Node::Create("input");
    auto holder = engine::Node::Create("JumpCastle");
    auto* jump = &holder->Add<JumpCastleUI>();
    jump->input = engine::Handle<engine::TextEntry>(&field->Add<engine::TextEntry>());
    world.RunFrames(1);
    EXPECT_FALSE(holder->ActiveSelf()) << "hidden at its first frame";
    EXPECT_EQ(JumpCastleUI::instance.Get(), jump);

    struct Case {
        const char* text;
        int index;
    };
    // The cases share one component and run in order, so a refused entry is judged by the index
    // left before it. "2.5" expects 0 because "0" came just before; placed after "7" it would have
    // to expect 7.
    for (const Case& c : {Case{"2x", -1}, Case{"", -1}, Case{"7", 7}, Case{"0", 0}, Case{"2.5", 0}}) {
        jump->input->text = c.text;
        jump->jump();
        EXPECT_EQ(jump->index, c.index) << "after \"" << c.text << "\": an entry that is no number changes nothing";
    }
}

TEST(TestButtonsTest, TheShakeWinBringsItsOwnButtonAndWaitsOutsideALevel) {
    engine::World world;
    auto holder = engine::Node::Create("ShakeWin");
    holder->Add<testShakePhone>();
    auto plain = engine::Node::Create("Victory");
    plain->Add<victory>();
    world.RunFrames(1);
    UIButton* button = holder->Find<UIButton>();
    ASSERT_NE(button, nullptr) << "a button is added when the object has none";
    EXPECT_EQ(plain->Find<UIButton>(), nullptr) << "the win at once uses the button that is there";
    // Stops the test here if no handler was added, since front() needs a list that is not empty.
    ASSERT_EQ(button->onClick.size(), 1u);
    button->onClick.front()(*button);
    world.RunFrames(2);  // Outside a level the win that follows has nothing to win.
}

}  // namespace
