/*
 * Drives a button that drops clicks for 0.5 s after the last accepted one, calling its click
 * handler directly and letting the world's time run between calls.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "ui/vista/UICDButton.h"

namespace Qv::RDCenter::Vista {
namespace {

TEST(UICDButtonTest, ClicksInsideTheCoolDownAreIgnored) {
    engine::World world;
    auto node = engine::Node::Create("cd");
    auto& button = node->Add<UICDButton>();
    int presses = 0;
    button.onClick().Add([&presses](UIButton& pressed) {
        EXPECT_EQ(pressed.GetNode().Name(), "cd");
        ++presses;
    });
    world.RunFrames(1);
    button.OnClick({});
    EXPECT_EQ(presses, 0) << "a click within the first 0.5 s after start-up is ignored";
    world.RunSeconds(0.6);
    button.OnClick({});
    world.RunSeconds(0.3);
    button.OnClick({});
    EXPECT_EQ(presses, 1) << "0.3 s after the last: ignored";
    world.RunSeconds(0.3);
    // This click comes only 0.3 s after the ignored one, so it would be dropped too if an ignored
    // click restarted the wait.
    button.OnClick({});
    EXPECT_EQ(presses, 2) << "0.6 s after the last accepted one";

    button.interactable = false;
    world.RunSeconds(1);
    button.OnClick({});
    EXPECT_EQ(presses, 2) << "a button that cannot be pressed raises nothing";
    button.ClearAllListeners();
    EXPECT_EQ(button.onClick().Count(), 0u);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
