/*
 * Checks that updateForce copies the fill of each assigned slider into the control's shake
 * settings and reports it, while a setting whose slider is missing keeps its default.
 */
#include <gtest/gtest.h>

#include "../core/LevelCoreFixture.h"
#include "engine/ui/Image.h"
#include "level/play/PlayerControl.h"
#include "ui/widgets/UISlider.h"

namespace level::testing {
namespace {

using Tandu::Game::PlayerControl;

using ShakeTuning = LevelWorld;

TEST_F(ShakeTuning, TheSlidersThatAreSetTuneTheShakeAndTheOthersLeaveItsDefaults) {
    engine::Handle<engine::Node> node = engine::Node::Create("Picking");
    PlayerControl& control = node->Add<PlayerControl>();
    RunSeconds(0.1);
    // Builds a slider whose front image sits on a child node, then sets its fill, which is the
    // value the control reads.
    const auto make = [](float value) {
        engine::Handle<engine::Node> bar = engine::Node::Create("Slider");
        engine::Handle<engine::Node> fill = engine::Node::Create("Fill", bar);
        UISlider& made = bar->Add<UISlider>();
        made.front = engine::Handle<engine::Image>(&fill->Add<engine::Image>());
        made.fillAmount(value);
        return engine::Handle<UISlider>(&made);
    };
    control.slider = make(0.25f);
    control.rotateStrenthSlider = make(0.75f);
    control.updateForce();
    EXPECT_FLOAT_EQ(control.strengthLine, 0.25f);
    EXPECT_FLOAT_EQ(control.rotateForce, 0.75f);
    EXPECT_FLOAT_EQ(control.force, 12.5f);
    EXPECT_FLOAT_EQ(control.rotateLine, 9.36f);
    EXPECT_EQ(LinesWith("当前检测力度为0.25"), 1);
    EXPECT_EQ(LinesWith("当前旋转附加力度为0.75"), 1);
    // Two sliders are assigned, giving one line each; the strength without a slider is not
    // reported.
    EXPECT_EQ(LinesWith("当前震动强度为"), 0);
}

}  // namespace
}  // namespace level::testing
