/*
 * Drives a button with simulated pointer events and clock steps, and checks its clicks, pressed
 * state, scale and picture. Each test gets a fresh button from SetUp, whose listener counts
 * clicks, and touches it at kOn or leaves it for kOff. Scale changes take time, so the world has
 * to advance before a test reads a settled scale.
 */
#include "WidgetFixture.h"
#include "engine/ui/Image.h"
#include "ui/widgets/UIButton.h"

namespace {

class UIButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        node = Element("okBtn");
        auto& rect = *node->Find<engine::UiRect>();
        // Anchored to the top left corner, so the offset of 375 across and 667 down puts the
        // button at the middle of the 750 by 1334 screen, where kOn points.
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.anchoredPosition = {375, -667};
        rect.sizeDelta = {200, 100};
        image = &node->Add<engine::Image>();
        image->sprite = "buttons/green";
        button = &node->Add<UIButton>();
        button->AddListener([this](UIButton&) { ++clicks; });
        // The tests send their first press without running a frame, so the layout has to be worked
        // out here.
        ui.RunLayout();
    }
    static constexpr glm::vec2 kOn{375, 667};
    static constexpr glm::vec2 kOff{20, 20};

    engine::Handle<engine::Node> node;
    engine::Image* image = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;
};

TEST_F(UIButtonTest, TapsOfAnyLengthClickOnceAndAReleaseOutsideDoesNot) {
    ui.PointerDown(kOn);
    ui.PointerUp(kOn);
    EXPECT_EQ(clicks, 1);
    ui.PointerDown(kOn);
    world.RunSeconds(1.5);
    ui.PointerUp(kOn);
    EXPECT_EQ(clicks, 2) << "a long press still clicks";
    ui.PointerDown(kOn);
    world.RunSeconds(0.3);
    // No move comes before this release, so the button has to notice from the release alone that
    // the finger is outside.
    ui.PointerUp(kOff);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button->isPressed);
    world.RunSeconds(0.3);
    EXPECT_NEAR(node->LocalScale().x, 1, 0.05f) << "the exit grows the button back";
}

TEST_F(UIButtonTest, AFingerSlidingOffLetsGoAtOnceAndSlidingBackDoesNotPressAgain) {
    ui.PointerDown(kOn);
    world.RunSeconds(0.3);
    ui.PointerMove(kOff);
    EXPECT_FALSE(button->isPressed) << "the exit lets go before the finger lifts";
    world.RunSeconds(0.3);
    EXPECT_NEAR(node->LocalScale().x, 1, 0.05f);
    ui.PointerMove(kOn);
    EXPECT_FALSE(button->isPressed) << "entering again is no press";
    ui.PointerUp(kOn);
    EXPECT_EQ(clicks, 1) << "the press began on the button and ends on it";
}

TEST_F(UIButtonTest, PressShrinksFromTheCurrentScaleAndAttachedObjectsCopyIt) {
    auto badge = Element("badge");
    // Starts at 3 to tell copying from multiplying: a copied scale ends near 0.9, a multiplied one
    // would end near 2.7.
    badge->SetLocalScale(3);
    button->scenits = {badge};
    ui.PointerDown(kOn);
    world.RunSeconds(0.3);
    EXPECT_NEAR(node->LocalScale().x, 0.9f, 0.03f);
    EXPECT_LT(node->LocalScale().x, 1);
    EXPECT_EQ(badge->LocalScale(), node->LocalScale()) << "the value, not a relative factor";
    ui.PointerUp(kOn);
    // No time passes between the release and this press, so the scale is still about 0.9 and
    // shrinks to 0.9 * 0.9 = 0.81.
    ui.PointerDown(kOn);
    world.RunSeconds(0.3);
    EXPECT_NEAR(node->LocalScale().x, 0.81f, 0.05f) << "a quick second press starts from where the first left it";
    ui.PointerUp(kOn);
    world.RunSeconds(0.3);
    // The release goes back to full size, not to the 0.9 at which the second press began.
    EXPECT_NEAR(node->LocalScale().x, 1, 0.03f);
}

TEST_F(UIButtonTest, ShowsThePressedFaceWhileHeldAndOtherKindsAreNeverCalled) {
    button->pressedSprite = "buttons/green_pressed";
    int others = 0;
    // A whole tap follows, and handlers added for these four kinds must stay silent; only the one
    // added without a kind counts.
    for (auto kind : {UIButtonEvent::DOWN, UIButtonEvent::UP, UIButtonEvent::EXIT, UIButtonEvent::PRESS}) {
        button->AddListener([&others](UIButton&) { ++others; }, kind);
    }
    ui.PointerDown(kOn);
    EXPECT_EQ(image->sprite, "buttons/green_pressed");
    ui.PointerUp(kOn);
    EXPECT_EQ(image->sprite, "buttons/green");
    EXPECT_EQ(others, 0);

    button->HideBtn();
    button->RunClickCallBack();
    // One click comes from the tap above and one from the call in code.
    EXPECT_EQ(clicks, 2) << "a hidden button still runs its handlers from code";
    button->RemoveAllListeners();
    button->RunClickCallBack();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
