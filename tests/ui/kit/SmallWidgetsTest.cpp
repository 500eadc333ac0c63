/*
 * Checks two small image animations in worlds built by each test: one swaps an image's sprites
 * over time, the other moves the texture of a material. The first is read from the image after
 * each frame, the second from the draw list that the UI system builds.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/kit/SmallWidgets.h"
#include "ui/kit/UIImageMaterialParamAnim.h"

namespace {

TEST(SmallWidgetsTest, ASpriteAnimationStepsByThePhysicsStepAndStopsOnItsLastSprite) {
    engine::World world;
    engine::Handle<engine::Node> node = engine::Node::Create("anim");
    auto& image = node->Add<engine::Image>();
    // The node stays inactive while the component is filled in, so it starts with its sprites and
    // loop already set.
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
    // A sprite set beforehand makes a stray write visible: an animation with an empty list must
    // leave it as it is.
    empty->Add<engine::Image>().sprite = "kept";
    empty->SetActive(false);
    empty->Add<SpriteAnimVista>();
    empty->SetActive(true);
    world.RunFrame(false);
    EXPECT_EQ(empty->Find<engine::Image>()->sprite, "kept");
}

TEST(SmallWidgetsTest, AMaterialOffsetScrollsEveryImageOfTheMaterialAndLeavesTheDefaultAlone) {
    engine::World world;
    engine::UiSystem ui{world};
    ui.SetScreenSize({720, 1280});
    engine::Handle<engine::Node> canvas = engine::Node::Create("canvas");
    canvas->Add<engine::UiCanvas>().referenceResolution = {720, 1280};
    const auto image = [&](const std::string& name) -> engine::Image& {
        engine::Handle<engine::Node> node = engine::Node::Create(name, canvas);
        node->Add<engine::UiRect>().Stretch();
        return node->Add<engine::Image>();
    };
    engine::Image& waves = image("waves");
    engine::Image& twin = image("twin");
    engine::Image& plain = image("plain");
    auto& anim = waves.GetNode().Add<Qv::RDCenter::UIImageMaterialParamAnim>();
    // By now waves must hold a material of its own. If this line passed on the default one, twin
    // would stay still just as plain does.
    twin.material = waves.material;
    anim.offset = {0.25f, 0};
    world.RunFrame(false);

    EXPECT_EQ(plain.material, engine::Material::Default());
    EXPECT_FALSE(engine::Material::Default()->MovesTexture()) << "the default material never scrolls";
    const engine::UiDrawList& list = ui.BuildDrawList();
    // All three images share one canvas and come out as one batch, with commands in the order of
    // creation: waves, twin, plain.
    ASSERT_EQ(list.batches.size(), 1u);
    const auto& commands = list.batches[0].commands;
    ASSERT_EQ(commands.size(), 3u);
    // The right edge of an unmoved image has u = 1, as plain shows below, so an offset of 0.25
    // gives 1.25. Coordinates past 1 need wrap, or the texture would not repeat there.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(commands[i].quad.wrap);
        EXPECT_FLOAT_EQ(commands[i].quad.corners[1].uv.x, 1.25f) << "the image and the one sharing its material";
    }
    EXPECT_FALSE(commands[2].quad.wrap);
    EXPECT_FLOAT_EQ(commands[2].quad.corners[1].uv.x, 1.0f);
}

}  // namespace
