#include <gtest/gtest.h>

#include "engine/render/PassQueue.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

/// A target camera draws a white square into a render texture of its own; the screen shows a grey picture.
class CameraPairOutlineTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        source = renderer->CreateRenderTexture({kSize, kSize});
    }
    void TearDown() override {
        renderer->SetCameraPairOutline({});
        renderer->DestroyRenderTexture(source);
    }

    Bitmap Draw() {
        renderer->BeginFrame({0.5f, 0.5f, 0.5f, 1});
        QuadBatch square;
        square.Add(Quad::Rect({48, 48, 32, 32}, {1, 1, 1, 1}));
        QuadPass target;
        target.batch = &square;
        target.camera.target = source;
        target.camera.clearColour = true;
        target.camera.clearColourValue = {0, 0, 0, 0};
        renderer->Draw(target);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    RenderTextureId source{};
};

TEST_F(CameraPairOutlineTest, TheEdgeOfTheTargetPictureIsLaidOverTheScreenInItsColourAndWidth) {
    const Bitmap plain = Draw();
    const int before = renderer->CameraPairOutlinedFrames();
    renderer->SetCameraPairOutline({.enabled = true, .source = source, .colour = {1, 0, 0, 1}, .width = 0.04f});
    const Bitmap outlined = Draw();
    EXPECT_EQ(renderer->CameraPairOutlinedFrames(), before + 1);

    // About five pixels out from the square's left edge (x 48) the picture turns red; inside it and far out it
    // stays as the screen drew it.
    const glm::ivec4 edge = outlined.At(45, 64);
    EXPECT_GT(edge.r, 200);
    EXPECT_LT(edge.g, 40);
    EXPECT_EQ(outlined.At(64, 64), plain.At(64, 64)) << "the covered area itself is not outlined";
    EXPECT_EQ(outlined.At(20, 64), plain.At(20, 64));
    EXPECT_EQ(outlined.At(64, 20), plain.At(64, 20));

    // A wider line reaches further.
    renderer->SetCameraPairOutline({.enabled = true, .source = source, .colour = {1, 0, 0, 1}, .width = 0.15f});
    EXPECT_GT(Draw().At(34, 64).r, 200);

    // A width of 0 still runs the pass and draws nothing.
    renderer->SetCameraPairOutline({.enabled = true, .source = source, .width = 0});
    EXPECT_EQ(CountDifferent(Draw(), plain, 2), 0);
}

TEST_F(CameraPairOutlineTest, AFrameWhoseSourceDoesNotExistYetIsSkipped) {
    const Bitmap plain = Draw();
    const int before = renderer->CameraPairOutlinedFrames();
    renderer->SetCameraPairOutline({.enabled = true, .source = RenderTextureId{999}, .width = 0.05f});
    EXPECT_EQ(CountDifferent(Draw(), plain, 2), 0);
    EXPECT_EQ(renderer->CameraPairOutlinedFrames(), before);
}

}  // namespace
}  // namespace engine::testing
