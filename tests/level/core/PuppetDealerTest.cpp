/*
 * Drives the dealer that turns a raw model node into a finished toy template. Its switches are
 * plain flags: a test sets one, runs a frame and reads what changed on the node, its children and
 * its puppet. Relays need the colliders made earlier, and scaling needs the measured bounds, so
 * the steps are taken in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelCoreFixture.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/SceneCamera.h"
#include "level/core/Puppet.h"
#include "level/core/PuppetDealer.h"

namespace level::testing {
namespace {

using Tandu::Game::Puppet;
using Tandu::Game::PuppetDealer;
using Tandu::Game::PuppetInfo;

/// A template as an author leaves it: a model with two meshes in parts, a stale relay, off the origin and turned.
class Dealer : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        root = engine::Node::Create("duck");
        root->SetPosition({3, 2, 1});
        // The odd position and turn make the later check for the origin mean something.
        root->SetRotation(glm::quat(glm::vec3(0.3f, 0.4f, 0)));
        puppet = &root->Add<Puppet>();
        dealer = &root->Add<PuppetDealer>();
        for (const char* part : {"Body", "Hat"}) {
            engine::Handle<engine::Node> child = engine::Node::Create(part, root);
            child->Add<engine::ModelRenderer>().model = "duck";
        }
        root->FindChild("Hat")->SetLocalPosition({0, 1, 0});
        // This relay has no owner; it stands for the leftover that must be replaced.
        root->FindChild("Hat")->Add<PuppetInfo>();
    }
    void Frame() { RunSeconds(1.0 / 60); }

    engine::Handle<engine::Node> root;
    Puppet* puppet = nullptr;
    PuppetDealer* dealer = nullptr;
};

TEST_F(Dealer, PreparesATemplateSwitchBySwitchAndClearsEachSwitch) {
    dealer->addMeshCol = true;
    dealer->setRigidBodyInfo = true;
    dealer->initPuppetType = true;
    Frame();
    EXPECT_FALSE(dealer->addMeshCol || dealer->setRigidBodyInfo || dealer->initPuppetType);
    // The type is taken from the node's name.
    EXPECT_EQ(puppet->typeP, "duck");
    EXPECT_EQ(root->Position(), glm::vec3(0));
    const auto colliders = root->FindAllInChildren<engine::Collider>(true);
    ASSERT_EQ(colliders.size(), 2u);
    for (const engine::Collider* collider : colliders) {
        EXPECT_EQ(collider->shape, engine::Collider::Shape::Model);
        EXPECT_EQ(collider->model, "duck");
    }
    const auto* body = root->Find<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 1);
    EXPECT_EQ(body->linearDamping, 0);
    EXPECT_FLOAT_EQ(body->angularDamping, 0.05f);

    // Each collider's object gets one fresh relay to the model; the stale one goes.
    dealer->initPuppetInfo = true;
    Frame();
    for (const engine::Collider* collider : colliders) {
        const auto infos = collider->GetNode().FindAll<PuppetInfo>();
        // The hat already had a relay and the body had none, yet both must end with exactly one.
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos.front()->owner.Get(), puppet);
    }

    dealer->clearMeshCol = true;
    Frame();
    EXPECT_TRUE(root->FindAllInChildren<engine::Collider>(true).empty());
}

TEST_F(Dealer, WritesTheBoxOfItsMeshesATenthOfASecondLaterAndScalesToASize) {
    dealer->InitBounds = true;
    Frame();
    // One frame is too early for the delayed measurement, so the bounds are still zero.
    EXPECT_EQ(puppet->bounds.extents, glm::vec3(0));
    RunSeconds(0.15);
    EXPECT_EQ(LinesWith("duck GetBoundsMax END"), 1);
    // The extents are half sizes, so they are doubled.
    const glm::vec3 size = puppet->bounds.extents * 2.0f;
    // The hat stands a unit above the body, so the box is taller than one duck and reaches above it.
    EXPECT_GT(size.y, 1.0f);
    EXPECT_GT(puppet->bounds.center.y, 0);
    EXPECT_GT(size.x, 0);

    // Equal limits pin the target size to 0.5.
    dealer->scaleTMin = dealer->scaleTMax = 0.5f;
    dealer->scale2Size = true;
    Frame();
    const float largest = std::max({size.x, size.y, size.z});
    // The longest side is brought to the target: if it measures 2, the scale becomes 0.25.
    EXPECT_NEAR(root->LocalScale().x, 0.5f / largest, 1e-5f);

    dealer->scaleRatio = 2;
    dealer->scale2Ratio = true;
    Frame();
    // The ratio multiplies the scale already set: 2 x 0.5 / largest.
    EXPECT_NEAR(root->LocalScale().y, 1.0f / largest, 1e-5f);
}

}  // namespace
}  // namespace level::testing
