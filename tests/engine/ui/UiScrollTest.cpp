/*
 * Checks scrolling by finger and wheel, the scrollbar that follows it, and the list that fills a
 * scroll view with reused rows. Input moves the scroll view's content, whose `anchoredPosition.y`
 * is the scroll offset: 0 at the top, growing as the content moves up. The list reads that offset
 * to decide which indices need a row and asks a callback to bind or supply them. Most tests
 * therefore set an offset, run frames and then compare offsets, boxes or the shown indices.
 */
#include <algorithm>
#include <map>

#include "UiFixture.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiMasks.h"

namespace engine {
namespace {

constexpr float kContentHeight = 2000;
constexpr float kViewHeight = 400;
// The largest offset without overscroll: 2000 - 400 = 1600.
constexpr float kFarEnd = kContentHeight - kViewHeight;

/// A 400 x 400 viewport in the middle of the screen over a column of content 2000 high, with the game's time
/// stopped: scrolling must run on real time.
class UiScroll : public UiTest {
protected:
    void SetUp() override {
        // Has to come first, because it makes the canvas node that `Solid` uses as the parent of
        // the view.
        UiTest::SetUp();
        world.GetClock().SetTimeScale(0);
        view = Solid("view", {360, 640}, {400, kViewHeight});
        view->Add<ClipMask>();
        content = Node::Create("content", view);
        auto& rect = content->Add<UiRect>();
        // Tied to the view's top edge at full width with the pivot on top, so an offset of 0 lines
        // up both tops and the height can change without moving the top.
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
        // Starts inside the view, which spans y 440 to 840. The drag may leave it: 10 steps of 30
        // end at 400. A negative step pulls down instead.
        glm::vec2 at{360, 700};
        ui.PointerDown(at);
        for (int frame = 0; frame < frames; ++frame) {
            at.y -= step;
            ui.PointerMove(at);
            // A frame per move spreads the drag over time, which is what gives the content a speed
            // to coast with after the release.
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
    // Ten steps of 30 are 300, but the first one goes into starting the drag and does not move the
    // content.
    EXPECT_NEAR(released, 300 - 30, 1e-3f) << "the content follows the finger from where the drag began";
    float last = released;
    // Larger than any real step, so the first frame passes and later ones are held to the step
    // before them.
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
    // Exactly zero: the coasting has to end, not just become too slow to see.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
}

TEST_F(UiScroll, OverscrollStretchesLessThanTheFingerAndSpringsBack) {
    // Pull down at the top: the content may follow only part of the way.
    ui.PointerDown({360, 500});
    // Starts the drag. The finger then goes 180 further to y 700, of which the content may follow
    // between 10 and 100.
    ui.PointerMove({360, 520});
    ui.PointerMove({360, 700});
    Frame();
    EXPECT_LT(Scrolled(), -10) << "it stretches";
    EXPECT_GT(Scrolled(), -100) << "but much less than the finger moved";
    ui.PointerUp({360, 700});
    // Enough real time for the spring to finish, since the next check wants the offset back at 0.
    world.RunSeconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1) << "the top is 1";

    // A hard fling towards the far end overshoots and comes back to rest exactly at it.
    scroll->SetNormalizedPosition({0, 0.2f});
    // The normalized position is 1 at the top and 0 at the end, so 0.2 means 0.8 * 1600 = 1280
    // down.
    EXPECT_NEAR(Scrolled(), kFarEnd * 0.8f, 1e-2f);
    // Seven of the eight steps count, 420 pixels from 1280, so the finger itself already pulls the
    // content beyond 1600.
    Fling(60, 8);
    float furthest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Frame();
        // Keeps the peak over the frames after the release, as the last offset alone would not
        // show that the content went past the end.
        furthest = std::max(furthest, Scrolled());
    }
    EXPECT_GT(furthest, kFarEnd);
    EXPECT_FLOAT_EQ(Scrolled(), kFarEnd);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);

