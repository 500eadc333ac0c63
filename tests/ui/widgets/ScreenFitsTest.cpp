/*
 * Checks how interface elements, cameras and world canvases adapt to the screen's shape, and how
 * icons are loaded and points carried between cameras. Fitting depends on a shared source of
 * ratios: elements wait for the ratio manager and world canvases for the level's manager, so tests
 * create the dependants first, confirm that nothing changes, then add the source and run frames.
 * The camera adapters and followers act on activation instead, which is why their nodes are
 * toggled around the setup. Icon loads finish on the main-thread queue, which the tests drain by
 * hand to choose the moment of arrival.
 */
#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiCanvas.h"
#include "level/play/SceneManger.h"
#include "ui/widgets/ScreenCameras.h"
#include "ui/widgets/ScreenFits.h"
#include "ui/widgets/SetItemIcon.h"
#include "ui/widgets/WorldScreenFits.h"

namespace {
using Tandu::Game::SceneManger;

class ScreenFitsTest : public WidgetTest {
protected:
    /// A ratio manager over a canvas rectangle of the given size, started.
    UIFitRatioManager& Manager(glm::vec2 canvasSize) {
        auto rectNode = Element("mainCanvas");
        rectNode->Find<engine::UiRect>()->sizeDelta = canvasSize;
        // The rectangle is handed over only after the component exists, so callers have to run
        // frames and check initDone before they rely on the ratios.
        auto& manager = Element("fitManager")->Add<UIFitRatioManager>();
        manager.canvasRect = engine::Handle<engine::UiRect>(rectNode->Find<engine::UiRect>());
        return manager;
    }
};

TEST_F(ScreenFitsTest, ElementsStretchByTheCanvasRatiosAndKeepTheirOuterEdge) {
    // The fitters wait for the manager: made before it, they still fit once it has its ratios.
    struct Case {
        float y;
        float height;
        float wantY;
    };
    // Traced for the first case with a ratioY of about 1.2174: the height grows from 100 to
    // 121.74, and the outer edge stays at 300 + 50 = 350, so the centre moves to 350 - 60.87 =
    // 289.13. The second case mirrors this below the middle, and an element in the middle stays
    // there.
    const Case cases[] = {{300, 100, 289.13f}, {-300, 100, -289.13f}, {0, 100, 0}};
    std::vector<engine::Handle<engine::UiRect>> rects;
    for (const Case& c : cases) {
        auto node = Element("fit");
        auto* rect = node->Find<engine::UiRect>();
        rect->sizeDelta = {200, c.height};
        rect->anchoredPosition = {50, c.y};
        // An off-centre pivot, so that the change to a centred one can be seen below.
        rect->pivot = {0, 1};
        node->Add<UIScreenFit>();
        rects.emplace_back(rect);
    }
    auto grid = Element("grid");
    auto& layout = grid->Add<engine::CellGridLayout>();
    layout.cellSize = {100, 80};
    layout.spacing = {10, 20};
    grid->Add<GridLayoutScreenFit>();
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(rects[0]->sizeDelta.y, 100) << "nothing fits before the ratios are known";

    UIFitRatioManager& manager = Manager({1500, 1624});
    world.RunFrames(4);
    ASSERT_TRUE(manager.initDone);
    // The expected ratios correspond to a base of 750 by 1334: 1500 / 750 = 2 and 1624 / 1334 =
    // 1.2174.
    EXPECT_FLOAT_EQ(manager.ratioX, 2);
    EXPECT_NEAR(manager.ratioY, 1.2174f, 1e-4f);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rects[i]->sizeDelta.y, 121.74f, 0.01f);
        EXPECT_FLOAT_EQ(rects[i]->sizeDelta.x, 400);
        EXPECT_NEAR(rects[i]->anchoredPosition.y, cases[i].wantY, 0.01f);
        // Across, both size and position are simply multiplied by ratioX, 50 to 100; keeping the
        // outer edge applies to y only.
        EXPECT_FLOAT_EQ(rects[i]->anchoredPosition.x, 100);
        EXPECT_EQ(rects[i]->pivot, glm::vec2(0.5f, 0.5f)) << "centred first, unless told to keep its pivot";
    }
    // A grid uses ratioX for both axes, so its cells keep their proportions: 80 becomes 160, not
    // 97.4.
    EXPECT_EQ(layout.cellSize, glm::vec2(200, 160));
    EXPECT_EQ(layout.spacing, glm::vec2(20, 40));

    // A second manager in the scene removes itself and leaves the ratios alone.
    engine::Handle<UIFitRatioManager> second(&Element("second")->Add<UIFitRatioManager>());
    world.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(UIFitRatioManager::instance(), &manager);
}

