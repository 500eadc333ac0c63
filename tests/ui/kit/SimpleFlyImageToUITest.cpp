/*
 * Sends an icon flying from one screen point to another and checks its picture, landing place,
 * scale and tweens, and whether the flyer destroys itself. The fixture builds a flyer with an 80
 * by 80 icon inside it and a 160 by 120 source picture.
 */
#include <gtest/gtest.h>

#include "../widgets/WidgetFixture.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/ui/Image.h"
#include "ui/kit/SimpleFlyImageToUI.h"

namespace {

class SimpleFlyImageToUITest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        flyer = Element("flyer");
        icon = Element("icon", flyer);
        icon->Find<engine::UiRect>()->sizeDelta = {80, 80};
        auto& image = icon->Add<engine::Image>();
        fly = &flyer->Add<SimpleFlyImageToUI>();
        fly->m_ItemICon = engine::Handle<engine::Image>(&image);
        // Called by hand, and only once m_ItemICon points to the icon.
        fly->OnCreate();
        source = Element("source");
        source->Find<engine::UiRect>()->sizeDelta = {160, 120};
        auto& picture = source->Add<engine::Image>();
        picture.sprite = "items/coin";
        picture.preserveAspect = true;
        world.RunFrame(false);
    }
    engine::AnimationSystem animation{world};
    engine::Handle<engine::Node> flyer, icon, source;
    SimpleFlyImageToUI* fly = nullptr;
};

TEST_F(SimpleFlyImageToUITest, TheIconTakesThePictureFliesToTheTargetAtItsOwnWidthAndTheFlyerGoes) {
    // The raw pointer cannot tell that its object is gone, but this handle turns false then.
    const engine::Handle<engine::Object> alive(fly);
    fly->Fly(*source->Find<engine::Image>(), {375, 667}, {575, 367}, 0.5f);
    const auto& image = *icon->Find<engine::Image>();
    EXPECT_EQ(image.sprite, "items/coin");
    EXPECT_TRUE(image.preserveAspect);
    EXPECT_EQ(icon->Find<engine::UiRect>()->sizeDelta, glm::vec2(160, 120));
    EXPECT_EQ(fly->Tweeners().size(), 2u);
    // About 0.67 s at 60 frames a second: past the 0.5 s flight but before the flyer goes.
    world.RunFrames(40);
    const glm::vec2 landed = icon->Find<engine::UiRect>()->anchoredPosition;
    // The landing place is counted from the start point: 575 - 375 = 200 across, and 667 - 367 =
    // 300 up, as y is turned over.
    EXPECT_NEAR(landed.x, 200, 1);
    EXPECT_NEAR(landed.y, 300, 1);
    EXPECT_NEAR(icon->LocalScale().x, 0.5f, 1e-4) << "80 wide again, from 160";
    world.RunFrames(40);
    EXPECT_FALSE(alive) << "the flyer destroys itself a second after it started";
}

TEST_F(SimpleFlyImageToUITest, ANewFlyKillsTheOneUnderWayAndANegativeTimeKeepsTheFlyer) {
    fly->m_DestroyTime = -1;
    const engine::Handle<engine::Object> alive(fly);
    fly->Fly(*source->Find<engine::Image>(), {375, 667}, {575, 367}, 1);
    // A copy, so the second Fly cannot change the list that is checked below.
    const auto first = fly->Tweeners();
    world.RunFrames(5);
    fly->Fly(*source->Find<engine::Image>(), {375, 667}, {175, 667}, 0.2f);
    for (const auto& tween : first) EXPECT_TRUE(tween->IsKilled());
    // 1.5 s is also long enough for the first flight to have ended at +200, had it gone on beside
    // the second, which ends at 175 - 375 = -200.
    world.RunFrames(90);
    EXPECT_TRUE(alive);
    EXPECT_NEAR(icon->Find<engine::UiRect>()->anchoredPosition.x, -200, 1);
}

}  // namespace