    scroll->SetNormalizedPosition({0, 1});
    ui.Scroll({360, 640}, {0, -2});
    EXPECT_FLOAT_EQ(Scrolled(), 2 * scroll->scrollSensitivity) << "the wheel turned towards the user scrolls down";
    // Far more than the two notches scrolled down. Unlike a drag, the wheel does not stretch the
    // content past its end.
    ui.Scroll({360, 640}, {0, 10});
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "the wheel stops at the end";

    scroll->movementType = MovementType::Clamped;
    scroll->SetNormalizedPosition({0, 1});
    Fling(-60, 4);
    // Checked right after the release with no time to spring back, so clamped content cannot have
    // left the top during the drag.
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "clamped content stops at the end";

    // Unrestricted content follows the finger past the end, all the way, and stays there.
    scroll->movementType = MovementType::Unrestricted;
    // Without inertia the content stays where the finger left it, which makes the offset after the
    // fling exact: three counted steps of 60, or -180.
    scroll->inertia = false;
    Fling(-60, 4);
    EXPECT_NEAR(Scrolled(), -(4 - 1) * 60.0f, 1e-3f) << "as far as the finger went after the first step";
    world.RunSeconds(1);
    EXPECT_NEAR(Scrolled(), -(4 - 1) * 60.0f, 1e-3f) << "no spring brings it back";
    ui.Scroll({360, 640}, {0, 10});
    EXPECT_LT(Scrolled(), -(4 - 1) * 60.0f) << "and the wheel takes it further";
}

TEST_F(UiScroll, ABarShowsWhileTheContentOverflowsAndTheViewTakesItsRoomWhenItHides) {
    // A scroll rectangle with a stretched view and a bar 20 wide on its right edge.
    Handle<Node> frame = Panel("frame", {360, 300}, {400, kViewHeight});
    Handle<Node> inner = Node::Create("inner", frame);
    auto& viewRect = inner->Add<UiRect>();
    viewRect.anchorMin = {0, 0};
    viewRect.anchorMax = {1, 1};
    viewRect.sizeDelta = {0, 0};
    Handle<Node> list = Node::Create("list", inner);
    auto& listRect = list->Add<UiRect>();
    listRect.anchorMin = {0, 1};
    listRect.anchorMax = {1, 1};
    listRect.pivot = {0.5f, 1};
    listRect.sizeDelta = {0, kContentHeight};
    Handle<Node> bar = Node::Create("bar", frame);
    auto& barRect = bar->Add<UiRect>();
    barRect.anchorMin = {1, 0};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {1, 0.5f};
    barRect.sizeDelta = {20, 0};
    // The scroll view is given the bar alone. It has to find this handle as the bar's child and
    // place it by its anchors.
    Handle<Node> handle = Node::Create("handle", bar);
    auto& handleRect = handle->Add<UiRect>();
    auto& lister = frame->Add<ScrollView>();
    lister.content = Handle<UiRect>(&listRect);
    lister.viewport = Handle<UiRect>(&viewRect);
    lister.verticalScrollbar = Handle<UiRect>(&barRect);
    lister.verticalScrollbarVisibility = ScrollbarVisibility::AutoHideAndExpandViewport;
    lister.verticalScrollbarSpacing = 4;
    // Two frames run where a box is checked afterwards: the scroll view sets the size delta, and a
    // layout then has to turn it into a box.
    Frame();
    Frame();

    EXPECT_TRUE(bar->ActiveSelf());
    // The bar's 20 plus the spacing of 4.
    EXPECT_EQ(viewRect.sizeDelta.x, -24) << "the view leaves the bar and its gap free";
    EXPECT_NEAR(viewRect.Box().Size().x, 376, 1e-3f);
    // The handle takes the share of the track that is in view, 400 / 2000 = 0.2. At the top it
    // spans 0.8 to 1, at the end 0 to 0.2.
    EXPECT_NEAR(handleRect.anchorMax.y - handleRect.anchorMin.y, kViewHeight / kContentHeight, 1e-5f);
    EXPECT_NEAR(handleRect.anchorMax.y, 1, 1e-5f) << "at the top of the list, the handle is at the top";
    lister.SetNormalizedPosition({0, 0});
    Frame();
    EXPECT_NEAR(handleRect.anchorMin.y, 0, 1e-5f) << "and at the bottom when scrolled to the end";

    listRect.sizeDelta.y = 300;
    // The list was scrolled to the end of 2000 units. Now that it is 300 high, that offset would
    // leave it out of view, so it is pulled back within its bounds.
    lister.ClampToBounds();
    Frame();
    Frame();
    EXPECT_FALSE(bar->ActiveSelf()) << "content that fits needs no bar";
    EXPECT_EQ(viewRect.sizeDelta.x, 0);
    EXPECT_NEAR(viewRect.Box().Size().x, 400, 1e-3f) << "the view widens into the bar's room";

    lister.verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    Frame();
    EXPECT_TRUE(bar->ActiveSelf()) << "a permanent bar shows whatever the content";
    // 400 / 300 would be more than the whole track, so the share stops at 1.
    EXPECT_NEAR(handleRect.anchorMax.y - handleRect.anchorMin.y, 1, 1e-5f) << "its handle fills the track";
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
        // Overwritten when a cell is bound again, so it holds the index that a reused node shows
        // now.
        boundTo[&node] = index;
    });
    list.Start();
    Frame();
    // Row 5 starts at 500, exactly where the view of 400 and its margin of 100 end, and still
    // counts.
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "four in view and a row of margin";
    EXPECT_FLOAT_EQ(content->Find<UiRect>()->sizeDelta.y, 100000);

    // The content is 1000 * 100 high, so the scroll range is 99600 and this position stands for an
    // offset of 1000.
    scroll->SetNormalizedPosition({0, 1 - 1000.0f / (100000 - kViewHeight)});
    Frame();
    Frame();
    // The view shows 1000 to 1400, or 900 to 1500 with the margin: row 9 starts at 900 and row 15
    // at 1500.
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(list.CellsMade(), 7) << "cells that scrolled out were reused";
    // Bound once although two frames ran, so a row that stays in view is not bound again.
    EXPECT_EQ(binds[10], 1);
    EXPECT_EQ(binds[0], 1);
    Node* tenth = list.CellFor(10);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(boundTo[tenth], 10);
    // Row 10 stands 1000 down the content, so at this offset its top meets the view's top left
    // corner at (160, 440).
    ExpectNear(ui.LocalToScreen(*tenth, tenth->Find<UiRect>()->Box().At({0, 1})), {160, 440});
    EXPECT_EQ(ui.HitAt({360, 450}), tenth) << "cells are reached through real hit testing";

    list.columns = 3;
    list.cellSize = {130, 100};
    list.SetItemCount(10);
    scroll->SetNormalizedPosition({0, 1});
    Frame();
    EXPECT_EQ(list.ShownIndices().size(), 10u) << "a grid of four rows shows every item";
    // The seven cells made so far are used again, and three new ones complete the ten.
    EXPECT_EQ(list.CellsMade(), 10);
}

