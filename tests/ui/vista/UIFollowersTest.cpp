/*
 * Checks that interface rectangles land on the things they follow: a collider's projected box,
 * another rectangle, or a point in the world. The fixture builds two cameras, one for the scene
 * and one for the canvas; a test adds a follower under the shared panel, gives it a target and
 * lets frames and layout run. Where a follower ended up is read back in screen pixels and compared
 * with the main camera's own projection or with the target's screen box. Other tests count updates
 * or read box axes directly, without looking at the screen.
 */
#include <gtest/gtest.h>

#include "engine/physics/SceneBodies.h"
#include "engine/render/CanvasCamera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/vista/UIFollowers.h"

namespace Qv::RDCenter::Vista {
namespace {

constexpr glm::vec2 kScreen{720, 1280};

/// A main camera ten units behind the origin looking at it, and an interface canvas drawn by a camera of its own,
/// with a full-screen panel whose children follow things.
class Followers : public testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize(kScreen);
        eye = engine::Node::Create("main camera");
        main = &eye->Add<engine::SceneCamera>();
        eye->SetPosition({0, 0, -10});
        auto uiEye = engine::Node::Create("ui camera");
        auto& uiCamera = uiEye->Add<engine::SceneCamera>();
        uiCamera.depth = 10;
        canvasNode = engine::Node::Create("canvas");
        auto& canvas = canvasNode->Add<engine::UiCanvas>();
        canvas.mode = engine::CanvasMode::Camera;
        canvas.referenceResolution = kScreen;
        canvasNode->Add<engine::CanvasCamera>().camera = engine::Handle<engine::SceneCamera>(&uiCamera);
        panel = engine::Node::Create("panel", canvasNode);
        panel->Add<engine::UiRect>().Stretch();
        target = engine::Node::Create("toy");
        Settle();
    }

    // Makes a node under the panel with a rectangle and a follower of type T on it. The rectangle
    // is added here because the tests read the result back through it with Find.
    template <class T>
    T& Follower(const char* name = "follower") {
        auto node = engine::Node::Create(name, panel);
        node->Add<engine::UiRect>();
        return node->Add<T>();
    }

    // The order matters: followers move their rectangles during the frame, and the layout pass
    // after it turns those changes into the boxes that ScreenBox reads.
    void Settle() {
        world.RunFrame(false);
        ui.RunLayout();
    }

    /// The screen box a rectangle covers, from its laid-out corners.
    engine::UiBox ScreenBox(engine::Node& node) {
        const engine::UiBox& box = node.Find<engine::UiRect>()->Box();
        // Both corners are converted and then sorted per axis, so the result has min below max
        // even if the conversion flips a direction.
        const glm::vec2 a = ui.LocalToScreen(node, box.min), b = ui.LocalToScreen(node, box.max);
        return {glm::min(a, b), glm::max(a, b)};
    }

    engine::World world;
    engine::UiSystem ui{world};
    engine::Handle<engine::Node> eye, canvasNode, panel, target;
    engine::SceneCamera* main = nullptr;
};

TEST_F(Followers, BoxFollowerCoversTheScreenBoxOfItsTargetWithItsMargin) {
    auto& follower = Follower<BoxUIFollower>();
    follower.m_TargetExtends = {1, 1, 1};
    follower.m_OutlineSize = {5, 5};
    target->SetPosition({2, 1, 0});
    follower.SetFollowTarget(&target->Add<engine::Collider>());
    Settle();

    // The cube spans x 1..3, y 0..2, z -1..1; its near and far faces show at different sizes.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // The bits of corner pick the sides: 5 is binary 101, giving x 3, y 0 and z 1. All eight
    // corners are projected because the nearer face spreads wider on the screen than the far one.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 world(corner & 1 ? 3 : 1, corner & 2 ? 2 : 0, corner & 4 ? 1 : -1);
        const glm::vec2 screen = glm::vec2(main->WorldToScreen(world));
        lo = glm::min(lo, screen);
        hi = glm::max(hi, screen);
    }
    const engine::UiBox box = ScreenBox(follower.GetNode());
    // The margin is five interface units a side; this canvas draws one unit a pixel.
    EXPECT_NEAR(box.min.x, lo.x - 5, 0.5f);
    EXPECT_NEAR(box.min.y, lo.y - 5, 0.5f);
    EXPECT_NEAR(box.max.x, hi.x + 5, 0.5f);
    EXPECT_NEAR(box.max.y, hi.y + 5, 0.5f);
}

TEST_F(Followers, FrameCountDecidesHowLongABoxFollowerKeepsUp) {
    auto& follower = Follower<BoxUIFollower>();
    auto& collider = target->Add<engine::Collider>();

    // The update made by SetFollowTarget counts towards the three, so only two of the five frames
    // below add one.
    follower.frameFollowing = 3;
    follower.SetFollowTarget(&collider);
    EXPECT_EQ(follower.Updates(), 1) << "the first update comes at once";
    world.RunFrames(5, false);
    EXPECT_EQ(follower.Updates(), 3) << "then one a frame, and no more";

    auto& once = Follower<BoxUIFollower>("once");
    // Zero means a single update when the target is set, and another when the follower is enabled
    // again.
    once.frameFollowing = 0;
    once.SetFollowTarget(&collider);
    world.RunFrames(3, false);
    EXPECT_EQ(once.Updates(), 1);
    once.SetEnabled(false);
    once.SetEnabled(true);
    EXPECT_EQ(once.Updates(), 2);

    auto& always = Follower<BoxUIFollower>("always");
    // frameFollowing keeps its default here, which sets no limit in this test: one update at once
    // plus four frames makes five.
    always.SetFollowTarget(&collider);
    world.RunFrames(4, false);
    EXPECT_EQ(always.Updates(), 5);
    // A missing target stops the box from changing anything.
    always.SetFollowTarget(nullptr);
    world.RunFrames(2, false);
    EXPECT_EQ(always.Updates(), 5);
}

