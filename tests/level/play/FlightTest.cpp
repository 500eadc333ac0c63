/*
 * Flies a node to a target and checks where, when and at what size it ends. Some tests advance the
 * flight by calling FlashAct themselves, another lets the world's frames do it; either way the
 * flyer deactivating itself marks arrival. The sampled curve points are tested separately, without
 * a world.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "level/play/Rocket.h"

namespace Tandu::Game {
namespace {

using engine::Handle;
using engine::Node;

class Flight : public testing::Test {
protected:
    engine::World world;
};

TEST_F(Flight, ArrivesOnTheFortySixthAdvanceAndDeactivates) {
    Handle<Node> target = Node::Create("target");
    target->SetPosition({0, 0, 10});
    Handle<Node> flyer = Node::Create("flyer");
    Rocket& rocket = flyer->Add<Rocket>();
    rocket.Init(target, 0, 1, 10, 0.001f, 0, 0.8f, true);
    // Counting starts at 1, so 46 stands for forty-five calls in this loop. The limit of 100 ends
    // the loop if the flyer never arrives.
    int advances = 1;
    while (flyer->ActiveSelf() && advances < 100) {
        rocket.FlashAct();
        ++advances;
    }
    EXPECT_EQ(advances, 46);
    EXPECT_TRUE(rocket.done);
    // The last advance takes the curve slightly past its end.
    EXPECT_NEAR(glm::distance(flyer->Position(), target->Position()), 0, 0.1f);
}

TEST_F(Flight, FollowsATargetThatMovesAndScalesFromTheTemplateSizeOnReuse) {
    Handle<Node> target = Node::Create("target");
    target->SetPosition({0, 0, 10});
    Handle<Node> flyer = Node::Create("flyer");
    flyer->SetLocalScale(2);
    Rocket& rocket = flyer->Add<Rocket>();
    // The second use begins with the flyer at the size the first one left, about 1. It must again
    // end at 2 * 0.5 = 1; scaling from the leftover size would give 0.5.
    for (int use = 0; use < 2; ++use) {
        flyer->SetActive(true);
        flyer->SetPosition({0, 0, 0});
        const glm::vec3 start = target->Position();
        rocket.Init(target, 1, 0, 0, 0.001f, 0, 0.5f, true);
        for (int step = 0; flyer->ActiveSelf() && step < 200; ++step) {
            // The target walks away sideways during the flight; the flyer still ends on it.
            target->SetPosition(target->Position() + glm::vec3(0.05f, 0, 0));
            world.RunFrame(false);
        }
        EXPECT_FALSE(flyer->ActiveSelf());
        EXPECT_LT(glm::distance(flyer->Position(), target->Position()), 0.7f) << "use " << use;
        // Ending more than 2 units from the target's place at launch rules out a flight to a
        // remembered position.
        EXPECT_GT(glm::distance(flyer->Position(), start), 2.0f) << "use " << use;
        EXPECT_NEAR(flyer->LocalScale().x, 1.0f, 0.05f) << "use " << use;
    }
}

TEST_F(Flight, WithoutLookingAlongItsPathItKeepsItsRotation) {
    Handle<Node> target = Node::Create("target");
    target->SetPosition({5, 3, 10});
    Handle<Node> flyer = Node::Create("flyer");
    const glm::quat turned = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    flyer->SetRotation(turned);
    Rocket& rocket = flyer->Add<Rocket>();
    rocket.Init(target, 2, 0, 0, 0.001f, 0, 0.5f, false);
    for (int i = 0; i < 20; ++i) rocket.FlashAct();
    const glm::quat now = flyer->Rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(now, turned)), 1.0f, 1e-5f);
}

TEST(CurvePoints, IncludeTheEndOnlyWhenTheStepsLandOnOne) {
    const glm::vec3 a(0, 0, 0), b(4, 0, 0), mid(2, 2, 0);
    // With both ends, a step of 0.25 gives the points 0, 0.25, 0.5, 0.75 and 1, five in all. A
    // step of 0.1 would give eleven, but its float steps miss 1 and ten remain.
    const struct {
        float step;
        std::size_t count;
        bool endIncluded;
    } cases[] = {{0.25f, 5, true}, {0.2f, 6, true}, {0.1f, 10, false}, {0.05f, 20, false}};
    for (const auto& c : cases) {
        const auto points = ToolMethod::GetACurvePos(a, b, mid, c.step);
        ASSERT_EQ(points.size(), c.count) << c.step;
        EXPECT_EQ(points.front(), a);
        EXPECT_EQ(glm::distance(points.back(), b) < 1e-5f, c.endIncluded) << c.step;
    }
    // A zero step would never reach the end; the answer is an empty list.
    EXPECT_TRUE(ToolMethod::GetACurvePos(a, b, mid, 0).empty());
}

}  // namespace
}  // namespace Tandu::Game
