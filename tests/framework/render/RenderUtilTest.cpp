/*
 * Checks the small static helpers for canvases, sorting layers, layer masks and the main camera.
 * Two of them remember earlier answers: SortLayerUtil caches layer ids by name, and CameraUtil
 * holds on to the camera it found. The tests change the engine's state behind those caches to tell
 * a remembered answer from a fresh one. The fixture resets the layer order and the name cache
 * around each test, because both outlive it.
 */
#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "engine/ui/SortingLayers.h"
#include "framework/render/CameraUtil.h"
#include "framework/render/LayerMaskUtil.h"
#include "framework/render/RenderUtil.h"
#include "framework/render/SortLayerUtil.h"

namespace Qv::RDCenter {
namespace {

class RenderUtilTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        engine::SortingLayers::SetOrder({"Bottom", "Default", "Top"});
        // The cache has to be emptied whenever the order is replaced for a new test, or names
        // would still answer with ids from an earlier one.
        SortLayerUtil::ClearCache();
    }
    void TearDown() override {
        engine::SortingLayers::SetOrder({});
        SortLayerUtil::ClearCache();
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    engine::UiCanvas* Canvas(const std::string& name) { return &engine::Node::Create(name)->Add<engine::UiCanvas>(); }

    engine::World world;
};

TEST_F(RenderUtilTest, ListSettersSkipTheDeadAndRefuseWhatNamesNoLayer) {
    engine::UiCanvas* first = Canvas("first");
    engine::UiCanvas* dead = Canvas("dead");
    engine::DestroyNow(engine::Handle<engine::Object>(dead));
    // One live canvas among a null and a destroyed one: every setter below must reach the first
    // and pass over the others without a fault.
    const std::vector<engine::UiCanvas*> canvases{first, nullptr, dead};

    RenderUtil::SetSortingOrder(canvases, 7);
    EXPECT_EQ(first->sortingOrder, 7);
    EXPECT_EQ(dead->sortingOrder, 0);
    RenderUtil::SetSortingLayerID(canvases, engine::SortingLayers::NameToID("Nowhere"));
    // Neither an id asked for under an unregistered name nor an arbitrary number may move the
    // canvas off its layer.
    RenderUtil::SetSortingLayerID(canvases, 12345);
    EXPECT_EQ(first->sortingLayer, "Default");
    RenderUtil::SetSortingLayerID(canvases, engine::SortingLayers::NameToID("Top"));
    EXPECT_EQ(first->sortingLayer, "Top");
    RenderUtil::SetSortingLayerName(canvases, "");
    EXPECT_EQ(first->sortingLayer, "Top");
    RenderUtil::SetSortingLayerName(canvases, "Bottom");
    EXPECT_EQ(first->sortingLayer, "Bottom");

    RenderUtil::SetScenitLayer(canvases, 5);
    EXPECT_EQ(first->GetNode().Layer(), 5);
    RenderUtil::SetRenderEnable(canvases, false);
    EXPECT_FALSE(first->Enabled());
    // An empty list is valid input; TearDown would catch a fault raised for it.
    RenderUtil::SetSortingOrder({}, 1);
}

TEST_F(RenderUtilTest, SortingLayerNamesAreRememberedOnlyWhenValid) {
    // A start value that is not the expected id shows that the call really writes its result.
    int id = -7;
    ASSERT_TRUE(SortLayerUtil::ConvertNameToID("Top", id));
    const int top = id;
    EXPECT_EQ(top, engine::SortingLayers::NameToID("Top"));
    // The order changes here without ClearCache, so "Top" is no longer registered and only the
    // cache can still answer for it.
    engine::SortingLayers::SetOrder({});
    id = -7;
    EXPECT_TRUE(SortLayerUtil::ConvertNameToID("Top", id)) << "a remembered name is answered from the cache";
    EXPECT_EQ(id, top);

    // If this failure were cached, the same call would go on failing after the name is registered
    // on the next line.
    EXPECT_FALSE(SortLayerUtil::ConvertNameToID("Later", id));
    engine::SortingLayers::SetOrder({"Later"});
    EXPECT_TRUE(SortLayerUtil::ConvertNameToID("Later", id)) << "a failed name was not remembered";
    EXPECT_EQ(id, engine::SortingLayers::NameToID("Later"));
    EXPECT_TRUE(SortLayerUtil::ConvertNameToID(std::string(SortLayerUtil::kDefault), id));
    EXPECT_EQ(id, 0);
}

TEST_F(RenderUtilTest, LayerMasksAndTheMainCamera) {
    // Layer n is bit n of a 32-bit mask, so only 0 to 31 can be contained. Shifting by -1 or 32
    // would be undefined, hence the range must be checked even when all bits are set.
    EXPECT_FALSE(LayerMaskUtil::ContainsLayer(~0u, -1));
    EXPECT_TRUE(LayerMaskUtil::ContainsLayer(1u, 0));
    EXPECT_FALSE(LayerMaskUtil::ContainsLayer(2u, 0));
    EXPECT_TRUE(LayerMaskUtil::ContainsLayer(0x80000000u, 31));
    EXPECT_FALSE(LayerMaskUtil::ContainsLayer(~0u, 32));

    EXPECT_EQ(CameraUtil::mainCamera(), nullptr);
    auto& overlay = engine::Node::Create("ui camera")->Add<engine::SceneCamera>();
    overlay.depth = 5;
    auto& scene = engine::Node::Create("scene camera")->Add<engine::SceneCamera>();
    // The camera with the lower depth draws first: -1 beats 5, although the other camera was
    // created earlier.
    scene.depth = -1;
    EXPECT_EQ(CameraUtil::mainCamera(), &scene) << "the camera that draws first";
    // A fresh search would now choose this camera, so getting the other one shows that the first
    // answer is held.
    overlay.depth = -10;
    EXPECT_EQ(CameraUtil::mainCamera(), &scene) << "kept while it lives";
    // Destroying the node ends the held answer, and the next call searches again among the cameras
    // left.
    engine::DestroyNow(scene.NodeHandle());
    EXPECT_EQ(CameraUtil::mainCamera(), &overlay);
}

}  // namespace
}  // namespace Qv::RDCenter
