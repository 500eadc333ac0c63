#include <gtest/gtest.h>

#include "engine/physics/SceneBodies.h"
#include "engine/render/CanvasCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/vista/UIMaskWithFollower.h"

namespace Qv::RDCenter::Vista {
namespace {

/// A mask object as a template builds it: its canvas drawn by its own camera, and a hole carrying a collider
/// follower and then a rectangle follower.
class Mask : public testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize({1080, 2400});
        auto eye = engine::Node::MakeLoose("mask camera");
        engine::SceneCamera& camera = eye->Add<engine::SceneCamera>();
        auto root = engine::Node::MakeLoose("mask");
        root->Add<engine::UiCanvas>().mode = engine::CanvasMode::Camera;
        root->Add<engine::CanvasCamera>().camera = engine::Handle<engine::SceneCamera>(&camera);
        auto hole = engine::Node::MakeLoose("hole");
        hole->Add<engine::UiRect>();
        collider = &hole->Add<ColliderUIFollower>();
        rect = &hole->Add<UIRectUIFollower>();
        mask = &root->Add<UIMaskWithFollowerRT>();
        mask->m_Follower = engine::Handle<engine::Node>(hole.get());
        root->AddChild(std::move(hole));
        root->AddChild(std::move(eye));
        world.ActiveScene().AddRoot(std::move(root));
        world.RunFrame(false);
    }

    engine::World world;
    engine::UiSystem ui{world};
    UIMaskWithFollowerRT* mask = nullptr;
    ColliderUIFollower* collider = nullptr;
    UIRectUIFollower* rect = nullptr;
};

TEST_F(Mask, TheFirstFollowerThatCanFollowTheTargetIsTheOnlyOneEnabled) {
    EXPECT_EQ(mask->followers().size(), 2u);
    EXPECT_EQ(mask->activeFollower(), nullptr) << "all start disabled";

    auto button = engine::Node::Create("button");
    auto& target = button->Add<engine::UiRect>();
    mask->SetFollowTarget(&target);
    EXPECT_TRUE(rect->Enabled());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(rect->GetFollowTarget(), &target);

    auto toy = engine::Node::Create("toy");
    mask->SetFollowTarget(&toy->Add<engine::Collider>());
    EXPECT_EQ(mask->activeFollower(), static_cast<IUIFollower*>(collider));
    EXPECT_FALSE(rect->Enabled());
}

TEST_F(Mask, TheTextureFollowsTheScreenByItsScaleAndIsKeptWhileTheSizeStays) {
    mask->UpdateRenderTexture(nullptr, {1080, 2400});
    ASSERT_TRUE(mask->renderTexture());
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(540, 1200));
    EXPECT_EQ(mask->canvasCamera()->targetTexture, *mask->renderTexture());
    const std::string first = *mask->renderTexture();

    mask->UpdateRenderTexture(nullptr, {1080, 2400});
    EXPECT_EQ(*mask->renderTexture(), first);

    mask->scaleRT = 0;  // none: the whole screen
    mask->UpdateRenderTexture(nullptr, {721, 1281});
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(721, 1281));
    EXPECT_NE(*mask->renderTexture(), first);
    mask->scaleRT = 0.5f;
    mask->UpdateRenderTexture(nullptr, {721, 1281});
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(361, 641)) << "sizes round up";
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
