/*
 * Runs the castle's page list, its scroll mover and its build and replay views on small node trees
 * made by hand. The fixture assembles page templates, a menu that builds pages from them, and a
 * scroll view with room to move. Tests then call the menu or view directly and read back child
 * nodes, sizes, scale and scroll position. Where movement is involved they advance the world frame
 * by frame, since a scroll takes effect over several frames.
 */
#include <gtest/gtest.h>

#include "../../ui/widgets/WidgetFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/ScrollView.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViews.h"
#include "support/BakedContentFolder.h"
#include "ui/widgets/TrellisGraphicPlay.h"

namespace {

class CastleViewsTest : public WidgetTest {
protected:
    /// A page template with the behaviour `Page`, its progress texts and a bar 200 wide.
    template <class Page>
    engine::Handle<engine::Node> PageTemplate(const std::string& name) {
        // The page hangs under the shared templates node, so that node has to exist before this is
        // called; List() creates it first.
        auto page = Element(name, templates);
        auto& view = page->Add<Page>();
        view.textProcessCur = engine::Handle<engine::Text>(&Element("cur", page)->Add<engine::Text>());
        view.textProcessAll = engine::Handle<engine::Text>(&Element("all", page)->Add<engine::Text>());
        auto bar = Element("bar", page);
        // This width is what a full bar measures: the page keeps it as initImgProcessWidth and
        // sizes the bar as a share of it.
        bar->Find<engine::UiRect>()->sizeDelta = {200, 20};
        view.rectImgProcess = engine::Handle<engine::UiRect>(bar->Find<engine::UiRect>());
        view.viewImg = engine::Handle<engine::Image>(&Element("picture", page)->Add<engine::Image>());
        view.processRoot = Element("progress", page);
        view.btnView = Element("viewBtn", page);
        // Both templates carry the first scene's key, so a later page shows its own name only if
        // the list rewrites the key.
        Element("name", page)->Add<engine::Text>().key = "Castle_Scene_1";
        page->SetActive(false);
        return page;
    }
    /// A view 100 wide over content 400 wide that scrolls sideways.
    engine::ScrollView& SidewaysScroll(const std::string& name) {
        auto view = Element(name);
        // Content of 400 in a view of 100 leaves 300 to scroll, so a normalized position of 0.5
        // would be an offset of 150.
        view->Find<engine::UiRect>()->sizeDelta = {100, 100};
        auto content = Element("content", view);
        content->Find<engine::UiRect>()->sizeDelta = {400, 400};
        auto& scroll = view->Add<engine::ScrollView>();
        scroll.content = engine::Handle<engine::UiRect>(content->Find<engine::UiRect>());
        scroll.horizontal = true;
        return scroll;
    }
    CastleViewMenuControl& List() {
        templates = Element("templates");
        auto pageNode = Element("viewPage");
        auto& list = pageNode->Add<CastleViewMenuControl>();
        list.caslteSceneContent = Element("content", pageNode);
        list.castleSceneStart = PageTemplate<CastleViewPageStart>("start");
        list.castleSceneMid = PageTemplate<CastleViewPageMid>("mid");
        list.castleSceneUnlock = Element("lock", templates);
        auto& lock = list.castleSceneUnlock->Add<CastleViewPageLock>();
        lock.viewImg = engine::Handle<engine::Image>(&Element("picture", list.castleSceneUnlock)->Add<engine::Image>());
        list.castleSceneUnlock->SetActive(false);
        // Four scenes of 10 steps each are just enough for the largest case: three open scenes use
        // indices 0 to 2 and the locked page uses index 3.
        for (int i = 0; i < 4; ++i) list.spritesCastleScene.push_back({"scene" + std::to_string(i), 10});
        return list;
    }
    engine::Handle<engine::Node> templates;
};

TEST_F(CastleViewsTest, TheListHoldsTheFinishedScenesTheCurrentOneAndTheNextLocked) {
    struct Case {
        int scenes;
        std::vector<bool> done;
    } cases[] = {{1, {false}}, {3, {true, true, false}}};
    for (const Case& c : cases) {
        // Each case gets a new menu and new templates, so pages built for the previous case don't
        // add to the child count.
        CastleViewMenuControl& list = List();
        list.BuildList(c.scenes);
        engine::Node& content = *list.caslteSceneContent;
        ASSERT_EQ(content.ChildCount(), c.done.size() + 1);
        for (std::size_t i = 0; i < c.done.size(); ++i) {
            SCOPED_TRACE(i);
            // The first page on the first template, later ones on the other.
            auto* page = content.Child(i).Find<CastleViewPageStart>();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(content.Child(i).Find<CastleViewPageMid>() != nullptr, i > 0);
            EXPECT_EQ(page->isDone, c.done[i]);
            EXPECT_EQ(page->btnView->ActiveSelf(), c.done[i]);
            EXPECT_EQ(page->processRoot->ActiveSelf(), !c.done[i]);
            EXPECT_EQ(page->viewImg->sprite, "scene" + std::to_string(i));
            // Each page is named after its own castle scene.
            EXPECT_EQ(content.Child(i).FindChild("name")->Find<engine::Text>()->key,
                      "Castle_Scene_" + std::to_string(i + 1));
        }
        auto* lock = content.Child(c.done.size()).Find<CastleViewPageLock>();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->viewImg->sprite, "scene" + std::to_string(c.scenes));
        // Each page takes 1280 of height and the locked one counts as well: one scene gives 2560,
        // three give 5120.
        EXPECT_EQ(list.caslteSceneContent->Find<engine::UiRect>()->sizeDelta.y, 1280.0f * (c.scenes + 1));
    }
}

