/*
 * Drives small interface widgets through a stepped world and checks what they leave on their
 * nodes: sprites, colours, sizes, positions and scales. A test builds nodes, adds the widget,
 * wires its public fields, then triggers it by a direct call, a dispatched message or by switching
 * its node on. Durations are checked by running a number of frames that lands just before or just
 * after the expected moment. Where activation starts a widget, the node is switched off while the
 * fields are filled, so that it starts with them in place.
 */
#include <glm/gtc/quaternion.hpp>

#include "WidgetFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteRegistry.h"
#include "framework/events/SimpleEventManager.h"
#include "ui/widgets/EffectPlayers.h"
#include "ui/widgets/PressFeedback.h"
#include "ui/widgets/ShowAnimations.h"
#include "ui/widgets/UISlider.h"

namespace {

class PlayersAndShowsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The sprites are registered without any data; these tests compare only the names that end
        // up on the images.
        for (const char* name : {"fx/a", "fx/b", "fx/c", "btn/up", "btn/down"}) ui.Sprites().Register(name, {});
    }
    /// Frames of 1/60 s until `seconds` have passed.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(PlayersAndShowsTest, SpriteListsPlayInRealTimeAndEmptyListsDoNothing) {
    auto node = Element("anim");
    node->Add<engine::Image>().sprite = "btn/up";
    auto& anim = node->Add<updateSpriteAnimLogic>();
    anim.sprites = {"fx/a", "fx/b", "fx/c"};
    // A time scale of 0 stops game time, so the list can only advance if it counts real time.
    world.GetClock().SetTimeScale(0);
    engine::Promise<> done = anim.PlayAnim(0.1f);
    EXPECT_EQ(anim.image->sprite, "fx/a");
    // Three sprites at 0.1 s take 0.3 s. 17 frames are about 0.283 s, inside the third sprite; the
    // 2 frames run below bring it to about 0.317 s, just past the end.
    RunSeconds(0.28f);
    EXPECT_TRUE(done.IsPending());
    EXPECT_EQ(anim.image->sprite, "fx/c");
    RunSeconds(0.04f);
    EXPECT_TRUE(done.IsResolved()) << "0.3 s of real time while the game is paused";
    EXPECT_EQ(anim.image->sprite, "fx/c") << "the last frame stays";
    world.GetClock().SetTimeScale(1);

    anim.sprites.clear();
    // With no sprites the promise comes back already resolved, so a caller waiting on it is not
    // held up, and the picture is left as it was.
    EXPECT_TRUE(anim.PlayAnim(0.1f).IsResolved());
    EXPECT_EQ(anim.image->sprite, "fx/c");

    auto coinNode = Element("coin");
    // Kept off until images is assigned, since the flipbook begins when its node is switched on.
    coinNode->SetActive(false);
    auto& coin = coinNode->Add<Coinitem>();
    coin.images = engine::Handle<engine::Image>(&coinNode->Add<engine::Image>());
    coinNode->SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(coin.images->sprite, "") << "an empty flipbook shows nothing and does not fault";
    coinNode->SetActive(false);
    coin.sprites = {"fx/a", "fx/b"};
    coinNode->SetActive(true);
    EXPECT_EQ(coin.images->sprite, "fx/a");
    // The first sprite is shown on activation itself, with no frame run, and index already points
    // at the one to show next.
    EXPECT_EQ(coin.index, 1);
}

