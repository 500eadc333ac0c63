/*
 * Checks a scroll view with adjustable drag speed, a clipping mask that reports when it moves, and
 * a widget that plays an animation clip with callbacks. The scroll tests feed pointer events
 * straight into the handlers and compare the content's position before and after. The mask test
 * counts reports over frames. The playback tests log callbacks with their frame number and compare
 * the differences, so they do not depend on the frame in which a play begins.
 */
#include "WidgetFixture.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMasks.h"
#include "ui/widgets/MRectMask2D.h"
#include "ui/widgets/ScrollRectMoveFaster.h"
#include "ui/widgets/TrellisGraphicPlay.h"

namespace {

class ScrollMaskAndSkeletonTest : public WidgetTest {
protected:
    /// A 400 x 400 viewport in the middle of the screen over a 400 x 2000 column of content.
    ScrollRectMoveFaster& List() {
        auto view = Element("view");
        view->Find<engine::UiRect>()->sizeDelta = {400, 400};
        auto content = Element("content", view);
        auto* rect = content->Find<engine::UiRect>();
        // Anchor and pivot both sit at the top edge, so anchoredPosition.y grows as the content
        // moves up. With 2000 of content in a 400 view there are 1600 units to scroll, far more
        // than the drags here use.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {400, 2000};
        auto& scroll = view->Add<ScrollRectMoveFaster>();
        scroll.content = engine::Handle<engine::UiRect>(rect);
        // Without inertia the content stops where the drag leaves it, so the distance can be
        // compared exactly.
        scroll.inertia = false;
        world.RunFrames(1);
        return scroll;
    }
    /// Drags from the middle of the screen `pixels` upwards.
    void DragUp(ScrollRectMoveFaster& scroll, float pixels) {
        engine::PointerEvent event;
        event.position = event.pressPosition = {375, 667};
        scroll.OnDragBegin(event);
        // Pointer y counts downwards, so a drag up lowers it, while the content's y rises by the
        // same amount times the factor.
        event.position.y -= pixels;
        scroll.OnDrag(event);
        scroll.OnDragEnd(event);
    }
};

TEST_F(ScrollMaskAndSkeletonTest, TheFactorScalesDragsButNotTheWheel) {
    for (const float factor : {1.0f, 2.0f}) {
        SCOPED_TRACE(factor);
        ScrollRectMoveFaster& scroll = List();
        scroll.setScrollFactor(factor);
        const float start = scroll.content->anchoredPosition.y;
        DragUp(scroll, 100);
        EXPECT_NEAR(scroll.content->anchoredPosition.y - start, 100 * factor, 0.01f);

        const float before = scroll.content->anchoredPosition.y;
        engine::PointerEvent wheel;
        wheel.scrollDelta = {0, -1};
        scroll.OnScroll(wheel);
        EXPECT_NEAR(scroll.content->anchoredPosition.y - before, scroll.scrollSensitivity, 0.01f);
    }
}

TEST_F(ScrollMaskAndSkeletonTest, TheMaskClipsWhatIsBelowItAndReportsOnlyMoves) {
    auto maskNode = Element("mask");
    maskNode->Find<engine::UiRect>()->sizeDelta = {200, 100};
    auto& mask = maskNode->Add<MRectMask2D>();
    auto* clip = maskNode->Find<engine::ClipMask>();
    ASSERT_NE(clip, nullptr);
    world.RunFrames(1);
    int told = 0;
    // Attached after a first frame has already run, yet one report is still expected from the
    // frames that follow.
    mask.mRectRefshAction = [&](const MRectMask2D::Corners&) { ++told; };
    world.RunFrames(3);
    EXPECT_EQ(told, 1) << "once for the first pass, and not again while it stands still";
    // The list of masks includes the mask itself, so it holds one entry here and two once the mask
    // sits under another clip.
    EXPECT_EQ(mask.m_RectMaskList.size(), 1u);
    EXPECT_NEAR(mask.clipRect().z - mask.clipRect().x, 200, 0.01f);
    maskNode->SetLocalPosition(maskNode->LocalPosition() + glm::vec3(30, 0, 0));
    maskNode->Find<engine::UiRect>()->anchoredPosition.x += 30;
    world.RunFrames(2);
    // The shift is written to both positions but counts as a single move, so just one more report
    // comes.
    EXPECT_EQ(told, 2);

    // Moved under another clip, it narrows its rectangle to where the two overlap.
    auto outer = Element("outer");
    outer->Find<engine::UiRect>()->sizeDelta = {100, 100};
    outer->Add<engine::ClipMask>();
    maskNode->SetParent(outer);
    world.RunFrames(1);
    EXPECT_EQ(mask.m_RectMaskList.size(), 2u);
    EXPECT_LT(mask.clipRect().z - mask.clipRect().x, 100.01f);

    mask.SetEnabled(false);
    EXPECT_FALSE(clip->Enabled()) << "a disabled mask clips nothing";
    mask.SetEnabled(true);
    EXPECT_TRUE(clip->Enabled());
}

class SkeletonPlay : public ScrollMaskAndSkeletonTest {
protected:
    void SetUp() override {
        ScrollMaskAndSkeletonTest::SetUp();
        // The clip library is shared by the whole program, so it is emptied first to keep clips
        // from other tests out.
        engine::ClipLibrary::Clear();
        engine::ClipLibrary::Add(
            engine::Clip::ParseText(R"({"length": 2, "events": [{"time": 1, "name": "hit"}]})", "wave"));
        widget = Element("tool");
        auto bones = Element("bones", widget);
        picture = &bones->Add<engine::Image>();
        graphic = &bones->Add<engine::ClipPlayer>();
        play = &widget->Add<TrellisGraphicPlay>();
        play->actN = "wave";
        play->onPlayStart = [this] { calls.push_back("start@" + Now()); };
        play->onPlayRatioEnd = [this] { calls.push_back("ratio@" + Now()); };
        play->onPlayDone = [this] { calls.push_back("done@" + Now()); };
        play->onEvent = [this](const std::string& clip, const engine::ClipEvent& event) {
            calls.push_back(clip + ":" + event.name);
        };
        world.RunFrames(1);
    }
    std::string Now() { return std::to_string(world.GetClock().Frame()); }

