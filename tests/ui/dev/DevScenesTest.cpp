#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/StringTable.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/render/MeshData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/render/CameraUtil.h"
#include "ui/dev/DevHighlightTrial.h"
#include "ui/vista/BakedRoot.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/SortGraphicRenderQueue.h"
#include "ui/vista/SortRendererQueue.h"
#include "ui/vista/UIFollowers.h"
#include "ui/vista/UIMaskWithFollower.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace {

using namespace Qv::RDCenter::Vista;

/// The developer scene of followers and drawing order, from the baked content, over the real window root.
class DevScenes : public Qv::RDCenter::Vista::BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        world.Scenes().Load("DevFollowers", engine::LoadMode::Single);
        world.RunFrames(6);
        ui.RunLayout();
    }
    void TearDown() override { BakedRoot::TearDown(); }
    engine::Node& Named(const std::string& path) {
        engine::Node* node = world.Scenes().Find("DevFollowers")->RootAt(0).FindChild(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    /// The screen box a rectangle covers, from its laid-out corners.
    engine::UiBox ScreenBox(engine::Node& node) {
        const engine::UiBox& box = node.Find<engine::UiRect>()->Box();
        const glm::vec2 a = ui.LocalToScreen(node, box.min), b = ui.LocalToScreen(node, box.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    /// The screen box of a box in a node's own space, seen by the main camera.
    static engine::UiBox Projected(const engine::Node& node, glm::vec3 low, glm::vec3 high) {
        engine::SceneCamera* main = Qv::RDCenter::CameraUtil::mainCamera();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                  corner & 4 ? high.z : low.z);
            const glm::vec2 screen(main->WorldToScreen(node.TransformPoint(local)));
            lo = glm::min(lo, screen);
            hi = glm::max(hi, screen);
        }
        return {lo, hi};
    }
};

TEST_F(DevScenes, FramesKeepOverTheirToysAndTheMarkerLinesUpWithTheBoardsAnchor) {
    const engine::MeshData goose = engine::ReadMeshFile(engine::ContentPath("models/goose.mesh").string());
    const engine::UiBox expected = Projected(Named("Goose"), goose.boundsMin, goose.boundsMax);
    const engine::UiBox framed = ScreenBox(Named("Frames/Panel/MeshFrame"));
    // The frame is the mesh's screen box with 10 units of margin on every side (0.96 pixels a unit here).
    const glm::vec2 margin = glm::vec2(10) * (1280.0f / 1334.0f);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(framed.min[axis], expected.min[axis] - margin[axis], 1.5f) << axis;
        EXPECT_NEAR(framed.max[axis], expected.max[axis] + margin[axis], 1.5f) << axis;
    }

    // The duck is turned: its frame is the box along the world's axes around the turned mesh, wider than the mesh's
    // own box seen straight on.
    engine::Node& duck = Named("Duck");
    const engine::MeshData duckMesh = engine::ReadMeshFile(engine::ContentPath("models/duck.mesh").string());
    const engine::UiBox drawn = ScreenBox(Named("Frames/Panel/RendererFrame"));
    const engine::UiBox straight = Projected(duck, duckMesh.boundsMin, duckMesh.boundsMax);
    const glm::vec2 centre(Qv::RDCenter::CameraUtil::mainCamera()->WorldToScreen(duck.Position()));
    EXPECT_TRUE(drawn.min.x < centre.x && centre.x < drawn.max.x && drawn.min.y < centre.y && centre.y < drawn.max.y);
    EXPECT_GT(drawn.Size().x, straight.Size().x);

    EXPECT_NEAR(Named("Marker").Position().x, Named("Board/Anchor").Position().x, 1e-4f);
    EXPECT_NE(Named("Marker").Position().x, -1.5f) << "it moved";

    // The marker's sphere collider of radius 1 under a scale of 0.35 gives a box 0.35 on each side of its centre.
    engine::Node& marker = Named("Marker");
    const engine::UiBox sphere = Projected(marker, glm::vec3(-1), glm::vec3(1));
    const engine::UiBox collided = ScreenBox(Named("Frames/Panel/ColliderFrame"));
    const glm::vec2 thin = glm::vec2(6) * (1280.0f / 1334.0f);
    EXPECT_NEAR(collided.min.x, sphere.min.x - thin.x, 1.5f);
    EXPECT_NEAR(collided.max.y, sphere.max.y + thin.y, 1.5f);

    // The anchor's frame sits over the anchor's box on the board, 8 units out.
    const engine::UiBox anchor = ScreenBox(Named("Board/Anchor"));
    const engine::UiBox around = ScreenBox(Named("Frames/Panel/AnchorFrame"));
    const glm::vec2 eight = glm::vec2(8) * (1280.0f / 1334.0f);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(around.min[axis], anchor.min[axis] - eight[axis], 1.5f) << axis;
        EXPECT_NEAR(around.max[axis], anchor.max[axis] + eight[axis], 1.5f) << axis;
    }

    // The dot stands over the goose's head: its position plus 0.85 up.
    const glm::vec2 head(
        Qv::RDCenter::CameraUtil::mainCamera()->WorldToScreen(Named("Goose").Position() + glm::vec3(0, 0.85f, 0)));
    const engine::UiBox dot = ScreenBox(Named("Frames/Panel/GooseDot"));
    EXPECT_NEAR((dot.min.x + dot.max.x) / 2, head.x, 1.5f);
    EXPECT_NEAR((dot.min.y + dot.max.y) / 2, head.y, 1.5f);
}

