/*
 * Builds small node trees, runs layout and checks the draw list that comes out: batches per
 * canvas, and within them quads and mask commands in drawing order. Expected positions are in
 * screen pixels with y growing downwards, worked out by hand from the panel sizes. Quad corners
 * run clockwise from the top left. Sorting layers and the fault count outlive a single draw, so
 * the tests that change them put them back at the end.
 */
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMasks.h"

namespace engine {
namespace {

class UiDraw : public UiTest {
protected:
    // Layout has to run first, since the quads take their positions from it. The result is a
    // reference to a list that the caller does not own.
    const UiDrawList& Draw() {
        ui.RunLayout();
        return ui.BuildDrawList();
    }
    static std::vector<UiCommandKind> Kinds(const UiBatch& batch) {
        std::vector<UiCommandKind> kinds;
        for (const UiCommand& command : batch.commands) kinds.push_back(command.kind);
        return kinds;
    }
};

TEST_F(UiDraw, InvertedMaskWrapsItsSubtreeAndHidesItsShape) {
    Handle<Node> spotlight = Panel("spotlight", {360, 640}, {100, 100});
    auto& mask = spotlight->Add<ShapeMask>();
    mask.inverted = true;
    spotlight->Add<Image>();
    Handle<Node> shade = Solid("shade", {0, 0}, {720, 1280}, spotlight);
    Handle<Node> inner = Panel("inner", {0, 0}, {10, 10}, shade);
    inner->Add<ShapeMask>();
    Solid("after", {10, 10}, {10, 10});
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    const UiBatch& batch = list.batches[0];
    using K = UiCommandKind;
    // The spotlight's push and pop enclose the shade and the inner mask's own pair, while "after"
    // is a sibling and comes once both are closed. The spotlight's image adds no quad of its own;
    // it appears only as the hole in the first command.
    EXPECT_EQ(Kinds(batch), (std::vector<K>{K::PushMask, K::Quad, K::PushMask, K::PopMask, K::PopMask, K::Quad}));
    EXPECT_TRUE(batch.commands[0].inverted);
    ASSERT_EQ(batch.commands[0].maskQuads.size(), 1u);
    const UiQuad& hole = batch.commands[0].maskQuads[0];
    // A 100 by 100 panel centred on (360, 640) spans 310 to 410 across and 590 to 690 down.
    ExpectNear(hole.corners[0].position, {310, 590});
    ExpectNear(hole.corners[2].position, {410, 690});
    EXPECT_FALSE(batch.commands[2].inverted);
    EXPECT_TRUE(batch.commands[2].maskQuads.empty()) << "a mask without a graphic has no shape";
}

TEST_F(UiDraw, CanvasesBecomeBatchesBySortingOrderWithClipAndAlpha) {
    canvas->sortingOrder = 10;
    Handle<Node> window = Panel("window", {360, 640}, {200, 200});
    window->Add<ClipMask>();
    window->Add<UiGroup>().alpha = 0.5f;
    Handle<Node> nested = Panel("popup", {100, 100}, {50, 50}, window);
    auto& popup = nested->Add<UiCanvas>();
    popup.overrideSorting = true;
    popup.sortingOrder = -1;
    Handle<Node> picture = Solid("picture", {0, 0}, {50, 50}, nested);
    auto& image = *picture->Find<Image>();
    image.gradient = true;
    image.colour = {1, 0, 0, 1};
    image.bottomColour = {0, 0, 1, 1};
    Handle<Node> world3d = Node::Create("badges");
    world3d->Add<UiCanvas>().mode = CanvasMode::World;
    const UiDrawList& list = Draw();
    // Order across canvases: popup at -1, then the world canvas, then the main canvas at 10. The
    // popup goes first although its node lies inside the main canvas.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].canvas, "popup");
    EXPECT_EQ(list.batches[0].sortingOrder, -1);
    EXPECT_EQ(list.batches[1].mode, CanvasMode::World);
    EXPECT_EQ(list.batches[2].sortingOrder, 10);
    EXPECT_TRUE(list.batches[2].commands.empty()) << "the nested canvas draws in its own batch, not here";

    const UiQuad quad = list.batches[0].commands.at(0).quad;
    EXPECT_TRUE(quad.clipped) << "a nested canvas keeps the clip of the masks above it";
    // The clip holds left, top, right and bottom: the 200 by 200 window around (360, 640) gives
    // 260, 540, 460, 740. The group's alpha of 0.5 reaches through the nested canvas in the same
    // way.
    EXPECT_EQ(quad.clip, glm::vec4(260, 540, 460, 740));
    EXPECT_FLOAT_EQ(quad.corners[0].colour.a, 0.5f);
    EXPECT_EQ(quad.corners[0].colour, Colour(1, 0, 0, 0.5f)) << "top left is the top colour";
    EXPECT_EQ(quad.corners[3].colour, Colour(0, 0, 1, 0.5f)) << "bottom left is the bottom colour";

    // Now only the world canvas and the main canvas have batches, and the picture's quad moves
    // into the second.
    popup.overrideSorting = false;
    const UiDrawList& merged = Draw();
    ASSERT_EQ(merged.batches.size(), 2u);
    EXPECT_EQ(merged.batches[1].commands.size(), 1u) << "without its own sorting it draws in its parent's flow";
}

TEST_F(UiDraw, SortingLayersComeBeforeSortingOrders) {
    SortingLayers::SetOrder({"Bottom", "Default", "Top"});
    const int top = SortingLayers::NameToID("Top");
    EXPECT_EQ(SortingLayers::NameToID("Default"), 0);
    EXPECT_TRUE(SortingLayers::IsValid(top));
    EXPECT_FALSE(SortingLayers::IsValid(SortingLayers::NameToID("Nowhere")));
    canvas->sortingLayer = "Top";
    canvas->sortingOrder = -5;
    auto& low = Node::Create("low")->Add<UiCanvas>();
    low.sortingLayer = "Bottom";
    low.sortingOrder = 50;
    auto& plain = Node::Create("plain")->Add<UiCanvas>();
    plain.sortingOrder = 9;
    auto& lost = Node::Create("lost")->Add<UiCanvas>();
    lost.sortingLayer = "Nowhere";
    lost.sortingOrder = 10;
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.batches.size(), 4u);
    // The layer outweighs the order: "low" draws first despite its 50 and the main canvas last
    // despite its -5. Within the default layer, 9 comes before 10.
    EXPECT_EQ(list.batches[0].canvas, "low");
    EXPECT_EQ(list.batches[1].canvas, "plain");
    EXPECT_EQ(list.batches[2].canvas, "lost") << "an unknown layer draws in the default one";
    EXPECT_EQ(list.batches[3].canvas, "canvas");