    // Declared in the derived fixture, so it is built after the world it is given and destroyed
    // before it.
    engine::AnimationSystem animation{world};
    engine::Handle<engine::Node> widget;
    // These point at components that belong to the nodes, so they hold only as long as the widget
    // and its child exist.
    engine::Image* picture = nullptr;
    engine::ClipPlayer* graphic = nullptr;
    TrellisGraphicPlay* play = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SkeletonPlay, AFractionPlayCallsAtItsPointAndEndsInTheAskedState) {
    play->Play(false, 0.25f);
    EXPECT_TRUE(calls.empty()) << "the start waits for the end of the frame";
    world.RunFrames(130);
    ASSERT_EQ(calls.size(), 4u);
    // Reads the number after the '@'. It must not be used on an event entry such as wave:hit,
    // which has no '@' and would make stoi throw.
    const auto frameOf = [&](std::size_t i) { return std::stoi(calls[i].substr(calls[i].find('@') + 1)); };
    EXPECT_EQ(calls[0].substr(0, 6), "start@");
    EXPECT_EQ(frameOf(1) - frameOf(0), 30) << "a quarter of 2 s";
    EXPECT_EQ(calls[2], "wave:hit");
    // The whole clip lasts 2 s, 120 frames at 60 a second; its event at 1 s falls between the
    // fraction call and the end.
    EXPECT_EQ(frameOf(3) - frameOf(0), 120);
    EXPECT_FALSE(picture->Enabled()) << "hidden at the end, as asked";

    // Its own speed shortens the play; it plays as it stands and ends as asked.
    calls.clear();
    graphic->speed = 2;
    // No fraction is given, so no ratio call is logged. At speed 2 the 2 s clip takes 1 s, the 60
    // frames expected below.
    play->Play(true);
    EXPECT_FALSE(picture->Enabled()) << "not shown first";
    world.RunFrames(70);
    // Hidden, the animation does not run, so its event does not come; the play still lasts its length.
    ASSERT_EQ(calls.size(), 2u) << testing::PrintToString(calls);
    EXPECT_EQ(frameOf(1) - frameOf(0), 60);
    EXPECT_TRUE(picture->Enabled());

    // A stopped animation plays nothing at all.
    calls.clear();
    graphic->speed = 0;
    play->Play(glm::vec3(1, 2, 3));
    world.RunFrames(10);
    // Not even the start is called, so a caller waiting for the end of such a play hears nothing.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
