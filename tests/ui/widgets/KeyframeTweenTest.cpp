/*
 * Plays the keyframe tweens for position, scale, colour and rotation on simulated frames and
 * compares the values they write with the keys. Position and colour advance in steps of 0.02 s,
 * rotation by the frame time. The tests also pin down how the tweens differ when Play comes during
 * a run, what disabling puts back, and how the looping helpers start the next run.
 */
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "WidgetFixture.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/TweenPos.h"
#include "ui/widgets/TweenPosLoops.h"
#include "ui/widgets/TweenRotation.h"
#include "ui/widgets/TweenScale.h"

namespace {

class KeyframeTweens : public WidgetTest {
protected:
    /// Runs frames until `done` or a time-out, recording every new value `read` gives.
    template <class Read, class Done>
    std::vector<decltype(std::declval<Read>()())> Record(Read read, Done done, int maxFrames = 600) {
        // The value before the first frame is the first entry. Frames that change nothing add no
        // entry, so the list counts steps and not frames, and a time-out shows up as a wrong
        // length.
        std::vector<decltype(read())> values{read()};
        for (int i = 0; i < maxFrames && !done(); ++i) {
            world.RunFrame(false);
            if (read() != values.back()) values.push_back(read());
        }
        return values;
    }
};

TEST_F(KeyframeTweens, PositionStepsInSinglePrecisionAndEndsOnTheLastKey) {
    auto node = Element("mover");
    auto& tween = node->Add<TweenPos>();
    tween.stateS = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}};
    // One time for two segments: the second has none, so the tween goes from B to C in a single
    // step. The first takes 0.1 / 0.02 = 5 steps of 20.
    tween.stateTimeS = {0.1f};
    int done = 0;
    tween.onDone = [&done] { ++done; };
    auto& rect = *node->Find<engine::UiRect>();
    tween.Play();
    const auto xs = Record([&] { return rect.anchoredPosition; }, [&] { return !tween.tweening; });
    // 0, 20, 40, 60, 80, just below 100, then the snap to B and the single step to C.
    ASSERT_EQ(xs.size(), 8u);
    EXPECT_EQ(xs[6], glm::vec2(100, 0));
    EXPECT_FLOAT_EQ(xs[1].x, 20);
    EXPECT_LT(xs[5].x, 100);
    EXPECT_EQ(xs.back(), glm::vec2(100, 50));
    EXPECT_EQ(tween.curState, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(KeyframeTweens, PositionIgnoresPlayWhileRunningAndRestoresTheFirstPlaysPosition) {
    auto node = Element("mover");
    auto& rect = *node->Find<engine::UiRect>();
    rect.anchoredPosition = {5, 5};
    auto& tween = node->Add<TweenPos>();
    tween.stateS = {{0, 0, 0}, {100, 0, 0}};
    tween.stateTimeS = {0.1f};
    tween.Play();
    world.RunFrames(3);
    const float reached = rect.anchoredPosition.x;
    // A call during a run is ignored, so the key index and the position must stay as they were.
    tween.Play();
    EXPECT_EQ(tween.curState, 0);
    EXPECT_EQ(rect.anchoredPosition.x, reached) << "no restart";
    world.RunSeconds(1);
    // The first run is over by now, so the next Play does start. Moving the rect first makes the
    // two possible restore points, (5, 5) and (70, 70), differ.
    rect.anchoredPosition = {70, 70};
    tween.Play();
    tween.SetEnabled(false);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(5, 5)) << "the position before the first play, not the latest";
}

TEST_F(KeyframeTweens, PositionDisabledMidRunWithoutResetPlaysAgain) {
    auto node = Element("mover");
    auto& tween = node->Add<TweenPos>();
    tween.resetInDisable = false;
    tween.stateS = {{0, 0, 0}, {100, 0, 0}};
    tween.stateTimeS = {0.5f};
    tween.Play();
    world.RunFrames(5);
    // Disabling has to clear the running flag as well. Play does nothing while that flag is set,
    // so a tween stopped half way could otherwise never be played again.
    tween.SetEnabled(false);
    EXPECT_FALSE(tween.tweening);
    tween.SetEnabled(true);
    tween.Play();
    world.RunSeconds(1);
    EXPECT_EQ(node->Find<engine::UiRect>()->anchoredPosition, glm::vec2(100, 0));

    // A tween disabled before its first play has captured nothing and moves nothing.
    auto other = Element("idle");
    other->Find<engine::UiRect>()->anchoredPosition = {30, 40};
    other->Add<TweenPos>().SetEnabled(false);
    EXPECT_EQ(other->Find<engine::UiRect>()->anchoredPosition, glm::vec2(30, 40));
}