TEST_F(Followers, ColliderBoxesComeFromTheirShapes) {
    // The expected axes are half lengths in world space, after scale and rotation: the 1 x 2 x 4
    // box gives 0.5, 1 and 2.
    struct Case {
        const char* what;
        engine::Collider::Shape shape;
        glm::vec3 scale;
        glm::quat rotation;
        glm::vec3 right, up, forward;
    };
    const glm::quat none(1, 0, 0, 0);
    // A capsule lying along x keeps its box upright in its own space: the box turns with the node.
    const glm::quat lying = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const Case cases[] = {
        {"sphere of radius 1 under a scale of 2",
         engine::Collider::Shape::Sphere,
         glm::vec3(2),
         none,
         {2, 0, 0},
         {0, 2, 0},
         {0, 0, 2}},
        {"box of 1 x 2 x 4", engine::Collider::Shape::Box, glm::vec3(1), none, {0.5f, 0, 0}, {0, 1, 0}, {0, 0, 2}},
        {"capsule turned onto its side",
         engine::Collider::Shape::Capsule,
         glm::vec3(1),
         lying,
         {0, 1, 0},
         {-1.5f, 0, 0},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto node = engine::Node::Create(c.what);
        node->SetLocalScale(c.scale);
        node->SetRotation(c.rotation);
        auto& collider = node->Add<engine::Collider>();
        collider.shape = c.shape;
        collider.radius = 1;
        // Each collider gets the sizes of all three shapes, so the result also shows that the
        // shape decides which are used. The capsule of height 3 and radius 1 has half lengths 1,
        // 1.5 and 1; the quarter turn about z sends its up axis to -x, hence -1.5.
        collider.size = {1, 2, 4};
        collider.height = 3;
        auto& follower = Follower<ColliderUIFollower>(c.what);
        follower.setColliderTarget(&collider);
        glm::vec3 center, right, up, forward;
        ASSERT_TRUE(follower.DoGetTargetBox(center, right, up, forward)) << c.what;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(right[axis], c.right[axis], 1e-4f) << c.what;
            EXPECT_NEAR(up[axis], c.up[axis], 1e-4f) << c.what;
            EXPECT_NEAR(forward[axis], c.forward[axis], 1e-4f) << c.what;
        }
    }
}

TEST_F(Followers, RectFollowerTakesTheTargetSizeAndOnlyMovesWhenAsked) {
    auto other = engine::Node::Create("button", panel);
    auto& targetRect = other->Add<engine::UiRect>();
    targetRect.anchoredPosition = {100, -200};
    targetRect.sizeDelta = {120, 60};
    Settle();
    auto& follower = Follower<UIRectUIFollower>();
    // The margin is added on both sides: 120 + 2 * 10 is 140 and 60 + 2 * 4 is 68.
    follower.m_OutlineSize = {10, 4};
    follower.keepFollowing = false;
    follower.SetFollowTarget(&targetRect);
    Settle();
    engine::UiRect& rect = *follower.GetNode().Find<engine::UiRect>();
    EXPECT_NEAR(rect.Size().x, 140, 0.01f);
    EXPECT_NEAR(rect.Size().y, 68, 0.01f);
    EXPECT_NEAR(rect.anchoredPosition.x, 0, 0.01f) << "only the size follows";

    follower.changePosition = true;
    follower.keepFollowing = true;
    follower.SetFollowTarget(nullptr);  // keeps the button
    Settle();
    Settle();
    const engine::UiBox over = ScreenBox(follower.GetNode()), under = ScreenBox(*other);
    EXPECT_NEAR(over.min.x, under.min.x - 10, 0.5f);
    EXPECT_NEAR(over.max.y, under.max.y + 4, 0.5f);
}

TEST_F(Followers, WorldPointFollowerSitsOverTheTargetWithItsOffset) {
    target->SetPosition({1, -2, 3});
    // The offset is in world units and is added before projecting: (1, -2, 3) with (0, 1, 0) gives
    // this point.
    const glm::vec2 expected = glm::vec2(main->WorldToScreen({1, -1, 3}));
    for (bool keep : {true, false}) {
        auto& follower = Follower<WorldPosUIFollower>(keep ? "following" : "placed once");
        follower.m_WorldOffset = {0, 1, 0};
        // A follower that does not keep following must still reach the same place from its one
        // placement.
        follower.keepFollowing = keep;
        follower.SetWorldTarget(target);
        Settle();
        Settle();
        const engine::UiBox& box = follower.GetNode().Find<engine::UiRect>()->Box();
        const glm::vec2 at = ui.LocalToScreen(follower.GetNode(), box.Centre());
        EXPECT_NEAR(at.x, expected.x, 0.5f) << keep;
        EXPECT_NEAR(at.y, expected.y, 0.5f) << keep;
    }
}

TEST_F(Followers, NothingMovesUnderACanvasFlatOverTheScreen) {
    // Switched before any follower gets its target, so no earlier update can have moved them.
    canvasNode->Find<engine::UiCanvas>()->mode = engine::CanvasMode::Overlay;
    auto& box = Follower<BoxUIFollower>();
    auto& point = Follower<WorldPosUIFollower>("point");
    Settle();
    const glm::vec2 before = point.GetNode().Find<engine::UiRect>()->anchoredPosition;
    box.SetFollowTarget(&target->Add<engine::Collider>());
    point.SetWorldTarget(target);
    world.RunFrames(2, false);
    EXPECT_EQ(box.Updates(), 0);
    EXPECT_EQ(point.GetNode().Find<engine::UiRect>()->anchoredPosition, before);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
