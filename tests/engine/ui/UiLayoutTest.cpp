/*
 * Checks where rectangles end up after a layout pass, covering anchors, pivots, rotation, canvas
 * scaling and the row, column and grid groups. A test builds nodes under the fixture's canvas,
 * sets their fields, calls `RunLayout` and compares corners in screen pixels, which
 * `LocalToScreen` works out from the finished boxes. Local coordinates have y upwards while screen
 * coordinates have y downwards from the top left, so expected values often flip a sign. Fields
 * changed after a layout need another one before the boxes are read again.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "engine/ui/LayoutGroups.h"

namespace engine {
namespace {

using UiLayout = UiTest;

struct RectCase {
    const char* what;
    // Anchors are fractions of the parent's box with y upwards, so {0, 1} is its top left.
    // `position` leads from the anchor to the pivot, and `sizeDelta` is added to the span between
    // the anchors.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    bool inPanel;                    ///< under a 400 x 300 panel in the middle of the screen, else under the canvas
    glm::vec2 topLeft, bottomRight;  ///< expected, in unscaled screen units
};

TEST_F(UiLayout, AnchorsAndPivotPlaceRectanglesAtEveryScreenSize) {
    // In the bottom right case the anchor is at (720, 1280) on screen, position (-5, 5) moves the
    // pivot to (715, 1275), and a 50 x 50 box up and left of it starts at (665, 1225). The panel
    // spans 160 to 560 by 490 to 790, so its bottom strip is 400 - 100 = 300 wide and ends 10
    // above 790.
    const RectCase cases[] = {
        {"pinned top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, false, {10, 20}, {110, 70}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, false, {10, 20}, {710, 1260}},
        {"centre pivot, moved up",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 100},
         {200, 100},
         false,
         {260, 490},
         {460, 590}},
        {"bottom right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, false, {665, 1225}, {715, 1275}},
        {"right half of a panel", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, true, {360, 490}, {560, 790}},
        {"panel bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-100, 30}, true, {210, 750}, {510, 780}},
    };
    // At scale 2 the screen is 1440 x 2560 but the canvas still measures 720 x 1280 units, so the
    // same cases hold with their expected corners doubled.
    for (float scale : {1.0f, 2.0f}) {
        ui.SetScreenSize(glm::vec2(720, 1280) * scale);
        for (const RectCase& test : cases) {
            Handle<Node> panel = Panel("panel", {360, 640}, {400, 300});
            Handle<Node> node = Node::Create("node", test.inPanel ? panel : canvasNode);
            auto& rect = node->Add<UiRect>();
            rect.anchorMin = test.anchorMin;
            rect.anchorMax = test.anchorMax;
            rect.pivot = test.pivot;
            rect.anchoredPosition = test.position;
            rect.sizeDelta = test.sizeDelta;
            ui.RunLayout();
            const UiBox box = rect.Box();
            const std::string what = std::string(test.what) + " at scale " + std::to_string(scale);
            // The box has y upwards, so its top left corner pairs the smallest x with the largest
            // y.
            ExpectNear(ui.LocalToScreen(*node, {box.min.x, box.max.y}), test.topLeft * scale, what);
            ExpectNear(ui.LocalToScreen(*node, {box.max.x, box.min.y}), test.bottomRight * scale, what);
            DestroyNow(panel);
            DestroyNow(node);
        }
    }
}

TEST_F(UiLayout, RotationAndScaleApplyAroundThePivotBothWays) {
    Handle<Node> node = Solid("turned", {360, 640}, {100, 50});
    node->SetLocalEuler({0, 0, 90});
    node->SetLocalScale(2);
    ui.RunLayout();
    // Local x runs up the screen and local y to the left, both doubled.
    ExpectNear(ui.LocalToScreen(*node, {0, 20}), {320, 640});
    ExpectNear(ui.LocalToScreen(*node, {45, 0}), {360, 550});
    ExpectNear(*ui.ScreenToLocal(*node, {320, 640}), {0, 20});
    // Turned, the panel reaches from y 540 to 740. Unturned it would span 590 to 690 and miss this
    // point.
    EXPECT_EQ(ui.HitAt({360, 550}), node.Get());
    // The unturned width of 260 to 460 would include x 420, while the turned one ends at 410.
    EXPECT_EQ(ui.HitAt({420, 640}), nullptr) << "beyond the turned short side";
}

// Match 0 takes the ratio of the widths, 1440 / 720 = 2, and match 1 that of the heights, 1560 /
// 1280. Halfway, averaging the logarithms gives the square root of the product of both ratios. A
// reference side of zero has no usable ratio, and the scale is then 1.
TEST(UiScaler, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        glm::vec2 screen, reference;
        float match, scale;
    } cases[] = {
        {{1440, 2560}, {720, 1280}, 0, 2},
        {{720, 1560}, {720, 1280}, 0, 1},
        {{720, 1560}, {720, 1280}, 1, 1560.0f / 1280},
        {{1080, 1920}, {750, 1334}, 0.5f, std::sqrt(1080.0f / 750 * 1920.0f / 1334)},
        {{100, 100}, {0, 1280}, 0.5f, 1},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(UiCanvas::ScaleFor(test.screen, test.reference, test.match), test.scale, 1e-4f)
            << test.screen.x << "x" << test.screen.y << " match " << test.match;
    }
}

TEST_F(UiLayout, ScalerSizesTheCanvasInReferenceUnits) {
    canvas->referenceResolution = {750, 1334};
    canvas->matchWidthOrHeight = 0;
    ui.SetScreenSize({1500, 3000});
    ui.RunLayout();
    // With match 0 the width alone decides: 1500 / 750 = 2. The height is then 3000 / 2 = 1500
    // units, not the reference 1334.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    ExpectNear(canvas->Box().Size(), {750, 1500}, "a taller screen gives more height at the reference width");
    // With screen scaling off the reference resolution drops out, leaving 1500 / 3 by 3000 / 3
    // units.
    canvas->scaleWithScreen = false;
    canvas->constantScale = 3;
    ui.RunLayout();
    ExpectNear(canvas->Box().Size(), {500, 1000});
}

TEST_F(UiLayout, RowSharesSpareRoomAndColumnAlignsWithPadding) {
    Handle<Node> row = Panel("row", {360, 100}, {500, 100});
    auto& rowLayout = row->Add<RowLayout>();
    // The order is left, right, top, bottom, which leaves 500 - 20 = 480 by 100 - 10 = 90 for the
    // cells.
    rowLayout.padding = {10, 10, 5, 5};
    rowLayout.spacing = 20;
    rowLayout.controlChildWidth = rowLayout.controlChildHeight = true;
    rowLayout.expandChildWidth = rowLayout.expandChildHeight = true;
    std::vector<Handle<Node>> cells;
    for (float width : {100.0f, 140.0f}) {
        cells.push_back(Panel("cell", {0, 0}, {width, 10}, row));
        cells.back()->Add<LayoutSize>().preferredWidth = width;
    }
    Handle<Node> ignored = Panel("badge", {0, 0}, {30, 30}, row);
    ignored->Add<LayoutSize>().ignoreLayout = true;
    ui.RunLayout();
    // 480 inner, 100 + 20 + 140 used: each child gets half of the 220 spare.
    ExpectNear(cells[0]->Find<UiRect>()->Size(), {210, 90});
    // The row's own corner is at (110, 50), so the padding puts the first cell at (120, 55). The
    // second follows at 120 + 210 + 20 = 350.
    ExpectNear(ui.LocalToScreen(*cells[0], cells[0]->Find<UiRect>()->Box().At({0, 1})), {120, 55});
    ExpectNear(ui.LocalToScreen(*cells[1], cells[1]->Find<UiRect>()->Box().At({0, 1})), {350, 55});
    ExpectNear(ignored->Find<UiRect>()->anchoredPosition, {0, 0}, "an ignored child stays where it was");

    Handle<Node> column = Panel("column", {360, 640}, {300, 400});
    auto& columnLayout = column->Add<ColumnLayout>();
    columnLayout.padding = {0, 0, 10, 0};
    columnLayout.spacing = 5;
    columnLayout.childAlignment = ChildAlignment::UpperCentre;
    Handle<Node> first = Panel("a", {0, 0}, {100, 40}, column);
    Handle<Node> hidden = Panel("hidden", {0, 0}, {100, 40}, column);
    // It sits between the two visible children, so counting it would add 40 + 5 to the height and
    // push the second one down.
    hidden->SetActive(false);
    Handle<Node> second = Panel("b", {0, 0}, {200, 60}, column);
    auto& fitter = column->Add<FitToContent>();
    fitter.verticalFit = FitMode::Preferred;
    ui.RunLayout();
    ExpectNear(column->Find<UiRect>()->Size(), {300, 115}, "10 + 40 + 5 + 60, the hidden child left out");
    // The fitter shrinks the column from 400 to 115 around its centre, so its top is at 640 - 57.5
    // = 582.5 and the first child starts 10 lower. Children keep their own widths here, each
    // centred on x 360.
    ExpectNear(ui.LocalToScreen(*first, first->Find<UiRect>()->Box().At({0, 1})), {310, 592.5f});
    ExpectNear(ui.LocalToScreen(*second, second->Find<UiRect>()->Box().At({0, 1})), {260, 637.5f});
}

TEST_F(UiLayout, GridFlowsCellsIntoColumnsThatFit) {
    Handle<Node> grid = Panel("grid", {360, 640}, {330, 400});
    auto& layout = grid->Add<CellGridLayout>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.childAlignment = ChildAlignment::UpperCentre;
    std::vector<Handle<Node>> cells;
    for (int index = 0; index < 5; ++index) cells.push_back(Panel("cell", {0, 0}, {1, 1}, grid));
    ui.RunLayout();
    // Three columns of 100 with 10 between fill 320 of 330: 5 left over, centred.
    const auto topLeft = [&](int index) {
        return ui.LocalToScreen(*cells[index], cells[index]->Find<UiRect>()->Box().At({0, 1}));
    };
    // The grid's left edge is at 360 - 165 = 195, and 5 more gives 200. The third column is 2 *
    // 110 further on, and index 3 wraps to a row 50 + 20 lower.
    ExpectNear(topLeft(0), {200, 440});
    ExpectNear(topLeft(2), {420, 440});
    ExpectNear(topLeft(3), {200, 510});
    ExpectNear(cells[4]->Find<UiRect>()->Size(), {100, 50});
    layout.constraint = GridConstraint::FixedColumns;
    layout.constraintCount = 2;
    // Two columns are 2 * 100 + 10 wide, and five cells need three rows: 3 * 50 + 2 * 20 = 190.
    // This is asked without running another layout.
    ExpectNear(layout.PreferredSize(), {210, 190});
}

}  // namespace
}  // namespace engine
