/*
 * Checks the mask that keeps a hole over a followed target, and the view that shows it. The mask
 * picks the follower on its hole that accepts the target, and draws its canvas into a texture
 * sized from the screen. The view copies a mask template when it is asked for its mask, ties its
 * highlight button to the copy's hole, and turns clicks on its two buttons into one signal with a
 * yes or no. Opening the view connects those clicks; closing it disconnects them and drops the
 * mask.
 */
#include <gtest/gtest.h>

#include "engine/physics/SceneBodies.h"
#include "engine/render/CanvasCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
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
        // Component order is the order in which the mask offers a target, so the collider follower
        // comes first and must refuse a rectangle for the next one to be used.
        collider = &hole->Add<ColliderUIFollower>();
        rect = &hole->Add<UIRectUIFollower>();
        mask = &root->Add<UIMaskWithFollowerRT>();
        // Taken before the moves below, which leave the local owners empty. The nodes themselves
        // stay where they are, so the handle and the raw pointers above remain good.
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
    // The cast gives the interface part of the component, so that it compares with the pointer the
    // mask returns.
    EXPECT_EQ(mask->activeFollower(), static_cast<IUIFollower*>(collider));
    EXPECT_FALSE(rect->Enabled());
}

TEST_F(Mask, TheTextureFollowsTheScreenByItsScaleAndIsKeptWhileTheSizeStays) {
    // The scale is left at its default of a half: 1080 x 2400 becomes 540 x 1200.
    mask->UpdateRenderTexture(nullptr, {1080, 2400});
    ASSERT_TRUE(mask->renderTexture());
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(540, 1200));
    EXPECT_EQ(mask->canvasCamera()->targetTexture, *mask->renderTexture());
    // A copy of the texture's name: the mask's own changes when a new texture is made, and
    // comparing the two tells reuse from replacement.
    const std::string first = *mask->renderTexture();

    mask->UpdateRenderTexture(nullptr, {1080, 2400});
    EXPECT_EQ(*mask->renderTexture(), first);

    mask->scaleRT = 0;  // none: the whole screen
    mask->UpdateRenderTexture(nullptr, {721, 1281});
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(721, 1281));
    EXPECT_NE(*mask->renderTexture(), first);
    mask->scaleRT = 0.5f;
    // 721 and 1281 halve to 360.5 and 640.5, and each is rounded up on its own.
    mask->UpdateRenderTexture(nullptr, {721, 1281});
    EXPECT_EQ(mask->renderTextureSize(), glm::ivec2(361, 641)) << "sizes round up";
}

TEST_F(Mask, TheViewMakesItsMaskFromTheTemplateAndToldTapsOnAndBesideTheHole) {
    // The view outside any window: its hooks are called as a window would.
    auto viewNode = engine::Node::Create("highlight view");
    auto& view = viewNode->Add<UIMaskWithFollowerView>();
    auto background = engine::Node::Create("background", viewNode);
    background->Add<engine::UiRect>();
    background->Add<engine::RawImage>();
    view.m_Background = engine::Handle<UIButton>(&background->Add<UIButton>());
    auto highlight = engine::Node::Create("highlight", viewNode);
    highlight->Add<engine::UiRect>();
    view.m_Highlight = engine::Handle<UIButton>(&highlight->Add<UIButton>());
    // In place before maskRT makes the mask, since that call hands it the hole as its target.
    auto& keepOver = highlight->Add<UIRectUIFollower>();

    // Without a mask component the instance is thrown away and the view works without a mask.
    auto plain = engine::Node::Create("plain");
    view.maskTemplate = plain;
    EXPECT_EQ(view.maskRT(), nullptr);

    view.maskTemplate = engine::Handle<engine::Node>(&mask->GetNode());
    UIMaskWithFollowerRT* made = view.maskRT();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, mask) << "a copy of the template";
    EXPECT_EQ(view.maskRT(), made);
    EXPECT_NE(made->m_Follower.Get(), mask->m_Follower.Get()) << "the copy has a hole of its own";
    EXPECT_EQ(keepOver.GetFollowTarget(), made->m_Follower->Find<engine::UiRect>()) << "the button stays over the hole";

    std::vector<bool> taps;
    view.onMaskClick().Add([&](bool onHole) { taps.push_back(onHole); });
    view.OnViewOpen();
    // Connected by OnViewOpen: the background reports false, the highlight true.
    view.m_Background->onClick().Raise(*view.m_Background);
    view.m_Highlight->onClick().Raise(*view.m_Highlight);
    EXPECT_EQ(taps, (std::vector<bool>{false, true}));

    // The handle turns empty once its node is destroyed, which lets the test ask after the mask
    // without touching a dead pointer.
    engine::Handle<engine::Node> madeNode(&made->GetNode());
    view.OnViewClose();
    world.RunFrame(false);
    EXPECT_FALSE(madeNode) << "the mask goes with the view";
    view.m_Highlight->onClick().Raise(*view.m_Highlight);
    EXPECT_EQ(taps.size(), 2u);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