TEST_F(DevScenes, TheDrawingOrderPanelLiftsItsBadgeAndItsStarByTheirQueues) {
    UIWindow* window = QvVista::GetPanelUIWindow("DevSortPanel");
    ASSERT_NE(window, nullptr) << "the scene opens the panel";
    engine::Node& view = *window->viewObject();
    engine::Node& sparks = *view.FindChild("sparks");
    auto* star = sparks.FindChild("star/look")->Find<engine::SpriteRenderer>();
    auto* heart = sparks.FindChild("heart/look")->Find<engine::SpriteRenderer>();
    EXPECT_EQ(star->RenderQueue(), 3100);
    EXPECT_EQ(heart->RenderQueue(), 3000);
    EXPECT_EQ(star->sortingOrder, window->sortOrderBase());
    EXPECT_EQ(heart->sortingOrder, window->sortOrderBase());
    EXPECT_TRUE(star->Enabled() && heart->Enabled());
    // The sparkle takes the order above the window's; the toys stand in front of its plane and claim the depth.
    EXPECT_EQ(view.FindChild("shine/look")->Find<engine::SpriteRenderer>()->sortingOrder, window->sortOrderBase() + 1);
    EXPECT_FLOAT_EQ(window->planeCapacity(), 152);

    // The queued badge draws over the next cell in its canvas; the plain one stays under it.
    const auto* queued = view.FindChild("frame/queuedA/badge")->Find<engine::Image>();
    const auto* plain = view.FindChild("frame/plainA/badge")->Find<engine::Image>();
    const auto* next = view.FindChild("frame/queuedB")->Find<engine::Image>();
    EXPECT_GT(queued->RenderQueue(), next->RenderQueue());
    EXPECT_EQ(plain->RenderQueue(), next->RenderQueue());
    EXPECT_EQ(next->material, engine::Material::Default()) << "the shared material is untouched";

    // The lifted cell's own canvas draws one order above the view's, over the cell drawn after it.
    const auto* lifted = view.FindChild("frame/liftedA")->Find<engine::UiCanvas>();
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, window->sortOrderBase() + 1);
    EXPECT_EQ(view.Find<engine::UiCanvas>()->sortingOrder, window->sortOrderBase());

    // The panel's invisible cover takes taps beside its frame, so none reaches the scene beneath.
    ui.RunLayout();
    engine::Node* hit = ui.HitAt({360, 1240});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, &view);
}

/// The developer scene of the highlight mask over the drawing-order panel.
class DevHighlightScene : public Qv::RDCenter::Vista::BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        // Its taps show as toasts of its own texts.
        engine::StringTable::Get().Load(engine::ContentFolder() / "strings");
        engine::StringTable::Get().SetLanguage("en");
        world.Scenes().Load("DevHighlight", engine::LoadMode::Single);
        world.RunFrames(8);
        ui.RunLayout();
    }
    engine::UiBox ScreenBox(engine::Node& node) {
        const engine::UiBox& box = node.Find<engine::UiRect>()->Box();
        const glm::vec2 a = ui.LocalToScreen(node, box.min), b = ui.LocalToScreen(node, box.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    void Tap(glm::vec2 at) {
        ui.PointerDown(at);
        ui.PointerUp(at);
        world.RunFrame(false);
    }
};

TEST_F(DevHighlightScene, TheHoleSitsOverItsTargetAndTapsOnItAndBesideItAreTold) {
    auto* view = ViewOf<UIMaskWithFollowerView>("UIMaskWithFollowerView");
    ASSERT_NE(view, nullptr);
    UIMaskWithFollowerRT* mask = view->maskRT();
    ASSERT_NE(mask, nullptr) << "the scene aims the hole, which makes the mask";

    // The mask's canvas is drawn into the texture the background shows, not on the screen.
    ASSERT_TRUE(mask->renderTexture());
    EXPECT_EQ(mask->canvasCamera()->targetTexture, *mask->renderTexture());
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(360, 640));
    EXPECT_TRUE(mask->canvas()->DrawsIntoTexture());
    EXPECT_EQ(view->m_Background->GetNode().Find<engine::RawImage>()->renderTexture, *mask->renderTexture());

    // The hole and the highlight button both lie over the panel's button, a little wider.
    engine::Node& button = *QvVista::GetPanelUIWindow("DevSortPanel")->viewObject()->FindChild("cdBtn");
    const engine::UiBox target = ScreenBox(button);
    for (engine::Node* over : {mask->m_Follower.Get(), &view->m_Highlight->GetNode()}) {
        const engine::UiBox box = ScreenBox(*over);
        EXPECT_NEAR(glm::distance(box.At({0.5f, 0.5f}), target.At({0.5f, 0.5f})), 0, 1) << over->Name();
        EXPECT_GT(box.Size().x, target.Size().x) << over->Name();
        EXPECT_LT(box.Size().x, target.Size().x + 40) << over->Name();
    }

    std::vector<bool> taps;
    view->onMaskClick().Add([&](bool onHole) { taps.push_back(onHole); });
    Tap(target.At({0.5f, 0.5f}));
    Tap({360, 300});
    Tap(target.At({0.1f, 0.5f}));
    EXPECT_EQ(taps, (std::vector<bool>{true, false, true}));
    auto* trial = world.Scenes().Find("DevHighlight")->RootAt(0).Find<DevHighlightTrial>();
    EXPECT_EQ(trial->lastTap(), true);
}

}  // namespace