TEST_F(CastleViewsTest, TheCurrentPagesBarIsItsShareOfTheFullWidth) {
    struct Case {
        int done, count;
        float share;
    } cases[] = {{5, 10, 0.5f}, {12, 10, 1}, {0, 10, 0}, {3, 0, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CastleViewPageStart::Share(c.done, c.count), c.share);

    CastleViewMenuControl& list = List();
    list.BuildList(1);
    auto* page = list.caslteSceneContent->Child(0).Find<CastleViewPageStart>();
    EXPECT_FLOAT_EQ(page->initImgProcessWidth, 200);
    EXPECT_EQ(page->textProcessAll->text, "10");
    EXPECT_EQ(page->textProcessCur->text, "0");
    // No step is done yet, so the share is 0 of 10 and the width 200 * 0 = 0, while
    // initImgProcessWidth still holds the full 200.
    EXPECT_FLOAT_EQ(page->rectImgProcess->sizeDelta.x, 0);
}

TEST_F(CastleViewsTest, TheScrollMoverTakesTwentyFramesAndDropsAScrollAskedForMeanwhile) {
    auto& scroll = SidewaysScroll("scroll");
    auto& mover = scroll.GetNode().Add<ActionScrollView>();
    world.RunFrame(false);
    scroll.SetNormalizedPosition({0, 0});

    mover.TweenToPos({1, 1});
    // Started while the first scroll is still under way. If it were carried out, the view would be
    // pulled back toward 0, 0 and not end at 1, 1.
    mover.StartRoutine(mover.TweenToPosCor({0, 0}));
    int frames = 0;
    // The limit of 100 frames ends the loop even if done is never set, so a stuck scroll fails the
    // count below and doesn't hang the run.
    while (!mover.done && frames < 100) {
        world.RunFrame(false);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    // The lock has to be released at the end, or later scrolls would be dropped like the second
    // one here.
    EXPECT_FALSE(mover.lockTween);
    EXPECT_NEAR(scroll.NormalizedPosition().x, 1, 1e-4) << "the second scroll was dropped";
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 1e-4);
}

TEST_F(CastleViewsTest, BuildingPastTheConfiguredViewsMovesNothing) {
    auto view = Element("build");
    auto content = Element("content", view);
    auto& scroll = view->Add<engine::ScrollView>();
    scroll.content = engine::Handle<engine::UiRect>(content->Find<engine::UiRect>());
    view->Add<ActionScrollView>().scrollView = engine::Handle<engine::ScrollView>(&scroll);
    auto& info = content->Add<InfoCastleBuildView>();
    auto& build = view->Add<CastleBuildViewControlor>();
    // Without a progress record the next view is the first; a castle of no views has nothing to build.
    EXPECT_FALSE(build.BuildAView());
    info.viewPosS = {{0.5f, 0.5f}};
    info.scaleStateS = {1.5f};
    info.defaultScale = 2;
    EXPECT_TRUE(build.BuildAView());
    // The view's scale multiplies the default scale: 2 * 1.5 = 3.
    EXPECT_FLOAT_EQ(content->LocalScale().x, 3);
}

TEST_F(CastleViewsTest, TheReplayScrollsToEachViewInTurnAndRevealsItOnceTheScrollHasEnded) {
    engine::testing::UseBakedContent baked;
    auto& scroll = SidewaysScroll("replay");
    const engine::Handle<engine::Node> view(&scroll.GetNode());
    const engine::Handle<engine::Node> content(&view->Child(0));
    view->Add<ActionScrollView>().scrollView = engine::Handle<engine::ScrollView>(&scroll);
    auto& info = content->Add<InfoCastleBuildView>();
    // Neighbouring views differ in position, so a reveal played at the wrong stop shows up in the
    // recorded scroll position.
    info.viewPosS = {{0, 0}, {1, 0}, {1, 1}};
    info.scaleStateS = {1, 1.5f, 2};
    // Each reveal notes where the scroll stood as it began, at the end of the frame it was played in, when the scroll
    // to the next view has taken its first step of a twentieth.
    std::vector<std::pair<int, glm::vec2>> revealed;
    for (int i = 0; i < 3; ++i) {
        auto building = Element("building" + std::to_string(i), content);
        building->Add<engine::ClipPlayer>().clips = {"castle/build_reveal"};
        auto& reveal = building->Add<TrellisGraphicPlay>();
        reveal.actN = "castle/build_reveal";
        // The index is captured by value because the loop variable is gone when the reveal plays;
        // the list and the scroll view are captured by reference and have to outlive the playback.
        reveal.onPlayStart = [&revealed, &scroll, i] { revealed.emplace_back(i, scroll.NormalizedPosition()); };
        info.trellisGraphicPlays.push_back(engine::Handle<TrellisGraphicPlay>(&reveal));
    }
    auto& replay = view->Add<CastleBuildViewBack>();
    world.RunFrame(false);
    // Starts away from the first view at 0, 0, so that even the first reveal has a real scroll to
    // wait for.
    scroll.SetNormalizedPosition({0, 1});
    replay.PlayViewLoop(0);
    world.RunSeconds(3);
    // Stops the test here if a reveal is missing or repeated, because the loop below indexes three
    // entries.
    ASSERT_EQ(revealed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(revealed[std::size_t(i)].first, i);
        // After the first reveal the scroll is already leaving 0, 0 for 1, 0, so x may read 0.05;
        // the extra 1e-4 allows for rounding.
        constexpr float kOneStep = 0.05f + 1e-4f;
        EXPECT_NEAR(revealed[std::size_t(i)].second.x, info.viewPosS[std::size_t(i)].x, kOneStep);
        EXPECT_NEAR(revealed[std::size_t(i)].second.y, info.viewPosS[std::size_t(i)].y, kOneStep);
    }
    EXPECT_FLOAT_EQ(content->LocalScale().x, 2) << "zoomed for the last view";
}

}  // namespace
