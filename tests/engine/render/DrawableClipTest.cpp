/*
 * Checks that a clip rectangle set through a property block cuts a sprite or a particle at the
 * right pixel, after a plain test of the block's own storage. The drawing tests share one headless
 * host: SetUp places a camera, CanvasWith builds a canvas with one drawable child, the test sets a
 * block on that child, and Picture reads the screen back for LeftAndRight to probe. TearDown
 * clears the stage before it checks that no fault was counted, so the nodes of one test do not
 * reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/CanvasCamera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "support/JsonStage.h"

namespace engine {
namespace {

// The canvas JSON in CanvasWith repeats this as 128 and its centre as 64, so the numbers must
// change together.
constexpr int kSize = 128;
constexpr int kCentre = kSize / 2;

TEST(MaterialPropertyBlockTest, KeepsFloatsAndVectorsApartByNumberOrName) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    // The name and its number lead to one entry: 0.5 goes in by name, 2 by number, and 2 is read
    // back.
    const int id = ShaderProperties::PropertyToID("_Glint");
    block.SetFloat("_Glint", 0.5f);
    block.SetFloat(id, 2);
    block.SetVector(id, {1, 2, 3, 4});
    EXPECT_EQ(block.GetFloat(id), 2) << "a second value replaces the first";
    EXPECT_EQ(block.GetVector(id), glm::vec4(1, 2, 3, 4)) << "floats and vectors of one number are kept apart";
    EXPECT_FALSE(block.HasFloat(ShaderProperties::PropertyToID("_Other")));
    // A property that was not set reads as zero rather than failing, and so does the float after
    // Clear.
    EXPECT_EQ(block.GetVector(ShaderProperties::PropertyToID("_Other")), glm::vec4(0));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.GetFloat(id), 0);
}

/// A camera canvas of 128 by 128 units over a 128-pixel screen, so that a canvas unit is a pixel, y up.
class DrawableClip : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        host = std::make_unique<Host>(HostOptions{.headless = true, .size = {kSize, kSize}});
        const std::uint8_t white[] = {255, 255, 255, 255};
        texture = host->GetRenderer().UploadTexture(1, 1, white);
        host->GetUi().Sprites().Register("test/white", {.texture = texture.value, .pixelSize = {100, 100}});
    }
    // The texture is destroyed through the host's renderer, so it has to go before the host does.
    static void TearDownTestSuite() {
        host->GetRenderer().DestroyTexture(texture);
        host.reset();
    }

protected:
    void SetUp() override {
        // Starts the count afresh, so that the check in TearDown speaks for this test alone.
        ResetFaults();
        // Bloom would spread light past a cut edge, and the tests expect exact black close to it.
        host->GetRenderSystem().SetBloom(false);
        camera_ = Place(R"({"name": "camera", "position": [0, 0, -5], "components": [{"type": "SceneCamera"}]})");
    }
    void TearDown() override {
        stage_.Clear();
        host->Step(false);
        EXPECT_EQ(FaultCount(), 0);
    }

    Handle<Node> Place(const std::string& json) { return stage_.Place(json); }
    /// The canvas with one drawable child, given by its component's JSON, centred on the screen.
    Handle<Node> CanvasWith(const std::string& drawable) {
        Handle<Node> ui = Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "mode": "Camera",
            "referenceResolution": [128, 128]}, {"type": "CanvasCamera", "planeDistance": 4}],
            "children": [{"name": "effect", "position": [64, 64, 0], "components": [)" +
                                drawable + "]}]}");
        // The JSON does not say which scene camera the canvas uses, so the link is made here,
        // before the first step.
        ui->Find<CanvasCamera>()->camera = camera_->Find<SceneCamera>();
        // The particle test leans on this step: its burst at time 0 has to have produced the
        // particle before it is counted.
        host->Step(false);
        return ui;
    }
    // Lays out and draws without calling Step, so a block or position set just before shows up in
    // the picture.
    static Bitmap Picture() {
        host->GetUi().RunLayout();
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels();
    }
    /// Whether the pixels a quarter of the way in from the left and from the right are lit.
    static std::pair<bool, bool> LeftAndRight(const Bitmap& image) {
        // The columns are 44 and 84. A drawable 60 wide centred on 64 spans 34 to 94 and covers
        // both, so a dark one means a cut.
        auto lit = [&](int x) { return image.At(x, kCentre).r > 128; };
        return {lit(kCentre - 20), lit(kCentre + 20)};
    }

    static std::unique_ptr<Host> host;
    static TextureId texture;
    testing::JsonStage stage_;
    Handle<Node> camera_;
};

std::unique_ptr<Host> DrawableClip::host;
TextureId DrawableClip::texture;

TEST_F(DrawableClip, ASpriteHalfOutsideItsClipRectangleIsCutAtTheEdge) {
    Handle<Node> ui = CanvasWith(R"({"type": "SpriteRenderer", "sprite": "test/white", "size": [60, 60]})");
    auto& sprite = *ui->Child(0).Find<SpriteRenderer>();
    // The left half of the canvas, in its world units: the sprite spans 34 to 94, so its edge falls at 64.
    const glm::vec4 leftHalf{0, 0, kCentre, kSize};
    struct Case {
        const char* name;
        bool setRect;
        // A negative value leaves the switch out of the block altogether, which is a different
        // case from setting it to 0.
        float use;
        std::pair<bool, bool> lit;
    };
    const Case cases[] = {
        {"no block draws it whole", false, -1, {true, true}},
        {"the rectangle in use cuts off what lies right of it", true, 1, {true, false}},
        {"a rectangle switched off cuts nothing", true, 0, {true, true}},
        {"the switch without a rectangle cuts nothing", false, 1, {true, true}},
    };
    for (const Case& c : cases) {
        // A new block for each case keeps the rectangle of an earlier one from carrying over.
        MaterialPropertyBlock block;
        if (c.setRect) block.SetVector(ShaderProperties::kClipRectName, leftHalf);
        if (c.use >= 0) block.SetFloat(ShaderProperties::kUseClipRectName, c.use);
        sprite.SetPropertyBlock(block);
        EXPECT_EQ(LeftAndRight(Picture()), c.lit) << c.name;
    }
    // The rectangle stays where it is in the world: a sprite moved out of it vanishes, and back in it shows whole.
    MaterialPropertyBlock block;
    block.SetVector(ShaderProperties::kClipRectName, leftHalf);
    block.SetFloat(ShaderProperties::kUseClipRectName, 1);
    sprite.SetPropertyBlock(block);
    // At 110 the sprite spans 80 to 140, wholly right of the edge at 64. The probe at column 108
    // would be lit if nothing cut it.
    ui->Child(0).SetLocalPosition({110, 64, 0});
    EXPECT_EQ(Picture().At(kSize - 20, kCentre).r, 0) << "wholly outside";
    ui->Child(0).SetLocalPosition({64, 64, 0});
    // With the block still set, column 84 would stay dark even at the centre, so both probes lit
    // shows that the block is gone.
    sprite.ClearPropertyBlock();
    EXPECT_EQ(LeftAndRight(Picture()), std::pair(true, true)) << "a cleared block cuts nothing";
}

TEST_F(DrawableClip, ParticlesAreCutByTheirEmittersRectangle) {
    // One burst of one particle, with no speed and equal start and end sizes, gives a still square
    // of 60 units, so the same probes serve as for the sprite.
    Handle<Node> ui = CanvasWith(R"({"type": "ParticleEmitter", "rate": 0, "looping": false, "duration": 1,
        "bursts": [{"time": 0, "count": 1}], "lifetime": 5, "startSpeed": 0, "startSize": 60, "endSize": 60,
        "sprite": "test/white", "additive": false, "worldSpace": false})");
    auto& emitter = *ui->Child(0).Find<ParticleEmitter>();
    ASSERT_EQ(emitter.ParticleCount(), 1);
    EXPECT_EQ(LeftAndRight(Picture()), std::pair(true, true));
    // The right half this time, a little past the particle's centre.
    MaterialPropertyBlock block;
    // The edge falls at 68, and the probes below at 66 and 70 pin it from both sides. Column 66 is
    // within the particle, so black there comes from the cut.
    block.SetVector(ShaderProperties::kClipRectName, {kCentre + 4, 0, kSize, kSize});
    block.SetFloat(ShaderProperties::kUseClipRectName, 1);
    emitter.SetPropertyBlock(block);
    const Bitmap image = Picture();
    EXPECT_EQ(LeftAndRight(image), std::pair(false, true));
    EXPECT_EQ(image.At(kCentre + 2, kCentre).r, 0) << "the cut lies at the rectangle's edge";
    EXPECT_GT(image.At(kCentre + 6, kCentre).r, 128);
}

}  // namespace
}  // namespace engine