TEST_F(ScreenFitsTest, CamerasFollowTheScreensShape) {
    struct Case {
        glm::vec2 screen;
        bool wide;
        glm::vec4 viewport;
        float fieldOfView;
    };
    // The field of view follows height over width in a straight line, with 50 at 2340 / 1080: for
    // 1920 / 1080 it is 50 * 1920 / 2340 = 41.03. On the wide screen the picture is cut to 9:16 in
    // the middle: 1536 * 0.75 = 1152 wide against 2048 high, leaving 0.125 on either side.
    const Case cases[] = {
        {{1080, 1920}, false, {0, 0, 1, 1}, 41.03f},
        {{1080, 2340}, false, {0, 0, 1, 1}, 50},
        {{1536, 2048}, true, {0.125f, 0, 0.75f, 1}, 30.77f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        ui.SetScreenSize(c.screen);
        EXPECT_EQ(Tandu::Game::WideScreenAdapter::IsWideScreen(), c.wide);
        auto eye = engine::Node::Create("eye");
        // The node stays off until its components are complete. They then adapt during activation,
        // and the checks run without a frame in between.
        eye->SetActive(false);
        auto& camera = eye->Add<engine::SceneCamera>();
        eye->Add<Tandu::Game::WideScreenAdapter>();
        eye->Add<cameraAjustSize>();
        eye->SetActive(true);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(camera.viewport[i], c.viewport[i], 1e-5f);
        EXPECT_NEAR(camera.fieldOfView, c.fieldOfView, 0.01f);

        auto flat = engine::Node::Create("flat");
        flat->SetActive(false);
        auto& ortho = flat->Add<engine::SceneCamera>();
        ortho.orthographic = true;
        flat->Add<cameraAjustSize>().cameraSize = 10;
        flat->SetActive(true);
        // cameraSize is the width to show, so the half height is 10 / 2 times height over width:
        // about 8.89 for 1080 by 1920.
        EXPECT_NEAR(ortho.orthographicHalfHeight, c.screen.y / c.screen.x * 5, 1e-4f);
    }
}

TEST_F(ScreenFitsTest, TheInterfaceCameraStacksOnceOnBaseCamerasOnly) {
    auto uiEye = engine::Node::Create("uiEye");
    auto& uiCamera = uiEye->Add<engine::SceneCamera>();
    uiEye->Add<UICamera>();
    ASSERT_NE(UICamera::Instance(), nullptr);

    auto baseEye = engine::Node::Create("base");
    auto& base = baseEye->Add<engine::SceneCamera>();
    // A depth above zero makes sure the interface camera is really raised above its base and does
    // not pass by default.
    base.depth = 3;
    auto& stacked = baseEye->Add<AdditionalCamera>();
    auto overlayEye = engine::Node::Create("overlay");
    overlayEye->Add<engine::SceneCamera>();
    auto& overlay = overlayEye->Add<AdditionalCamera>();
    overlay.cameraData.renderType = AdditionalCamera::Overlay;
    world.RunFrames(1);
    ASSERT_EQ(stacked.cameraData.cameraStack.size(), 1u);
    EXPECT_EQ(stacked.cameraData.cameraStack[0].Get(), &uiCamera);
    EXPECT_GT(uiCamera.depth, base.depth) << "a stacked camera draws after its base";
    EXPECT_FALSE(uiCamera.clearColour);
    stacked.Add();
    EXPECT_EQ(stacked.cameraData.cameraStack.size(), 1u) << "no duplicates";
    EXPECT_TRUE(overlay.cameraData.cameraStack.empty()) << "an overlay camera stacks nothing";
    stacked.Remove();
    // Removing a camera that is no longer stacked has to do nothing.
    stacked.Remove();
    EXPECT_TRUE(stacked.cameraData.cameraStack.empty());

    engine::Destroy(engine::Handle<engine::Object>(uiEye.Get()));
    // The shared instance is checked a frame later, when the destruction has gone through.
    world.RunFrames(1);
    EXPECT_EQ(UICamera::Instance(), nullptr);
}

TEST_F(ScreenFitsTest, SingleElementsAreSizedPinnedAndMoved) {
    ui.SetScreenSize({1080, 2400});
    auto column = Element("column");
    column->Add<ScreenFitAfterCanvasFit>();
    world.RunFrames(1);
    // The height is 1280 and the width matches 720 * 2400 / 1280 = 1350, so the column is wider
    // than it is high on this tall screen.
    EXPECT_EQ(column->Find<engine::UiRect>()->sizeDelta, glm::vec2(1350, 1280));

    auto parent = Element("parent");
    auto pinnedNode = engine::Node::Create("pinned", parent);
    auto& pinned = pinnedNode->Add<engine::UiRect>();
    pinned.Stretch();
    pinnedNode->Add<ScreenOffset>();
    // Only the top edge comes down, so the height shrinks by 80 and the centre drops by half of
    // that, 40. This happens as the component is added, without a frame.
    EXPECT_EQ(pinned.sizeDelta, glm::vec2(0, -80)) << "the top edge 80 below the parent's, the rest as it was";
    EXPECT_EQ(pinned.anchoredPosition, glm::vec2(0, -40));

    auto& ctrl = Element("sides")->Add<ScreenLeftRightAnchorCtrl>();
    auto left = Element("left");
    left->Find<engine::UiRect>()->anchoredPosition = {10, 5};
    // The second entry is an empty handle, which OffsetY has to skip.
    ctrl.childSTransf = {engine::Handle<engine::UiRect>(left->Find<engine::UiRect>()), {}};
    ctrl.OffsetY(30);
    EXPECT_EQ(left->Find<engine::UiRect>()->anchoredPosition, glm::vec2(10, 35));
    EXPECT_EQ(EditorAreaSafe::currentNSA().size(), 2u);
}

TEST_F(ScreenFitsTest, IconsArriveAFrameLaterAndOnlyForPicturesTheAtlasHolds) {
    // The name joins the atlas's group and the picture's own name, the form in which the loaded
    // sprite is expected on the image below. The pixel size gives the native-size check something
    // to find.
    ui.Sprites().Register("items/item_7", {.pixelSize = {64, 48}});
    EXPECT_EQ(SetItemIcon::GroupOfAtlas(SetItemIcon::ItemAtlasPath), "items");

    auto& image = Element("icon")->Add<engine::Image>();
    image.sprite = "old";
    bool finished = false;
    SetItemIcon::SetIconAsync(SetItemIcon::ItemAtlasPath, "item_7", &image, true, true, [&] { finished = true; });
    EXPECT_EQ(image.colour.a, 0) << "see-through while loading";
    EXPECT_EQ(image.sprite, "old");
    // Nothing arrives until the queue is drained, so the checks before this see the loading state
    // and those after it the result.
    engine::DrainMainThreadQueue();
    EXPECT_EQ(image.sprite, "items/item_7");
    EXPECT_EQ(image.colour.a, 1);
    EXPECT_EQ(image.GetNode().Find<engine::UiRect>()->sizeDelta, glm::vec2(64, 48)) << "native size";
    EXPECT_TRUE(finished);

    auto& missing = Element("missing")->Add<engine::Image>();
    SetItemIcon::SetIconAsync("ABAsset/Art/Atlas/Item.spriteatlas", "item_404", &missing, true, true);
    auto& gone = Element("gone")->Add<engine::Image>();
    SetItemIcon::SetItemIconAsync("item_7", &gone);
    // An empty name leaves the sprite of the image as it is.
    SetItemIcon::SetItemIconAsync("", &image);
    // Destroyed while its load is still pending. The frame comes before the drain, so the result
    // arrives for a target that has already gone.
    engine::Destroy(engine::Handle<engine::Object>(&gone.GetNode()));
    world.RunFrames(1);
    engine::DrainMainThreadQueue();
    EXPECT_EQ(missing.colour.a, 0) << "a failed load leaves the target see-through";
    EXPECT_EQ(missing.sprite, "");
    EXPECT_EQ(image.sprite, "items/item_7");
    EXPECT_THROW(qvuiPos2WorldPos::instance().Dispose(), std::logic_error);

    // A raw image's picture is a file of the content, never one outside it.
    std::vector<std::string> errors;
    const int listener = engine::AddLogListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    auto& raw = Element("raw")->Add<engine::RawImage>();
    SetItemIcon::SetIconAsyncByRawIamge("icons/../../", "secret.png", &raw, true, true);
    engine::DrainMainThreadQueue();
    // The listener holds a reference to the local errors list, so it is removed before an
    // assertion can leave the test early.
    engine::RemoveLogListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a path inside the content"), std::string::npos);
    EXPECT_EQ(raw.texture, 0u);
    EXPECT_EQ(raw.colour.a, 0) << "it stays see-through";
}

TEST_F(ScreenFitsTest, PointsSeenByTheInterfaceCameraLandInRectanglesAndInFrontOfAModelCamera) {
    // Without a renderer the cameras see a 720 by 1280 screen; the canvas is made to match.
    ui.SetScreenSize({720, 1280});
    canvasNode->Find<engine::UiCanvas>()->referenceResolution = {720, 1280};
    const glm::vec3 point{100, 50, 0};
    EXPECT_EQ(qvuiPos2WorldPos::instance().transQVPos2uiPos(point, *canvasNode, nullptr), glm::vec2(0))
        << "no interface camera yet";
    auto uiEye = engine::Node::Create("uiEye");
    uiEye->SetPosition({0, 0, -100});
    auto& uiCamera = uiEye->Add<engine::SceneCamera>();
    uiCamera.orthographic = true;
    // A half height of 640 shows 1280 units over 1280 pixels, so one unit is one pixel. The point
    // at (100, 50) then lies at (70, 70) from a target at (30, -20).
    uiCamera.orthographicHalfHeight = 640;
    uiEye->Add<UICamera>();

    auto target = Element("target");
    target->Find<engine::UiRect>()->anchoredPosition = {30, -20};
    world.RunFrames(1);
    const glm::vec2 local = qvuiPos2WorldPos::instance().transQVPos2uiPos(point, *target, nullptr);
    EXPECT_NEAR(local.x, 70, 0.01f);
    EXPECT_NEAR(local.y, 70, 0.01f);

    auto modelEye = engine::Node::Create("modelEye");
    modelEye->SetPosition({0, 0, -10});
    auto& modelCamera = modelEye->Add<engine::SceneCamera>();
    auto hud = engine::Node::Create("hud");
    hud->SetPosition({0, 0, -30});
    // The distance comes from z alone: -10 - (-30) = 20, and 20 ahead of a camera at -10 is 10.
    // The x and y are proved by a round trip: the model camera must see the placed point at the
    // pixel where the interface camera sees the original.
    const glm::vec3 placed = qvuiPos2WorldPos::instance().transQvPos2WorldPos(point, *hud, modelCamera);
    EXPECT_NEAR(placed.z, 10, 1e-3f) << "20 in front of the model camera: its z less the HUD's";
    const glm::vec3 seen = modelCamera.WorldToScreen(placed);
    const glm::vec3 shown = uiCamera.WorldToScreen(point);
    EXPECT_NEAR(seen.x, shown.x, 0.01f);
    EXPECT_NEAR(seen.y, shown.y, 0.01f);
}

TEST_F(ScreenFitsTest, WorldCanvasesAndTheirFollowersWaitForTheLevelAndUseItsRatios) {
    ui.SetScreenSize({1080, 2400});
    auto worldCanvas = engine::Node::Create("worldCanvas");
    // Three different scales, so that the check can tell which axis was changed.
    worldCanvas->SetLocalScale({2, 3, 5});
    worldCanvas->Add<WorldCanvasScreenFit>();
    world.RunFrames(2);
    EXPECT_EQ(worldCanvas->LocalScale(), glm::vec3(2, 3, 5)) << "nothing changes before the level has its ratios";

    // Follow before the level exists: nothing moves.
    auto anchor = engine::Node::Create("anchor", worldCanvas);
    auto follower = engine::Node::Create("follower");
    follower->SetPosition({7, 2, 9});
    auto& follow = follower->Add<WorldObjFollowUIP>();
    follow.uiAnchorP = anchor;
    follow.canvasTransf = worldCanvas;
    // Switched off and on again because the follower reads its anchor on activation, and the
    // fields were filled only after it was added.
    follower->SetActive(false);
    follower->SetActive(true);
    EXPECT_EQ(follower->Position(), glm::vec3(7, 2, 9));

    auto level = engine::Node::Create("level");
    SceneManger& manager = level->Add<SceneManger>();
    world.RunFrames(2);
    // 1080 / 720 over 2400 / 1280: the canvas narrows across and keeps its height.
    EXPECT_NEAR(worldCanvas->LocalScale().x, 2 / 1.875f * 1.5f, 1e-5f);
    EXPECT_EQ(worldCanvas->LocalScale().y, 3);
    EXPECT_EQ(worldCanvas->LocalScale().z, 1);

    // Each activation replaces only the followed axis by the anchor's place on the canvas.
    worldCanvas->SetLocalScale(glm::vec3(1));
    anchor->SetPosition({3, 4, 0});
    const glm::vec3 onCanvas = manager.GetCamWorldCanvasWorldPos(*worldCanvas, anchor->Position(), 2);
    // If the anchor's z happened to equal the follower's own 9, the z case would pass without
    // anything having moved.
    ASSERT_NE(onCanvas.z, 9);
    struct Case {
        int axis;
        glm::vec3 want;
    };
    const Case cases[] = {{WorldObjFollowUIP::x, {onCanvas.x, 2, 9}}, {WorldObjFollowUIP::z, {7, 2, onCanvas.z}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        // Put back for each case, so that the axis replaced by the previous one does not carry
        // over.
        follower->SetPosition({7, 2, 9});
        follow.axisFollow = c.axis;
        follower->SetActive(false);
        follower->SetActive(true);
        EXPECT_NEAR(follower->Position().x, c.want.x, 1e-5f);
        EXPECT_NEAR(follower->Position().y, c.want.y, 1e-5f);
        EXPECT_NEAR(follower->Position().z, c.want.z, 1e-5f);
    }
}

}  // namespace
