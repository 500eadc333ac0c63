/*
 * Opens real panel windows from templates written to a temporary folder and checks what ranks
 * their content: sorting orders, depth, render queues, canvas comparison and the loading of views
 * through an agent. Opening a window starts the load of its view; some frames later the components
 * inside have found their window, taken their orders from its base and claimed room in it, which
 * lifts the windows above. The root is given a bare pointer to the loader in use, so a test that
 * swaps the loader must put the fixture's back before its own goes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "content/assets/AAS.h"
#include "content/assets/LoadAASAsyncAgent.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/BakedContentFolder.h"
#include "ui/vista/PlaceRenderer.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/SortCanvasOrder.h"
#include "ui/vista/SortGraphicRenderQueue.h"
#include "ui/vista/SortRendererOrder.h"
#include "ui/vista/SortRendererQueue.h"
#include "ui/vista/UILayer.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"
#include "ui/vista/VistaUtil.h"

namespace Qv::RDCenter::Vista {
namespace {

/// A view with nothing of its own to do.
class QuietView : public UIViewBase {
public:
    void OnViewOpen() override {}
    void OnViewClose() override {}
};
// Makes the class known by name, so that the templates below can list QuietView among their
// components.
ENGINE_COMPONENT(QuietView)

/// A panel with a nested canvas, three sprites under one order component and a placed model.
constexpr const char* kNested = R"({"name": "Nested", "components": [
    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "UiCanvas"}, {"type": "QuietView"}],
  "children": [
    {"name": "inner", "components": [{"type": "UiRect"}, {"type": "UiCanvas"}, {"type": "SortCanvasOrder"}]},
    {"name": "sparks", "components": [{"type": "SortRendererOrder", "m_OrderOffsets": [0, 2]}],
     "children": [{"name": "a", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "b", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "c", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "model", "components": [{"type": "PlaceRenderer", "_placeOffset": 2, "_placeAmount": 15,
       "m_ModelRenderers": ["@model/toy"]}],
     "children": [{"name": "toy", "components": [{"type": "ModelRenderer"}]}]}]})";
/// A panel with two sparks under a render queue of 3100 and two images under a queue not chosen yet.
constexpr const char* kQueued = R"({"name": "Queued", "components": [
    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "UiCanvas"}, {"type": "QuietView"}],
  "children": [
    {"name": "glow", "components": [{"type": "SortRendererQueue", "_matRenderQueue": 3100}],
     "children": [{"name": "a", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "b", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "badge", "components": [{"type": "SortGraphicRenderQueue"}],
     "children": [{"name": "x", "components": [{"type": "UiRect"}, {"type": "Image"}]},
                  {"name": "y", "components": [{"type": "UiRect"}, {"type": "Image"}]}]}]})";
// A panel without sorted content, used as the neighbour whose base order shows how much room the
// window below has claimed.
constexpr const char* kPlain = R"({"name": "Plain", "components": [
    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "UiCanvas"}, {"type": "QuietView"}]})";

class SortingUnderWindow : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder;
        // within one process TearDown removes it before the next test.
        folder_ = std::filesystem::temp_directory_path() / ("sorting-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "templates/ui/panels");
        // Each stream is a temporary that is flushed and closed at the end of its statement, so
        // the files are complete before the library is built on the folder.
        std::ofstream(folder_ / "templates/ui/panels/Nested.json") << kNested;
        std::ofstream(folder_ / "templates/ui/panels/Plain.json") << kPlain;
        std::ofstream(folder_ / "templates/ui/panels/Queued.json") << kQueued;
        panels_ = std::make_unique<engine::TemplateLibrary>(folder_);
        content_ = std::make_unique<engine::TemplateLibrary>(engine::testing::BakedContentFolder());
        ui.SetScreenSize({750, 1334});
        loader_ = std::make_unique<TemplateViewAssetLoader>(*panels_);
        content_->Instantiate("ui/UIRoot");
        root = UIRoot::Instance();
        root->setLoadAssetAsyncAgent(loader_.get());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    engine::World world;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TemplateLibrary> panels_;
    std::unique_ptr<engine::TemplateLibrary> content_;
    // Built over *panels_ and declared after it, so it is destroyed first.
    std::unique_ptr<IViewAssetLoader> loader_;
    UIRoot* root = nullptr;
};

// Follows one window's room as its content asks for more. At first the nested canvas stands at
// base + 1 and the window holds 2 orders, so the window above starts at base + 2. The sprites
// start from base + 1 as well and add their offsets 0, 2 and, for the third, none.
TEST_F(SortingUnderWindow, NestedContentDrawsJustAboveItsViewAndClaimsOrders) {
    UIWindow* nested = QvVista::OpenPanelUIWindow("Nested");
    UIWindow* above = QvVista::OpenPanelUIWindow("Plain");
    world.RunFrames(3);
    ASSERT_NE(nested->viewObject(), nullptr);
    auto* sorter = nested->viewObject()->FindInChildren<SortCanvasOrder>();
    engine::UiCanvas* inner = sorter->canvas();
    const int base = nested->sortOrderBase();
    EXPECT_EQ(inner->sortingOrder, base + 1);
    EXPECT_TRUE(inner->overrideSorting);
    EXPECT_EQ(inner->sortingLayer, engine::SortingLayers::IDToName(nested->GetUILayer()->sortLayerID()));
    EXPECT_EQ(nested->sortCapacity(), 2) << "the default claim fits";
    EXPECT_EQ(above->sortOrderBase(), base + 2);

    std::vector<int> orders;
    for (const auto& sprite : nested->viewObject()->FindInChildren<SortRendererOrder>()->renderers()) {
        orders.push_back(sprite->sortingOrder);
    }
    EXPECT_EQ(orders, (std::vector<int>{base + 1, base + 3, base + 1})) << "a missing offset counts as 0";

    // A larger claim grows the window and lifts the one above; a smaller one later changes nothing.
    sorter->setSortOrderOffset(3);
    sorter->setSortOrderAmount(2);
    sorter->setSortOrderAmount(-4);
    // The new claim is offset 3 plus amount 2, which makes 5 orders; the amount of -4 does not
    // take that back.
    world.RunFrame(false);
    EXPECT_EQ(inner->sortingOrder, base + 3);
    EXPECT_EQ(nested->sortCapacity(), 5);
    EXPECT_EQ(above->sortOrderBase(), base + 5);
    sorter->setSortOrderOffset(1);
    world.RunFrame(false);
    EXPECT_EQ(nested->sortCapacity(), 5);

    // Moving the window re-bases the nested canvas at once, without waiting for a frame.
    nested->setWindowIndex(-1);
    EXPECT_EQ(inner->sortingOrder, nested->sortOrderBase() + 1);
    // Index -1 has put the window above Plain, which was over it until now.
    EXPECT_GT(nested->sortOrderBase(), above->sortOrderBase());

    nested->setVisible(false);
    EXPECT_FALSE(inner->Enabled());
    nested->setVisible(true);
    EXPECT_TRUE(inner->Enabled());
}

TEST_F(SortingUnderWindow, PlacedContentStandsInFrontOfItsWindowAndFollowsItsView) {
    UIWindow* nested = QvVista::OpenPanelUIWindow("Nested");
    UIWindow* plain = QvVista::OpenPanelUIWindow("Plain");
    world.RunFrames(3);
    engine::Node& model = nested->viewObject()->FindInChildren<PlaceRenderer>()->GetNode();
    // The place offset of 2 becomes z -2 in the window's own space, so the window's matrix gives
    // the expected world position whatever its depth and scale. The room claimed is offset plus
    // amount: 2 + 15 = 17.
    const glm::vec3 expected = glm::vec3(nested->GetNode().WorldMatrix() * glm::vec4(0, 0, -2, 1));
    EXPECT_NEAR(glm::distance(model.Position(), expected), 0, 1e-4);
    EXPECT_FLOAT_EQ(nested->planeCapacity(), 17);
    auto* toy = model.FindInChildren<engine::ModelRenderer>();
    nested->setVisible(false);
    EXPECT_FALSE(toy->Enabled()) << "its models hide with the window";
    nested->setVisible(true);
    EXPECT_TRUE(toy->Enabled());

    // Under another view, the content follows that view's window from the next frame on.
    engine::Node& inner = nested->viewObject()->FindInChildren<SortCanvasOrder>()->GetNode();
    inner.SetParent(engine::Handle<engine::Node>(plain->viewObject()));
    world.RunFrame(false);
    // The component must look its window up again after the move; one remembered from before would
    // keep the canvas at the old window's orders.
    EXPECT_EQ(inner.Find<SortCanvasOrder>()->parentUIWindow(), plain);
    EXPECT_EQ(inner.Find<engine::UiCanvas>()->sortingOrder, plain->sortOrderBase() + 1);
}

/// The engine's error lines while it lives.
class ErrorCapture {
public:
    // The listener captures this object's address, so the object must stay where it was built for
    // as long as it listens.
    ErrorCapture() {
        id_ = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied into a string that outlives the call.
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    // Without this, a later error would be appended to a vector that no longer exists.
    ~ErrorCapture() { engine::RemoveLogListener(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// A component replaces each shared material under it with one clone and sets the queue on that
// clone, so other users of the shared material are not affected. The test reads the clone records
// first, then changes the queue through the setting and directly, and last gives the original
// material back.
TEST_F(SortingUnderWindow, RenderQueuesChangeOneCloneOfEachSharedMaterial) {
    ErrorCapture errors;
    UIWindow* window = QvVista::OpenPanelUIWindow("Queued");
    world.RunFrames(3);
    ASSERT_NE(window->viewObject(), nullptr);
    auto& glow = *window->viewObject()->FindInChildren<SortRendererQueue>();
    auto& badge = *window->viewObject()->FindInChildren<SortGraphicRenderQueue>();
    const std::shared_ptr<engine::Material> shared = engine::Material::Default();

    // The two sparks shared the default material: one clone, drawn by both, at the window's own order.
    ASSERT_EQ(glow.materialCloneDataList().size(), 1u);
    const auto& sparks = *glow.materialCloneDataList().front();
    EXPECT_EQ(sparks.original, shared);
    EXPECT_EQ(sparks.RendererList.size(), 2u);
    for (const auto& sprite : glow.renderers()) {
        EXPECT_EQ(sprite->sharedMaterial, sparks.instance);
        EXPECT_EQ(sprite->sortingOrder, window->sortOrderBase());
    }
    EXPECT_EQ(sparks.instance->renderQueue, 3100);
    EXPECT_EQ(shared->renderQueue, engine::Material::kDefaultQueue) << "the shared material is untouched";
    EXPECT_EQ(glow.GetMaterialCloneData(shared), &sparks);
    EXPECT_EQ(window->sortCapacity(), 2) << "a queue claims no orders";

    // The images' queue was never chosen: refused with one error, and the clone keeps the queue it was copied with.
    const auto& images = *badge.materialCloneDataList().front();
    EXPECT_EQ(badge.graphics().front()->material, images.instance);
    EXPECT_EQ(images.instance->renderQueue, engine::Material::kDefaultQueue);
    // The badge's template names no queue, so its value is still -1 when the first update runs.
    // The whole list is compared, which also shows that the valid 3100 raised no error.
    EXPECT_EQ(
        errors.lines,
        (std::vector<std::string>{"UpdateRenderQueue:badge (SortGraphicRenderQueue) Fail, Invalid Queue Value:-1"}));

    // The ends of the range are 0 and 5000; a queue set through the setting waits for the next frame.
    glow.setMatRenderQueue(5000);
    EXPECT_EQ(sparks.instance->renderQueue, 3100);
    struct Case {
        int queue;
        int want;
    };
    // The order counts: a refused value leaves the queue of the case before it. So 5001 keeps
    // 5000, and -2 keeps 0.
    for (const Case& c : {Case{5000, 5000}, Case{5001, 5000}, Case{0, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.queue);
        glow.setMatRenderQueue(c.queue);
        badge.setMatRenderQueue(c.queue);
        world.RunFrame(false);
        EXPECT_EQ(sparks.instance->renderQueue, c.want);
        EXPECT_EQ(images.instance->renderQueue, c.want);
        EXPECT_EQ(glow.matRenderQueue(), c.queue) << "a refused value stays in the setting";
    }
    // One error from the unchosen queue, plus two refused values times two components: 1 + 4 = 5.
    EXPECT_EQ(errors.lines.size(), 5u) << "5001 and -2 refused by both";
    // A queue applied directly is remembered by the drawables' component and not by the graphics'.
    glow.UpdateRenderQueue(3200);
    badge.UpdateRenderQueue(3200);
    EXPECT_EQ(glow.matRenderQueue(), 3200);
    // Still the last case's value, although the clone itself is at 3200.
    EXPECT_EQ(badge.matRenderQueue(), -2);
    EXPECT_EQ(images.instance->renderQueue, 3200);

    // Hiding the window hides the sparks and leaves the images to their canvas.
    window->setVisible(false);
    EXPECT_FALSE(glow.renderers().front()->Enabled());
    EXPECT_TRUE(badge.graphics().front()->Enabled());
    window->setVisible(true);
    EXPECT_TRUE(glow.renderers().back()->Enabled());

    // Giving the shared material back, and letting the clone go.
    auto record = RendererMaterialCloneData::Create(sparks.original, &sparks.RendererList);
    EXPECT_NE(record->instance, sparks.instance) << "each record clones afresh";
    // This record was made over the glow's own list of sprites, so restoring it takes the glow's
    // clone off them and puts the shared material back.
    record->RestoreOriginalMaterial();
    EXPECT_EQ(glow.renderers().front()->sharedMaterial, shared);
    RendererMaterialCloneData::Destroy(record);
    // Destroy also clears the caller's pointer, so the record cannot be used by mistake
    // afterwards.
    EXPECT_EQ(record, nullptr);
    // A null list is accepted and counts as an empty one.
    EXPECT_TRUE(GraphicMaterialCloneData::Create(shared, nullptr)->graphicList.empty());
}

// The comparison is three-way: negative when the first canvas sorts before the second. Mode
// outweighs order, as the overlay with order 1 still comes after the camera canvas with 9. The
// camera and world canvases share order 9, so there the mode alone decides. Null sorts before a
// canvas.
TEST_F(SortingUnderWindow, CanvasesCompareByModeThenOrderThenTree) {
    auto make = [](const char* name, engine::CanvasMode mode, int order) {
        engine::Handle<engine::Node> node = engine::Node::Create(name);
        auto& canvas = node->Add<engine::UiCanvas>();
        canvas.mode = mode;
        canvas.sortingOrder = order;
        return &canvas;
    };
    engine::UiCanvas* overlayLow = make("overlayLow", engine::CanvasMode::Overlay, 1);
    engine::UiCanvas* overlayHigh = make("overlayHigh", engine::CanvasMode::Overlay, 5);
    engine::UiCanvas* camera = make("camera", engine::CanvasMode::Camera, 9);
    engine::UiCanvas* world3d = make("world", engine::CanvasMode::World, 9);
    const auto& compare = VistaUtil::CompareSortCanvas();
    EXPECT_GT(compare(overlayLow, camera), 0) << "overlay canvases sort after camera ones";
    EXPECT_LT(compare(world3d, camera), 0) << "world canvases first";
    EXPECT_LT(compare(overlayLow, overlayHigh), 0);
    EXPECT_EQ(compare(overlayHigh, overlayHigh), 0);
    EXPECT_LT(compare(nullptr, overlayLow), 0);
    EXPECT_GT(compare(overlayLow, nullptr), 0);

    // A nested canvas without its own sorting sorts as the canvas that holds it.
    engine::Handle<engine::Node> child = engine::Node::Create("child", overlayHigh->NodeHandle());
    auto& nested = child->Add<engine::UiCanvas>();
    EXPECT_EQ(CanvasExt::GetSortCanvas(&nested), overlayHigh);
    nested.overrideSorting = true;
    EXPECT_EQ(CanvasExt::GetSortCanvas(&nested), &nested);
    nested.overrideSorting = false;
    // Without its own sorting the child takes over its holder's order of 5, so the two tie and
    // their place in the tree settles it.
    EXPECT_GT(compare(&nested, overlayHigh), 0) << "equal orders fall back to the tree: the child comes after";

    EXPECT_LT(VistaUtil::CompareSortUILayer()(root->GetUILayer("Normal"), root->GetUILayer("Tip")), 0);
    EXPECT_EQ(VistaUtil::CompareSortUILayer()(nullptr, nullptr), 0);
}

TEST_F(SortingUnderWindow, ViewsLoadThroughTheAssetSystemsAgent) {
    // The content folder is global, so the old one is kept and put back at the end for the tests
    // that follow.
    const std::filesystem::path previous = engine::ContentFolder();
    engine::SetContentFolder(folder_);
    AASystem::AAS::InitEnterPlay();
    LoadAASAsyncAgent agent;
    AgentViewAssetLoader viewLoader(agent, *panels_);
    root->setLoadAssetAsyncAgent(&viewLoader);
    std::vector<std::string> errors;
    // The listener writes to a local list and must be removed before the function ends. The checks
    // in this test are EXPECTs, which do not return early, so the clean-up below is reached even
    // after a failure.
    const int listener = engine::AddLogListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });

    UIWindow* window = QvVista::OpenPanelUIWindow("Plain");
    UIWindow* missing = QvVista::OpenPanelUIWindow("Absent");
    // The load takes a number of frames that is not fixed, so the loop stops as soon as the view
    // is there and gives up after 30.
    for (int frame = 0; frame < 30 && !window->viewObject(); ++frame) world.RunFrame(false);
    // Further frames give the absent template time to be reported, and a repeated report time to
    // show up in the count.
    world.RunFrames(5);
    EXPECT_NE(window->viewObject(), nullptr);
    EXPECT_EQ(missing->viewObject(), nullptr);
    const auto loadErrors = std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("does not load") != std::string::npos;
    });
    EXPECT_EQ(loadErrors, 1) << "an absent template is reported once";

    engine::RemoveLogListener(listener);
    // The window is closed, and two frames run, while the local loader is still the root's. The
    // fixture's loader then takes over before the local one goes out of scope.
    QvVista::ClosePanelUIWindow("Plain");
    world.RunFrames(2);
    root->setLoadAssetAsyncAgent(loader_.get());
    engine::SetContentFolder(previous);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
