#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "ui/kit/SmallWidgets.h"

namespace {

TEST(SmallWidgetsTest, ASpriteAnimationStepsByThePhysicsStepAndStopsOnItsLastSprite) {
    engine::World world;
    engine::Handle<engine::Node> node = engine::Node::Create("anim");
    auto& image = node->Add<engine::Image>();
    node->SetActive(false);
    auto& anim = node->Add<SpriteAnimVista>();
    anim.sprites = {"a", "b", "c"};
    anim.loop = false;
    node->SetActive(true);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 8; ++frame) {
        world.RunFrame(false);
        shown.push_back(image.sprite);
    }
    // 0.03 s a sprite at 0.02 s a step: each sprite for two frames, then the last one stays.
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "b", "c", "c", "c", "c", "c"}));
    EXPECT_FALSE(anim.playState);

    // No sprites: nothing to show and nothing that fails.
    engine::Handle<engine::Node> empty = engine::Node::Create("empty");
    empty->Add<engine::Image>().sprite = "kept";
    empty->SetActive(false);
    empty->Add<SpriteAnimVista>();
    empty->SetActive(true);
    world.RunFrame(false);
    EXPECT_EQ(empty->Find<engine::Image>()->sprite, "kept");
}

}  // namespace
