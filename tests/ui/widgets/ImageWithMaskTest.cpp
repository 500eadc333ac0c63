/*
 * Draws a masked image on a small headless host and reads the pixels back, then looks at the quads
 * the image builds. The canvas has the same size as the host's picture, so pixel positions can be
 * used directly. Each test lays out the canvas before drawing or building quads, and the fixture
 * fails a test that leaves engine faults behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/ImageWithMask.h"

namespace {

constexpr int kSize = 64;

/// A headless host with a full-screen masked image on a canvas.
class ImageWithMaskTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument keeps a driver already set in the environment. It has to be set before
        // the host is created.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Clears what earlier tests may have counted, so the check in TearDown speaks for this
        // test alone.
        engine::ResetFaults();
        host = std::make_unique<engine::Host>(engine::HostOptions{.headless = true, .size = {kSize, kSize}});
        canvas = engine::Node::Create("canvas");
        canvas->Add<engine::UiCanvas>().referenceResolution = {kSize, kSize};
        engine::Handle<engine::Node> node = engine::Node::Create("masked", canvas);
        node->Add<engine::UiRect>().Stretch();
        image = &node->Add<ImageWithMask>();
    }
    void TearDown() override {
        // The canvas is destroyed and a step run while the host still exists. Faults are counted
        // after the host has gone, so those raised during shutdown count as well.
        engine::Destroy(canvas);
        host->Step(false);
        host.reset();
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    engine::TextureId Upload(int width, int height, const std::vector<std::uint8_t>& rgba) {
        const engine::TextureId texture = host->GetRenderer().UploadTexture(width, height, rgba);
        // The ids are kept so that the test can destroy its textures while the renderer is still
        // alive.
        textures.push_back(texture);
        return texture;
    }
    engine::Bitmap Picture() {
        // No frame is stepped between changing the image and reading it, so layout and drawing are
        // asked for here, in that order.
        host->GetUi().RunLayout();
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels();
    }
    std::vector<engine::UiLocalQuad> Quads() {
        engine::UiEmitContext context{host->GetUi().Sprites()};
        // The box comes from the last layout, so RunLayout must have run before this is called.
        return image->BuildQuads(engine::UiRect::BoxOf(image->GetNode()), context);
    }

    std::unique_ptr<engine::Host> host;
    engine::Handle<engine::Node> canvas;
    ImageWithMask* image = nullptr;
    std::vector<engine::TextureId> textures;
};

TEST_F(ImageWithMaskTest, TheMaskCoversTheWholeImageWhateverPartOfItsAtlasTheSpriteIs) {
    // The image is the right half of a red and green page; the mask is the left column of a page whose top row is
    // opaque and bottom row see-through, beside a column that would show everything.
    const std::vector<std::uint8_t> page = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::vector<std::uint8_t> maskPage = {255, 255, 255, 255, 255, 255, 255, 255,
                                                255, 255, 255, 0,   255, 255, 255, 255};
    auto& sprites = host->GetUi().Sprites();
    sprites.Register("test/green", {.texture = Upload(2, 1, page).value, .uv = {{0.5f, 0}, {1, 1}}});
    sprites.Register("test/topHalf", {.texture = Upload(2, 2, maskPage).value, .uv = {{0, 0}, {0.5f, 1}}});
    image->sprite = "test/green";

    const engine::Bitmap whole = Picture();
    // Rows 8 and 56 of 64 lie well inside the top and bottom halves, away from row 32, where the
    // two rows of the mask meet.
    EXPECT_GT(whole.At(kSize / 2, kSize - 8).g, 200) << "no mask: the image is whole";

    image->maskSprite = "test/topHalf";
    const engine::Bitmap masked = Picture();
    EXPECT_GT(masked.At(kSize / 2, 8).g, 200) << "under the mask's opaque top";
    EXPECT_LT(masked.At(kSize / 2, kSize - 8).g, 40) << "under its see-through bottom";
    // If the mask's corner coordinates were used for the image too, the middle column would sample
    // x = 0.5 of the page, right where red meets green, and red would show.
    EXPECT_LT(masked.At(kSize / 2, 8).r, 40) << "the image's own coordinates still pick its part of the page";
    for (const engine::TextureId texture : textures) host->GetRenderer().DestroyTexture(texture);
}

TEST_F(ImageWithMaskTest, OnlyASingleQuadGetsCornerCoordinates) {
    // Borders of 10 on a 30 pixel sprite leave a middle of 10, so the same sprite is one quad when
    // drawn simply and several when sliced.
    host->GetUi().Sprites().Register("test/framed", {.pixelSize = {30, 30}, .borders = glm::vec4(10)});
    image->sprite = "test/framed";
    host->GetUi().RunLayout();
    const std::vector<engine::UiLocalQuad> simple = Quads();
    ASSERT_EQ(simple.size(), 1u);
    // Top left, top right, bottom right, bottom left: each corner's place in the quad.
    const std::array<glm::vec2, 4> corners{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
    EXPECT_EQ(simple[0].uv1, corners);

    image->drawMode = engine::ImageMode::Sliced;
    // No new layout is needed, since the draw mode changes how the box is filled and not the box.
    const std::vector<engine::UiLocalQuad> sliced = Quads();
    ASSERT_GT(sliced.size(), 1u);
    // The expected value is all zeros: a piece of a sliced image gets no corner coordinates,
    // because 0 to 1 across each piece would repeat the mask in every one of them.
    for (const engine::UiLocalQuad& quad : sliced) EXPECT_EQ(quad.uv1, (std::array<glm::vec2, 4>{})) << "kept";
}

}  // namespace