TEST_F(UiScroll, ARowSourceStacksRowsOfSeveralTemplatesEachAtItsOwnHeight) {
    // Index 0 a header 60 high, then items of 150, every fourth a short one of 50; index 9 has no row.
    const auto templ = [this](const char* name, float height) {
        // The node's name matters: `NewListViewItem` picks the template by it, so these names must
        // match what `kindOf` returns.
        Handle<Node> row = Node::Create(name, content);
        auto& rect = row->Add<UiRect>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, height};
        row->Add<Image>();
        return row;
    };
    auto& list = view->Add<RecyclingList>();
    list.itemTemplates = {templ("header", 60), templ("tall", 150), templ("short", 50)};
    list.cellSize = {400, 100};
    const auto kindOf = [](int index) -> std::string {
        // Index 0 is tested first, as 0 % 4 is 0 too and would otherwise make it a short row.
        return index == 0 ? "header" : index % 4 == 0 ? "short" : "tall";
    };
    std::map<int, int> asked;
    std::map<const Node*, std::string> kinds;
    list.onGetItemByIndex = [&](RecyclingList& source, int index) -> Node* {
        ++asked[index];
        // Counted as asked, but without a row. The list has to accept a null answer and carry on
        // with the next index.
        if (index == 9) return nullptr;
        Node* row = source.NewListViewItem(kindOf(index));
        // Collects the nodes handed out by the source, which the end of the test uses to count
        // those still active.
        if (row) kinds[row] = kindOf(index);
        return row;
    };
    // A name that matches no template gives null.
    EXPECT_EQ(list.NewListViewItem("missing"), nullptr);
    list.Start();
    list.SetItemCount(40);
    Frame();
    // 60 + 150 + 150 + 150 = 510 reaches past the view of 400 and its margin of 100.
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{0, 1, 2, 3})) << "rows measured as made decide what is in view";
    for (int index : list.ShownIndices()) EXPECT_EQ(kinds[list.CellFor(index)], kindOf(index)) << index;
    const auto topOf = [&list](int index) {
        const auto* rect = list.CellFor(index)->Find<UiRect>();
        // Rows hang from the content's top edge with y upwards, so their offset is negative.
        // Turned round, it is the distance from the top: 60 for row 1, then 210 and 360.
        return -rect->anchoredPosition.y;
    };
    EXPECT_FLOAT_EQ(topOf(1), 60);
    EXPECT_FLOAT_EQ(topOf(3), 360);
    EXPECT_FLOAT_EQ(list.CellFor(2)->Find<UiRect>()->Box().Size().x, 400) << "a row keeps the width it spans";

    // Scrolled down to 1000: rows 0..8 stand at 60 + 150*6 + 50*2 = 1060 and further.
    content->Find<UiRect>()->anchoredPosition.y = 1000;
    // The offset was written directly, so it is 1000 whatever height the content has by now. A
    // normalized position would depend on that height.
    Frame();
    Frame();
    const std::vector<int> shown = list.ShownIndices();
    // With nothing shown, the loop below would pass without checking a single row.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 9), 0) << "an index without a row is left empty";
    for (int index : shown) EXPECT_EQ(kinds[list.CellFor(index)], kindOf(index)) << index;
    EXPECT_EQ(asked[0], 1) << "rows are asked for once while they stay in view";
    EXPECT_LE(list.CellsMade(), 12) << "rows that scrolled out were reused by their own kind";

    // Fewer items, scrolled back to the top: every row is made again from its source, nothing stale is left.
    list.SetItemCount(3);
    content->Find<UiRect>()->anchoredPosition.y = 0;
    // Indices 0 to 2 existed before the count changed, so this is what has the source asked for
    // them afresh.
    list.RebindAll();
    Frame();
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{0, 1, 2}));
    // The header and two tall rows: 60 + 150 + 150.
    EXPECT_FLOAT_EQ(content->Find<UiRect>()->sizeDelta.y, 360);
    int active = 0;
    // Each active row adds one, so rows put aside for reuse have to be inactive to keep the sum at
    // three.
    for (const auto& [row, kind] : kinds) active += row->ActiveSelf();
    EXPECT_EQ(active, 3) << "rows beyond the items are hidden";
}

TEST_F(UiScroll, ARowSourceFillsAViewOpenedThisFrameBeforeItIsLaidOut) {
    Handle<Node> fresh = Solid("fresh", {360, 640}, {400, kViewHeight});
    Handle<Node> rows = Node::Create("rows", fresh);
    auto& rowsRect = rows->Add<UiRect>();
    rowsRect.anchorMin = {0, 1};
    rowsRect.anchorMax = {1, 1};
    auto& lister = fresh->Add<ScrollView>();
    lister.content = Handle<UiRect>(&rowsRect);
    Handle<Node> row = Node::Create("row", rows);
    row->Add<UiRect>().sizeDelta = {0, 100};
    auto& list = fresh->Add<RecyclingList>();
    list.itemTemplates = {row};
    list.onGetItemByIndex = [](RecyclingList& source, int) { return source.NewListViewItem("row"); };
    // No frame runs in this test, so the view has no box from an earlier layout. This call has to
    // get the size it needs and fill the rows at once.
    list.SetItemCount(20);
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "four in view and a row of margin";
}

}  // namespace
}  // namespace engine
