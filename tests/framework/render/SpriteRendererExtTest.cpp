/*
 * Checks how a sprite renderer's size is measured in its two draw modes. A sliced sprite answers
 * with its own size field, while a simple one answers with its bounds in the world, which depend
 * on the sprite's pixels and on the node's scale and rotation. GetExtends is half of GetSize in
 * both.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Faults.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/render/SpriteRendererExt.h"

namespace Qv::RDCenter {
namespace {

TEST(SpriteRendererExtTest, SlicedSpritesAnswerTheirSizeAndOthersTheirBoundsInTheWorld) {
    engine::ResetFaults();
    engine::World world;
    engine::UiSystem ui(world);
    ui.Sprites().Register("card", {.pixelSize = {200, 100}});
    engine::Handle<engine::Node> node = engine::Node::Create("card");
    auto& sprite = node->Add<engine::SpriteRenderer>();
    sprite.sprite = "card";

    sprite.drawMode = engine::SpriteDrawMode::Sliced;
    sprite.size = {4, 2};
    // The scale of 3 is there to be ignored: a scaled answer would be (12, 6).
    node->SetLocalScale(3);
    EXPECT_EQ(SpriteRendererExt::GetSize(&sprite), glm::vec2(4, 2)) << "the renderer's own size, not scaled";
    EXPECT_EQ(SpriteRendererExt::GetExtends(&sprite), glm::vec2(2, 1));

    sprite.drawMode = engine::SpriteDrawMode::Simple;
    // With the size field zeroed, the answer can only come from the registered sprite. Its 200 by
    // 100 pixels at scale 2 give (4, 2), so 100 pixels make one unit.
    sprite.size = {0, 0};
    node->SetLocalScale(2);
    EXPECT_EQ(SpriteRendererExt::GetSize(&sprite), glm::vec2(4, 2)) << "the sprite's pixels, scaled by the node";
    node->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // A quarter turn swaps the sides: the size (4, 2) becomes (2, 4), and half of that is (1, 2).
    // The rotation brings float error, hence the tolerance.
    const glm::vec2 turned = SpriteRendererExt::GetExtends(&sprite);
    EXPECT_NEAR(turned.x, 1, 1e-4f) << "the bounds are the world's";
    EXPECT_NEAR(turned.y, 2, 1e-4f);

    EXPECT_EQ(SpriteRendererExt::GetSize(nullptr), glm::vec2(0));
    engine::DestroyNow(engine::Handle<engine::Object>(&sprite));
    EXPECT_EQ(SpriteRendererExt::GetExtends(&sprite), glm::vec2(0));
    EXPECT_EQ(engine::FaultCount(), 0);
}

}  // namespace
}  // namespace Qv::RDCenter
