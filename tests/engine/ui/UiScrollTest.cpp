#include <map>

#include "UiFixture.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiMasks.h"

namespace engine {
namespace {

constexpr float kContentHeight = 2000;
constexpr float kViewHeight = 400;
constexpr float kFarEnd = kContentHeight - kViewHeight;

/// A 400 x 400 viewport in the middle of the screen over a column of content 2000 high, with the game's time
/// stopped: scrolling must run on real time.
class UiScroll : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.GetClock().SetTimeScale(0);
        view = Solid("view", {360, 640}, {400, kViewHeight});
        view->Add<ClipMask>();
        content = Node::Create("content", view);
        auto& rect = content->Add<UiRect>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, kContentHeight};
        scroll = &view->Add<ScrollView>();
        scroll->content = Handle<UiRect>(&rect);
        Frame();
    }
    float Scrolled() const { return content->Find<UiRect>()->anchoredPosition.y; }
    /// Drags the finger up the screen by `step` pixels a frame.
    void Fling(float step, int frames) {
        glm::vec2 at{360, 700};
        ui.PointerDown(at);
        for (int frame = 0; frame < frames; ++frame) {
            at.y -= step;
            ui.PointerMove(at);
            Frame();
        }
        ui.PointerUp(at);
    }

    Handle<Node> view;
    Handle<Node> content;
    ScrollView* scroll = nullptr;
};

TEST_F(UiScroll, FlungContentCoastsSlowerAndSlowerThenStops) {
    Fling(30, 10);
    const float released = Scrolled();
    EXPECT_NEAR(released, 300 - 30, 1e-3f) << "the content follows the finger from where the drag began";
    float last = released;
    float lastStep = 1e9f;
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        const float step = Scrolled() - last;
        EXPECT_LE(step, lastStep + 1e-3f) << "frame " << frame;
        last = Scrolled();
        lastStep = step;
    }
    EXPECT_GT(Scrolled(), released + 300) << "it coasts";
    EXPECT_LE(Scrolled(), kFarEnd);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
}

TEST_F(UiScroll, OverscrollStretchesLessThanTheFingerAndSpringsBack) {
    // Pull down at the top: the content may follow only part of the way.
    ui.PointerDown({360, 500});
    ui.PointerMove({360, 520});
    ui.PointerMove({360, 700});
    Frame();
    EXPECT_LT(Scrolled(), -10) << "it stretches";
    EXPECT_GT(Scrolled(), -100) << "but much less than the finger moved";
    ui.PointerUp({360, 700});
    world.RunSeconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1) << "the top is 1";

    // A hard fling towards the far end overshoots and comes back to rest exactly at it.
    scroll->SetNormalizedPosition({0, 0.2f});
    EXPECT_NEAR(Scrolled(), kFarEnd * 0.8f, 1e-2f);
    Fling(60, 8);
    float furthest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Frame();
        furthest = std::max(furthest, Scrolled());
    }
    EXPECT_GT(furthest, kFarEnd);
    EXPECT_FLOAT_EQ(Scrolled(), kFarEnd);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);

    scroll->SetNormalizedPosition({0, 1});
    ui.Scroll({360, 640}, {0, -2});
    EXPECT_FLOAT_EQ(Scrolled(), 2 * scroll->scrollSensitivity) << "the wheel turned towards the user scrolls down";
    ui.Scroll({360, 640}, {0, 10});
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "the wheel stops at the end";

    scroll->elastic = false;
    scroll->SetNormalizedPosition({0, 1});
    Fling(-60, 4);
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "without elasticity the content stops at the end";
}

TEST_F(UiScroll, RecyclingListBindsOnlyVisibleCellsAndReusesThem) {
    Handle<Node> cell = Node::Create("cell", content);
    auto& cellRect = cell->Add<UiRect>();
    cellRect.sizeDelta = {400, 100};
    cell->Add<Image>();
    auto& list = view->Add<RecyclingList>();
    list.cellTemplate = cell;
    list.cellSize = {400, 100};
    list.itemCount = 1000;
    std::map<int, int> binds;
    std::map<const Node*, int> boundTo;
    list.bindCell.Add(list, [&](int index, Node& node) {
        ++binds[index];
        boundTo[&node] = index;
    });
    list.Start();
    Frame();
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "four in view and a row of margin";
    EXPECT_FLOAT_EQ(content->Find<UiRect>()->sizeDelta.y, 100000);

    scroll->SetNormalizedPosition({0, 1 - 1000.0f / (100000 - kViewHeight)});
    Frame();
    Frame();
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(list.CellsMade(), 7) << "cells that scrolled out were reused";
    EXPECT_EQ(binds[10], 1);
    EXPECT_EQ(binds[0], 1);
    Node* tenth = list.CellFor(10);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(boundTo[tenth], 10);
    ExpectNear(ui.LocalToScreen(*tenth, tenth->Find<UiRect>()->Box().At({0, 1})), {160, 440});
    EXPECT_EQ(ui.HitAt({360, 450}), tenth) << "cells are reached through real hit testing";

    list.columns = 3;
    list.cellSize = {130, 100};
    list.SetItemCount(10);
    scroll->SetNormalizedPosition({0, 1});
    Frame();
    EXPECT_EQ(list.ShownIndices().size(), 10u) << "a grid of four rows shows every item";
    EXPECT_EQ(list.CellsMade(), 10);
}

}  // namespace
}  // namespace engine