TEST_F(PlayersAndShowsTest, TipMessagesShowForThreeSecondsAndTheBarScales) {
    auto root = Element("effects");
    auto tipNode = Element("tip", root);
    auto& tip = tipNode->Add<TxtTip>();
    tip.shappe = Element("bubble", tipNode);
    tip.text = engine::Handle<engine::Text>(&tip.shappe->Add<engine::Text>());
    auto fx = Element("fx", root);
    auto& manager = root->Add<UIEffectMgr>();
    manager.fx_IconEnt_lizi = fx;
    manager._TxtTip = engine::Handle<TxtTip>(&tip);
    // The first frame lets the components start: the manager hides its effect node in it, and the
    // message sent next finds its receiver.
    world.RunFrame();
    EXPECT_FALSE(fx->ActiveSelf());
    Qv::RDCenter::SimpleEventManager::instance().DispatchMsg(Qv::RDCenter::MessageType::GAME_SHOWTIP,
                                                             std::string("Not enough coins"));
    EXPECT_EQ(tip.text->text, "Not enough coins");
    // 2.9 s is 174 frames and 0.2 s is 12 more, so the two checks bracket the three seconds at 2.9
    // s and 3.1 s.
    RunSeconds(2.9f);
    EXPECT_TRUE(tip.shappe->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(tip.shappe->ActiveSelf());
    manager.PlayIconEntEff({3, 4, 0});
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(fx->Position(), glm::vec3(3, 4, 0));

    auto bar = Element("bar");
    bar->Find<engine::UiRect>()->sizeDelta = {200, 30};
    auto& line = bar->Add<ImageFlashLine>();
    world.RunFrame();
    // The amount scales the width the bar had beforehand: 0.25 of 200 is 50. The height stays 30.
    line.Flash(0.25f);
    EXPECT_EQ(bar->Find<engine::UiRect>()->sizeDelta, glm::vec2(50, 30));
}

TEST_F(PlayersAndShowsTest, SpringFadeStepsInSinglePrecisionAndCollectsEachGraphicOnce) {
    auto root = Element("root");
    root->SetActive(false);
    auto& kept = Element("kept", root)->Add<engine::Image>();
    kept.colour = {1, 0, 0, 1};
    auto& faded = Element("faded", root)->Add<engine::Image>();
    faded.colour = {0, 1, 0, 1};
    auto& show = root->Add<SpringFadeUIRoot>();
    show.scaleStateS = {glm::vec3(0.5f), glm::vec3(1)};
    // An ignored node keeps its colour through the whole fade and is not collected into images,
    // which is why one entry is expected at the end of this test.
    show.ignorColTransfS = {kept.NodeHandle()};
    root->SetActive(true);
    EXPECT_FALSE(show.isDone);
    // The fade makes its graphics see-through as part of activation, before any frame has run.
    EXPECT_EQ(faded.colour.a, 0);
    world.RunFrame();  // the end of the first frame
    // Only changes of alpha are recorded, so the list counts fade steps and not frames. It starts
    // after the first frame, which leaves the 0 set on activation out of it.
    std::vector<float> alphas{faded.colour.a};
    for (int frame = 0; frame < 20 && !show.isDone; ++frame) {
        world.RunFrame();
        if (faded.colour.a != alphas.back()) alphas.push_back(faded.colour.a);
    }
    ASSERT_EQ(alphas.size(), 6u);
    EXPECT_FLOAT_EQ(alphas[0], 0.2f);
    EXPECT_LT(alphas[4], 1.0f) << "five steps of 0.2 in floats fall just short";
    // As the fifth value is still below 1, a sixth step follows, and the alpha is left at 1.2
    // instead of being clamped to 1.
    EXPECT_FLOAT_EQ(alphas[5], 1.2f);
    EXPECT_EQ(root->LocalScale(), glm::vec3(1));
    EXPECT_EQ(kept.colour, engine::Colour(1, 0, 0, 1));
    // Switching off and on repeatedly within one frame restarts the show each time; a graphic that
    // is already collected must not be added again.
    for (int i = 0; i < 5; ++i) {
        root->SetActive(false);
        root->SetActive(true);
    }
    world.RunFrame();
    EXPECT_EQ(show.images.size(), 1u);
}

TEST_F(PlayersAndShowsTest, SpringFadeGivesBackTheColourOfWhatIsSwitchedOffAsItStarts) {
    auto root = Element("root");
    root->SetActive(false);
    auto& count = Element("count", root)->Add<engine::Image>();
    // An alpha of 0.8 tells a restored colour apart from one that was merely set to fully opaque.
    count.colour = {1, 1, 1, 0.8f};
    auto& show = root->Add<SpringFadeUIRoot>();
    show.scaleStateS = {glm::vec3(0.5f), glm::vec3(1)};
    root->SetActive(true);
    // The panel hides its count as it opens and shows it once the fade is done.
    count.GetNode().SetActive(false);
    // The limit of 20 frames keeps a fade that never finishes from hanging the test; the assertion
    // after it then reports the failure.
    for (int frame = 0; frame < 20 && !show.isDone; ++frame) world.RunFrame();
    ASSERT_TRUE(show.isDone);
    count.GetNode().SetActive(true);
    EXPECT_FLOAT_EQ(count.colour.a, 0.8f);
}

TEST_F(PlayersAndShowsTest, MaskSliderReadsBackWhatItWasGivenWhateverItsOffset) {
    auto bar = Element("bar");
    auto fill = Element("fill", bar);
    fill->Find<engine::UiRect>()->sizeDelta = {200, 20};
    auto& slider = bar->Add<UIMaskSlider>();
    slider.front = engine::Handle<engine::UiRect>(fill->Find<engine::UiRect>());
    // A fill that starts a whole width to the left, out of its clip, and slides in.
    slider.iconOffset = {-200, 0};
    // The position is the offset plus the filled share of the width: -200 + 0.25 * 200 = -150.
    // Reading back has to take the offset off again, (-150 + 200) / 200 = 0.25.
    slider.fillAmount(0.25f);
    EXPECT_FLOAT_EQ(fill->Find<engine::UiRect>()->anchoredPosition.x, -150);
    EXPECT_FLOAT_EQ(slider.fillAmount(), 0.25f) << "a bar filling on from here starts where it stands";
}

TEST_F(PlayersAndShowsTest, MoverSlidesRightThenLeftAndResetsWhenDisabled) {
    auto node = Element("actor");
    node->Find<engine::UiRect>()->anchoredPosition = {0, 10};
    auto& actor = node->Add<UIMoveLeftActor>();
    actor.rightP = {100, 10, 0};
    actor.leftP = {-100, 10, 0};
    actor.Move();
    RunSeconds(1);
    EXPECT_TRUE(actor.actDone);
    EXPECT_EQ(node->Find<engine::UiRect>()->anchoredPosition, glm::vec2(-100, 10));
    // Changed after the move is done, to show two things: a further Move does nothing while
    // actDone is set, and disabling the node throws this 50 away and brings back 100.
    actor.rightP = {50, 10, 0};
    actor.Move();
    world.RunFrame();
    EXPECT_EQ(node->Find<engine::UiRect>()->anchoredPosition, glm::vec2(-100, 10)) << "done moves stay done";
    node->SetActive(false);
    EXPECT_EQ(node->Find<engine::UiRect>()->anchoredPosition, glm::vec2(0, 10));
    EXPECT_FALSE(actor.actDone);
    EXPECT_EQ(actor.rightP, glm::vec3(100, 10, 0));
}

TEST_F(PlayersAndShowsTest, FillFollowerMovesAlongItsAxisOnlyOnChange) {
    auto fill = Element("fill");
    fill->Find<engine::UiRect>()->anchoredPosition = {7, 3};
    auto& image = fill->Add<engine::Image>();
    image.fillAmount = 0;
    auto& follower = Element("follower")->Add<MovePosFillProcess>();
    follower.fillTransf = engine::Handle<engine::UiRect>(fill->Find<engine::UiRect>());
    // The -2 is not a multiplier: a fill of 0.25 with maxPosPoint 100 gives a distance of 25, and
    // y becomes -25. That value replaces the old y of 3 rather than adding to it, and x keeps its
    // 7.
    follower.moveDir = -2;
    follower.maxPosPoint = 100;
    follower.FlashFill();
    EXPECT_EQ(fill->Find<engine::UiRect>()->anchoredPosition, glm::vec2(7, 3)) << "fill 0 is no change";
    image.fillAmount = 0.25f;
    follower.FlashFill();
    EXPECT_EQ(fill->Find<engine::UiRect>()->anchoredPosition, glm::vec2(7, -25));
}

TEST_F(PlayersAndShowsTest, SpinnerTurnsItsAngleEveryFrame) {
    auto node = engine::Node::Create("spinner");
    node->Add<KivLocalRotate>();
    // 90 degrees over 18 frames is 5 degrees a frame, turning about the y axis.
    world.RunFrames(18);
    EXPECT_NEAR(glm::degrees(glm::angle(node->LocalRotation())), 90, 0.01f);
    EXPECT_NEAR(glm::axis(node->LocalRotation()).y, 1, 1e-4f);
}

TEST_F(PlayersAndShowsTest, PressFeedbackPlaysInOrderAndButtonsRaiseTheirEvents) {
    auto node = Element("button");
    auto& tween = node->Add<TweenScale1>();
    auto& effect = node->Add<ClickScaleEffect>();
    effect.tweenScale1 = engine::Handle<TweenScale1>(&tween);
    // Press and release come in the same frame, so the restore has to queue behind the shrink. The
    // loop keeps the smallest scale seen, as the final scale alone would not show that the shrink
    // took place.
    effect.OnClickDown();
    effect.OnClickUp();
    float smallest = 1;
    for (int frame = 0; frame < 12; ++frame) {
        world.RunFrame();
        smallest = std::min(smallest, node->LocalScale().x);
    }
    EXPECT_FLOAT_EQ(smallest, 0.9f) << "the shrink plays whole before the restore";
    EXPECT_EQ(node->LocalScale(), glm::vec3(1));

    auto& twinkle = node->Add<ImageTwinkle>();
    twinkle.image = engine::Handle<engine::Image>(&node->Add<engine::Image>());
    twinkle.pressTex = "btn/down";
    twinkle.defaultTex = "btn/up";
    twinkle.OnPress();
    RunSeconds(0.05f);
    // The second press comes 3 frames after the first and does not extend the wait: 4 frames
    // later, about 0.117 s after the first press, the default picture is back.
    twinkle.OnPress();
    RunSeconds(0.06f);
    EXPECT_EQ(twinkle.image->sprite, "btn/up") << "the first timer restores the picture";
    auto& raw = Element("raw")->Add<RawImgTwinkle>();
    auto& picture = raw.GetNode().Add<engine::RawImage>();
    raw.pressTex = 7;
    raw.defaultTex = 3;
    raw.OnPress();
    EXPECT_EQ(picture.texture, 7u) << "the raw image is found on the object";
    RunSeconds(0.15f);
    EXPECT_EQ(picture.texture, 3u);
    raw.OnPress();
    raw.OnLease();
    EXPECT_EQ(picture.texture, 3u) << "a release puts the picture back at once";

    auto& button = Element("cust")->Add<CustBtn>();
    // OnClick does not look at interactable: called directly, it still raises the event once.
    button.interactable = false;
    int clicks = 0;
    button.m_OnClick.Add([&clicks] { ++clicks; });
    button.OnClick({});
    EXPECT_EQ(clicks, 1);

    auto& toggle = Element("toggle")->Add<DEnableObjsBtn>();
    auto both = Element("both");
    auto shown = Element("shown");
    shown->SetActive(false);
    // One object is in both lists and ends up off, so the disabling has to be applied after the
    // enabling.
    toggle.enableObjS = {shown, both};
    toggle.disableObjS = {both};
    toggle.OnClik();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(both->ActiveSelf());
}

}  // namespace
