/*
 * Follows a picture from PNG bytes in memory through decoding and upload to a drawn quad, then
 * checks that bad bytes are refused by name and that a registered sprite can be removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/RenderFixture.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine::testing {
namespace {

using PictureSprite = RenderFixture;

TEST_F(PictureSprite, ADownloadedPictureBecomesASpriteOverItsWholeTexture) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tandu-picture-sprite.png";
    // Red on the left, blue on the right.
    WritePng({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}, file.string());
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    // The temporary stream closed at the end of the statement above, and decoding needs only the
    // bytes in memory.
    std::filesystem::remove(file);
    const Bitmap picture = DecodePng(bytes.str(), "picture.png");
    EXPECT_EQ(picture.At(1, 0), glm::ivec4(0, 0, 255, 255));

    const SpriteInfo sprite = UploadSprite(*renderer, picture);
    EXPECT_EQ(sprite.pixelSize, glm::vec2(2, 1));
    EXPECT_EQ(sprite.borders, glm::vec4(0));
    EXPECT_EQ(sprite.uv.min, glm::vec2(0));
    EXPECT_EQ(sprite.uv.max, glm::vec2(1));
    QuadBatch batch;
    batch.Add(Quad::Rect({0, 0, kSize, kSize}, glm::vec4(1), TextureId{sprite.texture}));
    const Bitmap image = DrawQuads(batch);
    // Samples lie an eighth in from each side, well away from the middle where filtering could mix
    // red and blue.
    EXPECT_GT(image.At(kSize / 8, kSize / 2).r, 200);
    EXPECT_LT(image.At(kSize / 8, kSize / 2).b, 50);
    EXPECT_GT(image.At(kSize * 7 / 8, kSize / 2).b, 200);
    renderer->DestroyTexture(TextureId{sprite.texture});

    try {
        DecodePng("not a picture", "broken.png");
        // Records a failure without throwing, so the handler below cannot swallow it.
        ADD_FAILURE() << "no picture in those bytes";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("broken.png"), std::string::npos);
    }
    SpriteRegistry registry;
    registry.Register("picture", sprite);
    registry.Remove("picture");
    EXPECT_FALSE(registry.Has("picture"));
}

}  // namespace
}  // namespace engine::testing