TEST_F(KeyframeTweens, ScaleRestartsFromItsFirstScaleAndScale1StartsEachRunAtTheFirstKey) {
    auto node = Element("pulse");
    node->SetLocalScale(2);
    auto& tween = node->Add<TweenScale>();
    tween.scaleStateS = {1, 1.2f, 1};
    tween.scaleStateTimeS = {0.1f, 0.1f};
    tween.Play();
    world.RunFrames(4);
    // Unlike the position tween, this one starts over when played during a run. The base stays the
    // scale of 2 from before the first run and not the one reached after four frames.
    tween.Play();
    EXPECT_EQ(node->LocalScale(), glm::vec3(2)) << "the new run starts from the first scale times the first factor";
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        world.RunFrame(false);
        // The peak is looked for on each frame because the scale passes through it. It is 2 x 1.2
        // = 2.4, so the middle key is hit exactly.
        highest = std::max(highest, node->LocalScale().x);
    }
    EXPECT_FLOAT_EQ(highest, 2.4f);
    EXPECT_EQ(node->LocalScale(), glm::vec3(2));

    auto& absolute = node->Add<TweenScale1>();
    // These keys are whole scales and not factors, so the first one sets the node to 1 although it
    // stood at 2.
    absolute.scaleStateS = {glm::vec3(1), glm::vec3(0.5f)};
    absolute.scaleStateTimeS = {0.05f};
    absolute.Play();
    world.RunSeconds(0.5);
    EXPECT_EQ(absolute.curState, 1);
    absolute.Play();
    EXPECT_EQ(absolute.curState, 0);
    EXPECT_EQ(node->LocalScale(), glm::vec3(1)) << "a second run plays from the first key again";
}

TEST_F(KeyframeTweens, ColourDrawsAStepLandingOnOneAndEndsOnTheLastKey) {
    auto node = Element("flash");
    auto& image = node->Add<engine::Image>();
    auto& tween = node->Add<TweenImgCol>();
    tween.stateColS = {{1, 1, 1, 0}, {1, 1, 1, 1}};
    // 0.5 s in steps of 0.02 s is 25 steps of 0.04. Entry 24 is therefore 24 x 0.04 = 0.96, and
    // the next one is the last key.
    tween.stateTimeS = {0.5f};
    tween.Play();
    const auto alphas = Record([&] { return image.colour.a; }, [&] { return !tween.tweening; });
    ASSERT_EQ(alphas.size(), 26u) << "25 steps from 0 to 0.96, then the last key";
    EXPECT_FLOAT_EQ(alphas[24], 0.96f);
    EXPECT_EQ(alphas.back(), 1);

    auto bare = Element("bare");
    bare->Add<engine::Image>().colour = {0, 1, 0, 1};
    bare->Add<TweenImgCol>().Play();
    EXPECT_EQ(bare->Find<engine::Image>()->colour, engine::Colour(0, 1, 0, 1)) << "no keys, nothing to do";
}

TEST_F(KeyframeTweens, CloudWithAShortLoopPlaysOnceAFrame) {
    auto node = Element("cloud");
    auto& tween = node->Add<TweenPos>();
    auto& info = node->Add<TweenPosInfo>();
    // The second set has one key and no times, so a run of it has no length. Starting the next run
    // from the end of the last within one frame would then never return.
    info.statesList = {{{{0, 0, 0}, {10, 0, 0}}, {0.04f}}, {{{10, 0, 0}}, {}}};
    node->Add<TweenPosCloudImg>();
    world.RunSeconds(0.5);
    EXPECT_EQ(tween.stateS.size(), 1u) << "the second key set has taken over without spinning inside a frame";
}

TEST_F(KeyframeTweens, LooperPlaysItsTweenAgainFromTheStartUntilDisabled) {
    auto node = Element("looper");
    // The node is kept off while it is built, so the tween has its keys before the looper starts
    // it.
    node->SetActive(false);
    auto& tween = node->Add<TweenPos>();
    tween.stateS = {{0, 0, 0}, {10, 0, 0}};
    tween.stateTimeS = {0.04f};
    node->Add<TweenPosLooper>();
    node->SetActive(true);
    auto& rect = *node->Find<engine::UiRect>();
    int starts = 0;
    float last = rect.anchoredPosition.x;
    for (int frame = 0; frame < 60; ++frame) {
        world.RunFrame(false);
        // Within a run x only grows from 0 to 10, so a drop means that a new run has begun.
        if (rect.anchoredPosition.x < last) ++starts;
        last = rect.anchoredPosition.x;
    }
    EXPECT_GE(starts, 3) << "each run ends on the last key and the next begins at the first";
    node->SetActive(false);
    EXPECT_FALSE(tween.onDone) << "a disabled looper lets its tween end";
}

TEST_F(KeyframeTweens, RotationTurnsByFrameTimeAndStopsWithinAStepOfTheLastKey) {
    auto node = engine::Node::Create("turner");
    auto& tween = node->Add<TweenRotation>();
    tween.stateS = {{0, 0, 0}, {0, 90, 0}, {0, 90, 45}};
    // At 60 frames a second the segments are 30 and 15 frames long, and both turn 3 degrees a
    // frame.
    tween.stateTimeS = {0.5f, 0.25f};
    tween.Play();
    world.RunSeconds(0.25);
    EXPECT_TRUE(tween.tweening);
    // 15 frames into a 30-frame segment; each frame sets the angle before it advances, so it stands one step behind.
    EXPECT_NEAR(glm::degrees(glm::angle(node->Rotation())), 42, 0.01f);
    world.RunSeconds(1);
    EXPECT_FALSE(tween.tweening);
    EXPECT_EQ(tween.curState, 2);
    // The z turn is applied first and the y turn after it, which is how the key (0, 90, 45) is
    // read.
    const glm::quat last = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    // The bound is 45 x 2 / 15 = 6 degrees, because this tween is not snapped onto its last key.
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(last) * node->Rotation())), 45.0f * 2 / 15) << "one frame's step";
    node->SetActive(false);
    EXPECT_LT(glm::angle(node->Rotation()), 1e-4f) << "disabling puts back the angles of the first run";
}

}  // namespace
