#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/SceneBodies.h"
#include "engine/scene/World.h"
#include "framework/tools/AuthoringTools.h"
#include "level/core/Puppet.h"

namespace Qv::RDCenter {
namespace {

using Tandu::Game::Puppet;
using Tandu::Game::PuppetInfo;

TEST(AuthoringToolsTest, CollidersLinkOnceToTheirOwnToyAndTypesTakeTheObjectName) {
    engine::World world;
    auto root = engine::Node::Create("templates");
    auto& tool = root->Add<createPuppetPrefab>();
    auto bear = engine::Node::Create("teddy_bear", root);
    auto& bearToy = bear->Add<Puppet>();
    auto ear = engine::Node::Create("ear", bear);
    ear->Add<engine::Collider>();
    // A stale link to another toy must go, not stay beside the new one.
    auto duck = engine::Node::Create("duck", root);
    auto& duckToy = duck->Add<Puppet>();
    ear->Add<PuppetInfo>().owner = engine::Handle<Puppet>(&duckToy);
    duck->Add<engine::Collider>();

    tool.LinkColliders();
    tool.NameTypes();

    const auto earLinks = ear->FindAll<PuppetInfo>();
    ASSERT_EQ(earLinks.size(), 1u);
    EXPECT_EQ(earLinks[0]->owner.Get(), &bearToy);
    const auto duckLinks = duck->FindAll<PuppetInfo>();
    ASSERT_EQ(duckLinks.size(), 1u);
    EXPECT_EQ(duckLinks[0]->owner.Get(), &duckToy);
    EXPECT_EQ(bearToy.typeP, "teddy_bear");
    EXPECT_EQ(duckToy.typeP, "duck");
}

TEST(AuthoringToolsTest, ScaleToSizeFitsTheLongestSideAndLeavesAFlatBoxAlone) {
    engine::World world;
    auto node = engine::Node::Create("toy");
    auto& tool = node->Add<createPuppetPrefab>();
    auto& toy = node->Add<Puppet>();
    node->SetLocalScale(2);
    toy.bounds.extents = {0.5f, 2.0f, 1.0f};  // 1 x 4 x 2 units before the scale
    tool.ScaleToSize(1);
    // The tallest side, 4, shrinks to 1: a quarter of the scale it had.
    EXPECT_FLOAT_EQ(node->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 0.5f);

    toy.bounds.extents = {1, 0, 1};
    tool.ScaleToSize(1);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 0.5f);
}

TEST(AuthoringToolsTest, SkeletonTrialQueuesTwoClipsPerActAndScalesTheSkeleton) {
    EXPECT_EQ(TrellisActionTest::ClipNames(8).size(), 14u);
    EXPECT_EQ(TrellisActionTest::ClipNames(2), (std::vector<std::string>{"1_1_1A", "1_1_1B"}));
    for (int none : {1, 0, -3}) EXPECT_TRUE(TrellisActionTest::ClipNames(none).empty()) << none;

    engine::World world;
    auto node = engine::Node::Create("skeleton");
    node->Add<engine::ClipPlayer>();
    auto& trial = node->Add<TrellisActionTest>();
    trial.actNS = 1;  // this skeleton has no clips
    trial.scaleX = -1;
    trial.scaleY = 2;
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(node->LocalScale().x, -1);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 2);
}

}  // namespace
}  // namespace Qv::RDCenter