    SortingLayers::SetOrder({"Top", "Bottom"});
    EXPECT_EQ(SortingLayers::NameToID("Top"), top) << "identifiers stay with their names";
    EXPECT_EQ(SortingLayers::ValueOf("Default"), 0);
    // "Default" was left out of the new order yet keeps 0, so the listed names count from 1 and
    // "Bottom" gets 2.
    EXPECT_EQ(SortingLayers::ValueOf("Bottom"), 2);
    // The layers are static, so without this the names would carry over into other tests in the
    // same process.
    SortingLayers::SetOrder({});
    EXPECT_FALSE(SortingLayers::IsValid(top));
}

TEST_F(UiDraw, ImagesSliceFillAndReportMissingSpritesOnce) {
    SpriteInfo frame;
    frame.texture = 7;
    frame.uv = {{0.5f, 0.5f}, {1, 1}};
    frame.pixelSize = {40, 40};
    frame.borders = {10, 10, 10, 10};
    ui.Sprites().Register("frame", frame);
    Handle<Node> node = Panel("panel", {360, 640}, {200, 100});
    auto& image = node->Add<Image>();
    image.sprite = "frame";
    image.drawMode = ImageMode::Sliced;
    // Returns a copy of the commands, so an earlier result stays usable after the image changes
    // and is drawn again.
    const auto quads = [&] { return Draw().batches.at(0).commands; };
    std::vector<UiCommand> sliced = quads();
    ASSERT_EQ(sliced.size(), 9u);
    EXPECT_EQ(sliced[0].quad.texture, 7u);
    ExpectNear(sliced[0].quad.corners[3].position, {260, 690}, "bottom left corner piece");
    ExpectNear(sliced[0].quad.corners[1].position, {270, 680});
    // The sprite's 40 pixels cover 0.5 of the texture, so a 10 pixel border covers 0.125 and ends
    // at 0.625. The v coordinate grows upwards, which is why the bottom left piece starts at the
    // low end.
    ExpectNear(sliced[0].quad.corners[1].uv, {0.625f, 0.625f});
    image.fillCentre = false;
    EXPECT_EQ(quads().size(), 8u);

    image.drawMode = ImageMode::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillOrigin = FillOrigin::Right;
    image.fillAmount = 0.25f;
    const UiQuad bar = quads().at(0).quad;
    // A quarter of 200 is 50, kept at the right: x starts at 460 - 50 = 410, and u at 0.5 + 0.75 *
    // 0.5 = 0.875.
    ExpectNear(bar.corners[0].position, {410, 590});
    ExpectNear(bar.corners[0].uv, {0.875f, 1});

    image.fillMethod = FillMethod::Radial;
    image.fillOrigin = FillOrigin::Top;
    image.fillAmount = 0.5f;
    image.sprite.clear();
    std::vector<UiCommand> pie = quads();
    // Clockwise from the top through the right to the bottom: the right half, in pieces cut at the corners.
    float minX = 1e9f;
    float area = 0;
    for (const UiCommand& command : pie) {
        const auto& c = command.quad.corners;
        for (const UiVertex& corner : c) minX = std::min(minX, corner.position.x);
        const glm::vec2 a = c[1].position - c[0].position, b = c[2].position - c[0].position;
        // Each piece counts as the triangle of its first three corners. Around the centre these
        // are 2500, 5000 and 2500, together the right half of the panel, 100 by 100.
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    EXPECT_EQ(pie.size(), 3u);
    EXPECT_NEAR(minX, 360, 1e-3f);
    EXPECT_NEAR(area, 100 * 100, 1e-2f);

    image.drawMode = ImageMode::Simple;
    image.sprite = "frame";
    image.preserveAspect = true;
    image.grey = true;
    const UiQuad fitted = quads().at(0).quad;
    // The 40 by 40 sprite grows by 2.5 to the panel's height of 100, which leaves 50 pixels free
    // on either side.
    ExpectNear(fitted.corners[0].position, {310, 590}, "a square sprite keeps its shape, centred");
    ExpectNear(fitted.corners[2].position, {410, 690});
    EXPECT_TRUE(fitted.grey);
    image.SetNativeSize(ui.Sprites());
    ExpectNear(node->Find<UiRect>()->sizeDelta, {40, 40});

    Handle<Node> video = Panel("video", {100, 100}, {100, 100});
    auto& raw = video->Add<RawImage>();
    raw.texture = 42;
    raw.uvRect = {0.25f, 0, 0.5f, 1};
    const UiQuad frameQuad = Draw().batches.at(0).commands.back().quad;
    EXPECT_EQ(frameQuad.texture, 42u);
    // The rectangle is x, y, width and height, so the right edge is 0.25 + 0.5 = 0.75.
    ExpectNear(frameQuad.corners[1].uv, {0.75f, 1});
    // Removed so that the missing sprite below leaves the batch with no commands at all.
    DestroyNow(video);

    image.sprite = "missing";
    EXPECT_TRUE(quads().empty());
    quads();
    EXPECT_EQ(FaultCount(), 1) << "reported once, not every frame";
    ResetFaults();
}

TEST_F(UiDraw, TemplatesNameTheComponentsAndTheirFields) {
    // The process id keeps test programs running at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("ui-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "templates");
    std::ofstream(folder / "templates" / "dialog.json") << R"({"name": "dialog", "components": [
        {"type": "UiCanvas", "sortingOrder": 3, "referenceResolution": [750, 1334], "matchWidthOrHeight": 1},
        {"type": "UiGroup", "alpha": 0.5}],
      "children": [{"name": "okBtn", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 120]},
        {"type": "Image", "sprite": "", "drawMode": "Simple", "colour": "#33cc66"},
        {"type": "Button", "pressScale": 0.95}]}]})";
    TemplateLibrary library(folder);
    Handle<Node> dialog = library.Instantiate("dialog");
    // The nodes are already built, so the files are no longer needed.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(dialog->Find<UiCanvas>()->sortingOrder, 3);
    Node* ok = dialog->FindChild("okBtn");
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->Find<Button>()->pressScale, 0.95f);
    const UiDrawList& list = Draw();
    // The dialog's canvas has order 3 and follows the fixture's own canvas, hence index 1.
    ASSERT_EQ(list.batches.size(), 2u);
    const UiQuad& quad = list.batches[1].commands.at(0).quad;
    // Matching by height scales the dialog by 1280 / 1334, so the button's 120 units become about
    // 115.1 pixels. It sits on the bottom edge, which puts its top near 1164.9.
    EXPECT_NEAR(quad.corners[0].position.y, 1280 - 120 * 1280.0f / 1334, 1e-2f);
    EXPECT_NEAR(quad.corners[0].colour.a, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
