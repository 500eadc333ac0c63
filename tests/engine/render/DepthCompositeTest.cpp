#include <gtest/gtest.h>

#include "engine/render/PassQueue.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

/// A bottom camera draws the sphere and floor into a render texture of its own; the screen shows a flat grey, and a
/// green image stands ready to be laid over it.
class DepthCompositeTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        bottom = renderer->CreateRenderTexture({kSize, kSize});
        std::vector<std::uint8_t> green(static_cast<std::size_t>(kSize * kSize * 4));
        for (std::size_t i = 0; i < green.size(); i += 4) {
            green[i + 1] = 255;
            green[i + 3] = 255;
        }
        colour = renderer->UploadTexture(kSize, kSize, green);
    }
    void TearDown() override {
        renderer->SetDepthComposite({});
        renderer->DestroyRenderTexture(bottom);
        renderer->DestroyTexture(colour);
    }

    /// The bottom camera sees only a square of the sphere's mesh pass: the sphere alone, without the floor.
    Bitmap Draw() {
        renderer->BeginFrame({0.5f, 0.5f, 0.5f, 1});
        MeshPass pass;
        MeshInstance sphere = Sphere();
        std::vector<MeshInstance> only{sphere};
        pass.instances = only;
        pass.camera = SceneCamera();
        pass.camera.target = bottom;
        pass.camera.clearColour = true;
        pass.camera.clearDepth = true;
        pass.lighting = SceneLighting();
        renderer->Draw(pass);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    RenderTextureId bottom{};
    TextureId colour{};
};

TEST_F(DepthCompositeTest, TheColourLiesOverThePictureOnlyWhereTheBottomCameraSawSomething) {
    const Bitmap plain = Draw();
    EXPECT_EQ(plain.At(64, 64), plain.At(2, 2)) << "the bottom camera draws nothing on the screen";
    const int before = renderer->DepthCompositedFrames();
    renderer->SetDepthComposite({.enabled = true, .depthSource = bottom, .colour = colour});
    const Bitmap composited = Draw();
    EXPECT_EQ(renderer->DepthCompositedFrames(), before + 1);

    const glm::ivec4 onSphere = PixelAt(composited, kSphereCentre);
    EXPECT_GT(onSphere.g, 200) << "where the sphere's depth lies the green covers the grey";
    EXPECT_LT(onSphere.r, 40);
    EXPECT_EQ(composited.At(2, 2), plain.At(2, 2)) << "where the depth is the far plane the picture stays";
    EXPECT_EQ(composited.At(125, 125), plain.At(125, 125));
    EXPECT_GT(CountDifferent(composited, plain, 8), 200);
}

TEST_F(DepthCompositeTest, AFrameWhoseDepthSourceDoesNotExistYetIsSkipped) {
    const Bitmap plain = Draw();
    const int before = renderer->DepthCompositedFrames();
    renderer->SetDepthComposite({.enabled = true, .depthSource = RenderTextureId{999}, .colour = colour});
    EXPECT_EQ(CountDifferent(Draw(), plain, 2), 0);
    EXPECT_EQ(renderer->DepthCompositedFrames(), before);
}

}  // namespace
}  // namespace engine::testing
