/*
 * Draws the same two-coloured picture under different colour settings and compares sample pixels
 * with the unadjusted one. A frame counter shows that the compute pass really ran, which the
 * pixels alone cannot show when the settings change nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/PassQueue.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class ColourAdjustTest : public RenderFixture {
protected:
    // Puts the default settings back so that an adjustment does not outlast its test.
    void TearDown() override { renderer->SetColourAdjust({}); }

    Bitmap Draw() {
        QuadBatch batch;
        batch.Add(Quad::Rect({0, 0, kSize / 2.0f, kSize}, {0.8f, 0.4f, 0.2f, 1}));
        batch.Add(Quad::Rect({kSize / 2.0f, 0, kSize / 2.0f, kSize}, {0.5f, 0.5f, 0.5f, 1}));
        return DrawQuads(batch);
    }
};

TEST_F(ColourAdjustTest, TheComputePassChangesThePicture) {
    const Bitmap plain = Draw();
    const glm::ivec4 warm = plain.At(20, 20);
    // Taken after the plain draw, so the differences below count adjusted frames only.
    const int before = renderer->ColourAdjustedFrames();

    renderer->SetColourAdjust({.enabled = true, .bright = 0.5f});
    const glm::ivec4 dimmed = Draw().At(20, 20);
    ASSERT_EQ(renderer->ColourAdjustedFrames(), before + 1) << "the compute pass ran";
    // The tolerance of 2 leaves room for rounding, including that of the integer division.
    EXPECT_NEAR(dimmed.r, warm.r / 2, 2);
    EXPECT_NEAR(dimmed.g, warm.g / 2, 2);

    renderer->SetColourAdjust({.enabled = true, .saturate = 0});
    const glm::ivec4 grey = Draw().At(20, 20);
    EXPECT_NEAR(grey.r, grey.g, 1);
    EXPECT_NEAR(grey.g, grey.b, 1);

    renderer->SetColourAdjust({.enabled = true, .contrast = 0});
    const Bitmap flat = Draw();
    EXPECT_NEAR(flat.At(20, 20).r, 128, 2) << "no contrast leaves mid grey";
    EXPECT_NEAR(flat.At(100, 20).r, 128, 2);

    renderer->SetColourAdjust({.enabled = true});
    const glm::ivec4 same = Draw().At(20, 20);
    EXPECT_NEAR(same.r, warm.r, 1) << "all factors 1 still run the pass and change nothing";
    // Four adjusted draws since `before`: bright, saturate, contrast and the neutral one.
    EXPECT_EQ(renderer->ColourAdjustedFrames(), before + 4);
}

}  // namespace
}  // namespace engine::testing
