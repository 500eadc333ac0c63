/*
 * Covers two small scene components, both of which do their work when a frame runs. One turns a
 * screen position plus a distance into a world position; the other publishes itself through a
 * static handle.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneCamera.h"
#include "engine/scene/World.h"
#include "framework/tools/SceneProbes.h"

namespace Qv::RDCenter {
namespace {

TEST(SceneProbesTest, ScreenPointBecomesTheWorldPointAtItsDistance) {
    engine::World world;
    auto camera = engine::Node::Create("camera");
    auto& lens = camera->Add<engine::SceneCamera>();
    auto probe = engine::Node::Create("probe");
    auto& tool = probe->Add<CamCanvasPosTransf>();
    tool.cam = engine::Handle<engine::SceneCamera>(&lens);
    tool.tt = engine::Node::Create("screen point");
    tool.showT = engine::Node::Create("marker");
    // The middle of the screen, 10 units away: straight ahead of the camera.
    const glm::vec3 ahead = lens.WorldToScreen(glm::vec3(0, 0, 10));
    // x and y are the screen position, while z carries the distance from the camera. Projecting a
    // known point and feeding it back must return (0, 0, 10) for any screen size.
    tool.tt->SetPosition({ahead.x, ahead.y, 10});
    tool.run = true;
    world.RunFrames(1);
    EXPECT_FALSE(tool.run);
    EXPECT_NEAR(tool.showT->Position().x, 0, 1e-3);
    EXPECT_NEAR(tool.showT->Position().y, 0, 1e-3);
    EXPECT_NEAR(tool.showT->Position().z, 10, 1e-3);
}

TEST(SceneProbesTest, PrefabHolderRemembersTheLastToStart) {
    engine::World world;
    auto& first = engine::Node::Create("a")->Add<DragPrefabMemoryTest>();
    world.RunFrames(1);
    EXPECT_EQ(DragPrefabMemoryTest::instance.Get(), &first);
    auto& second = engine::Node::Create("b")->Add<DragPrefabMemoryTest>();
    // The handle is set when the component starts, not when it is added, so a frame must run
    // before the check. The first holder still exists but is replaced.
    world.RunFrames(1);
    EXPECT_EQ(DragPrefabMemoryTest::instance.Get(), &second);
}

}  // namespace
}  // namespace Qv::RDCenter
