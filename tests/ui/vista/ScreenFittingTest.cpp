/*
 * Runs the fitting of rectangles to a device's safe area, the root's answers about the device, the
 * overlays that show safe area and cutouts, and the pointer queries of the input module. The
 * fixture lays one panel on a camera canvas whose units equal pixels, so that expected numbers can
 * be read straight off the safe area; a test adds a fit component, runs a frame and compares the
 * rectangle's edges. The tests of the overlay and of the input module build their own world. The
 * device is handed to the root through a static setter, so the fixture takes it back after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/SpriteAtlas.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasCamera.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/BakedContentFolder.h"
#include "ui/vista/RectTransformExt.h"
#include "ui/vista/RectXFBehaviour.h"
#include "ui/vista/SafeAreaDummy.h"
#include "ui/vista/UIFitInScreenArea.h"
#include "ui/vista/UIInputModule.h"
#include "ui/vista/UIRoot.h"

namespace Qv::RDCenter::Vista {
namespace {

constexpr glm::vec2 kScreen{750, 1334};
/// From the top left, as the device gives it: 40 pixels off the left, 100 off the top and the bottom.
constexpr engine::PixelRect kSafe{40, 100, 670, 1134};

/// A 200 x 200 rectangle pinned by its bottom left corner, 70 units from the left, on a canvas that one camera draws
/// at one unit a pixel.
class ScreenFitting : public testing::Test {
protected:
    void SetUp() override {
        content_ = std::make_unique<engine::TemplateLibrary>(engine::testing::BakedContentFolder());
        ui.SetScreenSize(kScreen);
        device.SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        device.SetSafeArea(kSafe);
        UIRoot::SetDevice(&device);
        content_->Instantiate("ui/UIRoot");
        root = UIRoot::Instance();

        engine::Handle<engine::Node> eye = engine::Node::Create("eye");
        auto& camera = eye->Add<engine::SceneCamera>();
        canvasNode = engine::Node::Create("canvas");
        auto& canvas = canvasNode->Add<engine::UiCanvas>();
        canvas.mode = engine::CanvasMode::Camera;
        canvas.referenceResolution = kScreen;
        canvasNode->Add<engine::CanvasCamera>().camera = engine::Handle<engine::SceneCamera>(&camera);
        panel = engine::Node::Create("panel", canvasNode);
        rect = &panel->Add<engine::UiRect>();
        // With anchors and pivot at the bottom left, anchoredPosition is the panel's lower left
        // corner and sizeDelta its size: it spans 70 to 270 across and 500 to 700 up.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {70, 500};
        rect->sizeDelta = {200, 200};
        // One frame and one layout pass, so that a test starts from a canvas and boxes already
        // computed.
        world.RunFrame(false);
        ui.RunLayout();
    }
    // The device is a member of the fixture, and the setter is static: without this the root class
    // would keep a pointer to a destroyed device.
    void TearDown() override { UIRoot::SetDevice(nullptr); }

    // The options are set after the component is added and before the next frame. The fit happens
    // in that frame, so a caller can still attach listeners to the returned component.
    UIFitInSafeArea& Fit(std::vector<FitOption> options) {
        auto& fit = panel->Add<UIFitInSafeArea>();
        fit.m_FitOptions = std::move(options);
        return fit;
    }

    engine::World world;
    engine::UiSystem ui{world};
    engine::Device device;
    std::unique_ptr<engine::TemplateLibrary> content_;
    UIRoot* root = nullptr;
    engine::Handle<engine::Node> canvasNode;
    engine::Handle<engine::Node> panel;
    engine::UiRect* rect = nullptr;
};

TEST_F(ScreenFitting, EdgesMoveTheRectangleUntilTheirOppositeIsFitted) {
    using enum RectEdge;
    struct Case {
        const char* what;
        std::vector<FitOption> options;
        float left;
        float width;
    };
    const std::vector<Case> cases = {
        {"a left edge 30 inside moves the whole rectangle out to it", {{Left, false}}, 40, 200},
        {"left, then right alone: stretched to the safe width", {{Left, false}, {Right, false}}, 40, 670},
        {"left inside stays with ifExceed; right moves alone", {{Left, true}, {Right, false}}, 70, 640},
        {"only the first option of an edge counts", {{Left, false}, {Left, true}, {Right, true}}, 40, 200},
    };
    for (const Case& c : cases) {
        // The cases share one panel, so each must start from the same rectangle.
        rect->anchoredPosition = {70, 500};
        rect->sizeDelta = {200, 200};
        UIFitInSafeArea& fit = Fit(c.options);
        int raised = 0;
        fit.onUpdateFit().Add([&raised](UIFitInScreenArea&) { ++raised; });
        world.RunFrame(false);
        EXPECT_NEAR(RectXFGeometry::OffsetMin(*rect).x, c.left, 1e-3) << c.what;
        EXPECT_NEAR(rect->sizeDelta.x, c.width, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 500) << c.what;
        EXPECT_EQ(raised, 1) << c.what;
        world.RunFrame(false);
        EXPECT_EQ(raised, 1) << "fits once after enabling: " << c.what;
        fit.FitRectXFInScreenArea(true);
        EXPECT_NEAR(rect->sizeDelta.x, c.width, 1e-3) << "a second pass changes nothing: " << c.what;
        fit.RevertRectXFtoOrigin();
        EXPECT_NEAR(RectXFGeometry::OffsetMin(*rect).x, 70, 1e-3) << c.what;
        // Removed at once, so that the next case's component is the only one fitting the panel.
        engine::DestroyNow(engine::Handle<engine::Object>(&fit));
        world.RunFrame(false);
    }
}

TEST_F(ScreenFitting, TopAndBottomFollowTheSafeAreaCountedFromBelow) {
    // The panel now spans 1200 to 1400, 166 above the safe top. As no bottom edge is fitted, it
    // slides down whole and keeps its height.
    rect->anchoredPosition = {300, 1200};
    Fit({{RectEdge::Top, true}});
    world.RunFrame(false);
    // The safe area's top lies 100 pixels below the screen's: 1234 units up the canvas.
    EXPECT_NEAR(RectXFGeometry::OffsetMax(*rect).y, 1234, 1e-2);
    EXPECT_NEAR(rect->sizeDelta.y, 200, 1e-3);
}

TEST_F(ScreenFitting, TheRootTellsWhichWayUpTheScreenIs) {
    EXPECT_EQ(root->deviceOrient(), engine::ScreenOrientation::Portrait);
    device.SetScreenSize(2400, 1080);
    EXPECT_EQ(root->deviceOrient(), engine::ScreenOrientation::LandscapeLeft) << "the device's answer comes first";
    // Only the device was resized; the UI system still has 750 x 1334, which is taller than wide.
    UIRoot::SetDevice(nullptr);
    EXPECT_EQ(root->deviceOrient(), engine::ScreenOrientation::Portrait) << "without a device, the screen's shape";
}

TEST_F(ScreenFitting, TheRootAsksOnceWhetherTheDeviceIsSimulated) {
    device.SetSimulated(true);
    EXPECT_TRUE(root->useDeviceSimulation()) << "the device a program stands in for";
    device.SetSimulated(false);
    EXPECT_TRUE(root->useDeviceSimulation()) << "the first answer is kept";
}

TEST_F(ScreenFitting, NothingFitsOnACanvasWithoutCamera) {
    canvasNode->Find<engine::UiCanvas>()->mode = engine::CanvasMode::Overlay;
    // On the camera canvas this option would move the left edge from 70 to 40, so an unchanged 70
    // shows that the fit was skipped.
    Fit({{RectEdge::Left, false}});
    world.RunFrame(false);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 70);
}

TEST_F(ScreenFitting, GeometryKeepsTenNumbersAndIgnoresShortArrays) {
    RectXFGeometry geometry;
    EXPECT_FALSE(geometry.isValid());
    EXPECT_EQ(geometry.GetVector2(RectXFGeometry::kPivot), glm::vec2(0));
    geometry.CopyFromRectTransform(rect);
    ASSERT_TRUE(geometry.isValid());
    EXPECT_EQ(geometry.GetVector2(RectXFGeometry::kOffsetMin), glm::vec2(70, 500));
    EXPECT_EQ(geometry.GetVector2(RectXFGeometry::kOffsetMax), glm::vec2(270, 700));
    rect->anchoredPosition = {0, 0};
    geometry.ApplyToRectTransform(rect);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(70, 500));
    // One number short of ten makes the geometry invalid, so neither the setter nor the apply may
    // act; a maximum offset of (1, 1) would otherwise change the size.
    geometry.values->resize(9);
    geometry.SetVector2(RectXFGeometry::kOffsetMax, {1, 1});
    geometry.ApplyToRectTransform(rect);
    EXPECT_EQ(rect->sizeDelta, glm::vec2(200, 200)) << "a short array changes nothing";
}

TEST_F(ScreenFitting, APivotTakenFromASpriteIsItsPivotOverItsSize) {
    const engine::AtlasIndex index = engine::AtlasIndex::Parse(R"({"pages": [{"file": "p.png", "size": [64, 64]}],
        "sprites": {"flag": {"page": 0, "rect": [0, 0, 40, 20], "size": [40, 20], "pivot": [10, 0]},
                    "plain": {"page": 0, "rect": [0, 20, 40, 20], "size": [40, 20]}}})");
    ASSERT_EQ(index.sprites.size(), 2u);
    // The sprite's pivot is in pixels, the rectangle's a fraction: 10 / 40 = 0.25 and 0 / 20 = 0.
    engine::SpriteInfo flag{.pixelSize = {40, 20}, .pivot = *index.sprites[0].pivot};
    RectTransformExt::SetPivotBySprite(rect, &flag);
    EXPECT_EQ(rect->pivot, glm::vec2(0.25f, 0));
    EXPECT_FALSE(index.sprites[1].pivot) << "an index without a pivot leaves the centre to the atlas";

    // Each of the three calls lacks something the division needs: a sprite, a size other than
    // zero, or a rectangle to write to.
    RectTransformExt::SetPivotBySprite(rect, nullptr);
    engine::SpriteInfo empty;
    RectTransformExt::SetPivotBySprite(rect, &empty);
    RectTransformExt::SetPivotBySprite(nullptr, &flag);
    EXPECT_EQ(rect->pivot, glm::vec2(0.25f, 0)) << "no sprite, or one without size, changes nothing";
}

TEST(SafeAreaOverlay, InsetsComeFromTheRootsHeight) {
    engine::World world;
    engine::UiSystem ui{world};
    ui.SetScreenSize({750, 1920});
    engine::TemplateLibrary content(engine::testing::BakedContentFolder());
    content.Instantiate("ui/UIRoot");
    UIRoot* root = UIRoot::Instance();
    world.RunFrame(false);
    ui.RunLayout();
    // The insets below hold for this height alone, so the premise is asserted first.
    ASSERT_FLOAT_EQ(engine::UiRect::BoxOf(root->GetNode()).Size().y, 1920);
    root->setShowSafeArea(true);
    engine::Node* dummy = root->GetNode().FindChild("SafeAreaDummy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(RectXFGeometry::OffsetMin(*dummy->Find<engine::UiRect>()), glm::vec2(0, 38));
    EXPECT_EQ(RectXFGeometry::OffsetMax(*dummy->Find<engine::UiRect>()), glm::vec2(0, -96));
    // The overlay's node was found right after the switch, with no frame between; its children are
    // counted after one frame.
    world.RunFrame(false);
    ASSERT_EQ(dummy->ChildCount(), 2u) << "the screen and the safe area";
    root->setShowSafeArea(false);
    EXPECT_FALSE(root->showSafeArea());

    // One cutout gives one child, and the label under it carries the cutout's index and rectangle.
    root->cutouts = {{300, 1880, 150, 40}};
    root->setShowCutOuts(true);
    world.RunFrame(false);
    engine::Node* cutOuts = root->GetNode().FindChild("CutOutDummy");
    ASSERT_NE(cutOuts, nullptr);
    ASSERT_EQ(cutOuts->ChildCount(), 1u);
    EXPECT_EQ(cutOuts->Child(0).Child(0).Find<engine::Text>()->text, "CutOut0: (x:300, y:1880, width:150, height:40)");
    EXPECT_EQ(root->cutoutDummy(), cutOuts->Find<CutOutDummy>());

    // An overlay that came with the root's own tree is the one it switches.
    engine::Handle<engine::Node> placed = engine::Node::Create("placed", root->NodeHandle());
    auto& ownOverlay = placed->Add<SafeAreaDummy>();
    // The frame lets the destruction take effect. The root then finds the other overlay by its
    // component, since the node's name is "placed" and not "SafeAreaDummy".
    engine::Destroy(engine::Handle<engine::Object>(dummy));
    world.RunFrame(false);
    EXPECT_EQ(root->safeAreaDummy(), &ownOverlay) << "a missing overlay is looked for again";
    root->setShowSafeArea(false);
    EXPECT_FALSE(placed->ActiveSelf());
}

}  // namespace
}  // namespace Qv::RDCenter::Vista

namespace Qv::RDCenter::Vista {
namespace {

// Buttons 0 to 2 map to -(button + 1), so 2 becomes -3, and other numbers map to 0. The rest of
// the test uses the left button's -1 to ask what lies under the mouse.
TEST(InputModule, MouseButtonsArePointersAndTheLastEventRemembersItsHit) {
    const std::vector<std::pair<int, int>> ids = {{0, -1}, {1, -2}, {2, -3}, {3, 0}, {-1, 0}};
    for (const auto& [button, pointer] : ids) {
        EXPECT_EQ(UIInputModule::ConvertMouseButtonIDtoPointerID(button), pointer) << button;
    }

    engine::World world;
    engine::UiSystem ui{world};
    ui.SetScreenSize(kScreen);
    // The input is shared by the whole process, so it is emptied here and again at the end.
    engine::Input::Get().Reset();
    engine::Handle<engine::Node> canvas = engine::Node::Create("canvas");
    canvas->Add<engine::UiCanvas>().referenceResolution = kScreen;
    engine::Handle<engine::Node> card = engine::Node::Create("card", canvas);
    auto& rect = card->Add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {100, 100};
    card->Add<engine::Image>();
    auto& module = canvas->Add<UIInputModule>();
    world.RunFrame(false);
    ui.RunLayout();
    EXPECT_EQ(UIInputModule::currentInputModule(), &module);
    EXPECT_FALSE(module.IsAnyPointerOverUIObject()) << "no pointer has been seen";

    // Screen points run from the top left: the card lies at the bottom left.
    engine::Input::Get().QueuePointer(engine::Input::PointerEvent::Down, {50, kScreen.y - 50});
    // BeginFrame takes up the queued event before the world's frame lets the module see it. The
    // press, 1284 from the top, is 50 from the bottom and so inside the 100 x 100 card.
    engine::Input::Get().BeginFrame();
    world.RunFrame(false);
    EXPECT_EQ(module.GetUIObjectUnderPointer(-1), card.Get());
    EXPECT_EQ(module.GetUIObjectUnderPointer(-2), nullptr);
    EXPECT_TRUE(module.IsAnyPointerOverUIObject());
    // Released at 400 from the left, beyond the card's right edge at 100, so the last event has no
    // hit to remember.
    engine::Input::Get().QueuePointer(engine::Input::PointerEvent::Up, {400, 400});
    engine::Input::Get().BeginFrame();
    world.RunFrame(false);
    EXPECT_FALSE(module.IsAnyPointerOverUIObject());

    module.SetEnabled(false);
    EXPECT_EQ(UIInputModule::currentInputModule(), nullptr);
    engine::Input::Get().Reset();
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
