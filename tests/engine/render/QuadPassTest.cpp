#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/render/Bitmap.h"
#include "engine/render/PassQueue.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/detail/TextureTable.h"

namespace engine::testing {
namespace {

using QuadPassTest = RenderFixture;

constexpr float kHalf = RenderFixture::kSize / 2.0f;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
const ScreenRect kScreen{0, 0, RenderFixture::kSize, RenderFixture::kSize};
const ScreenRect kLeftHalf{0, 0, kHalf, RenderFixture::kSize};
const ScreenRect kTopHalf{0, 0, RenderFixture::kSize, kHalf};

/// Which quarters of the screen came out white: top left, top right, bottom left, bottom right.
std::string WhiteQuarters(const Bitmap& image) {
    std::string seen;
    for (glm::ivec2 probe : {glm::ivec2(32, 32), glm::ivec2(96, 32), glm::ivec2(32, 96), glm::ivec2(96, 96)}) {
        seen += image.At(probe.x, probe.y).g > 200 ? 'W' : '.';
    }
    return seen;
}

struct MaskCase {
    const char* name;
    std::function<void(QuadBatch&, TextureId halfOpaque)> masks;
    const char* expected;
};

TEST_F(QuadPassTest, ClipsAndNestedMasksLimitWhereQuadsDraw) {
    // Left texel opaque, right texel clear: a sprite whose shape is the left half.
    const std::uint8_t texels[] = {255, 255, 255, 255, 255, 255, 255, 0};
    TextureId halfOpaque = renderer->UploadTexture(2, 1, texels);
    const MaskCase cases[] = {
        {"nothing", [](QuadBatch&, TextureId) {}, "WWWW"},
        {"clip", [](QuadBatch& b, TextureId) { b.AddClip(kLeftHalf); }, "W.W."},
        {"nested clips", [](QuadBatch& b, TextureId) { b.AddClip(kLeftHalf), b.AddClip(kTopHalf); }, "W..."},
        {"mask", [](QuadBatch& b, TextureId) { b.AddMask(Quad::Rect(kLeftHalf)); }, "W.W."},
        {"outside mask", [](QuadBatch& b, TextureId) { b.AddMask(Quad::Rect(kLeftHalf), MaskMode::Outside); }, ".W.W"},
        {"nested masks",
         [](QuadBatch& b, TextureId) {
             b.AddMask(Quad::Rect(kLeftHalf));
             b.AddMask(Quad::Rect(kTopHalf));
         },
         "W..."},
        {"outside inside inside",
         [](QuadBatch& b, TextureId) {
             b.AddMask(Quad::Rect(kLeftHalf));
             b.AddMask(Quad::Rect(kTopHalf), MaskMode::Outside);
         },
         "..W."},
        {"sprite mask", [](QuadBatch& b, TextureId t) { b.AddMask(Quad::Rect(kScreen, kWhite, t)); }, "W.W."},
        {"popped masks",
         [](QuadBatch& b, TextureId) {
             b.AddMask(Quad::Rect(kLeftHalf));
             b.AddMask(Quad::Rect(kTopHalf));
             b.EndMask();
         },
         "W.W."},
        {"all popped",
         [](QuadBatch& b, TextureId) {
             b.AddMask(Quad::Rect(kLeftHalf), MaskMode::Outside);
             b.AddClip(kTopHalf);
             b.EndClip();
             b.EndMask();
         },
         "WWWW"},
    };
    for (const MaskCase& c : cases) {
        QuadBatch batch;
        c.masks(batch, halfOpaque);
        batch.Add(Quad::Rect(kScreen, kWhite));
        EXPECT_EQ(WhiteQuarters(DrawQuads(batch)), c.expected) << c.name;
    }
    renderer->DestroyTexture(halfOpaque);
}

TEST_F(QuadPassTest, AMaskLeftOpenInOnePassCutsNoLaterPass) {
    // The first pass leaves its mask open; the second masks afresh, and the third, without masks, draws wherever its
    // quad lies.
    const auto colour = [](glm::vec3 rgb) { return glm::vec4(rgb, 1); };
    QuadBatch left, top, corner;
    left.AddMask(Quad::Rect(kLeftHalf));
    left.Add(Quad::Rect(kScreen, colour({1, 0, 0})));
    top.AddMask(Quad::Rect(kTopHalf));
    top.Add(Quad::Rect(kScreen, colour({0, 0, 1})));
    top.EndMask();
    corner.Add(Quad::Rect({kHalf, kHalf, kHalf, kHalf}, colour({0, 1, 0})));
    for (int frame = 0; frame < 2; ++frame) {
        renderer->BeginFrame();
        for (const QuadBatch* batch : {&left, &top, &corner}) renderer->Draw(QuadPass{.batch = batch});
        renderer->EndFrame();
        const Bitmap image = renderer->ReadPixels();
        SCOPED_TRACE(frame);
        EXPECT_EQ(image.At(32, 32), glm::ivec4(0, 0, 255, 255));
        EXPECT_EQ(image.At(96, 32), glm::ivec4(0, 0, 255, 255));
        EXPECT_EQ(image.At(32, 96), glm::ivec4(255, 0, 0, 255));
        EXPECT_EQ(image.At(96, 96), glm::ivec4(0, 255, 0, 255));
    }
}

TEST_F(QuadPassTest, ATextureLoadedWhenDrawnReadsItsFileAtItsFirstDraw) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("drawn-page-" + std::to_string(::getpid()) + ".png");
    const auto writeFile = [&file](std::uint8_t r, std::uint8_t g) {
        Bitmap picture{2, 2, {}};
        for (int texel = 0; texel < 4; ++texel) picture.rgba.insert(picture.rgba.end(), {r, g, 0, 255});
        WritePng(picture, file.string());
    };
    writeFile(255, 0);
    const TextureId page = renderer->LoadTextureWhenDrawn(file.string());
    // What the file holds when the texture is first drawn is what shows.
    writeFile(0, 255);
    QuadBatch batch;
    batch.Add(Quad::Rect(kScreen, kWhite, page));
    const glm::ivec4 first = DrawQuads(batch).At(64, 64);
    EXPECT_GT(first.g, 200);
    EXPECT_LT(first.r, 50);
    writeFile(255, 0);
    EXPECT_GT(DrawQuads(batch).At(64, 64).g, 200) << "the file is read once";
    renderer->DestroyTexture(page);
    std::filesystem::remove(file);
    EXPECT_THROW(renderer->LoadTextureWhenDrawn(file.string()), std::runtime_error) << "no such file fails at once";
}

/// Writes a 16 x 16 picture of one colour as a PNG file and gives its path.
std::string WritePlainPng(const std::filesystem::path& path, std::uint8_t r, std::uint8_t g) {
    Bitmap picture{16, 16, {}};
    for (int texel = 0; texel < 16 * 16; ++texel) picture.rgba.insert(picture.rgba.end(), {r, g, 0, 255});
    WritePng(picture, path.string());
    return path.string();
}

TEST_F(QuadPassTest, PicturesPastTheBudgetGoOnceIdleAndAreReadAgainWhenDrawn) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("picture-budget-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const std::string& name, std::uint8_t r, std::uint8_t g) {
        return WritePlainPng(folder / name, r, g);
    };
    const std::size_t one = 16 * 16 * 4 * 4 / 3;
    const RenderCounts before = renderer->Counts();
    // Room for two pictures of three.
    renderer->SetPictureBudget(before.pictureBytes + 2 * one + one / 2);
    const TextureId a = renderer->LoadTextureWhenDrawn(write("a.png", 255, 0));
    const TextureId b = renderer->LoadTextureWhenDrawn(write("b.png", 255, 0));
    const TextureId c = renderer->LoadTextureWhenDrawn(write("c.png", 255, 0));
    const auto draw = [this](TextureId picture) {
        QuadBatch batch;
        batch.Add(Quad::Rect(kScreen, kWhite, picture));
        return DrawQuads(batch).At(64, 64);
    };
    const auto held = [this, &before] { return renderer->Counts().pictureBytes - before.pictureBytes; };
    EXPECT_EQ(held(), 0u) << "nothing is read before it is drawn";
    draw(a);
    draw(b);
    draw(c);
    EXPECT_EQ(held(), 3 * one) << "pictures drawn a moment ago stay past the budget";

    write("a.png", 0, 255);
    for (std::uint64_t frame = 0; frame < render::TextureTable::kIdleFrames; ++frame) draw(c);
    EXPECT_EQ(held(), 2 * one) << "the least lately drawn goes once idle, and only as many as the budget asks";
    EXPECT_GT(draw(a).g, 200) << "a picture let go reads its file again when drawn";
    EXPECT_EQ(held(), 2 * one) << "and the next idle one makes room for it";
    EXPECT_GT(draw(b).r, 200) << "the one let go for it draws as before";

    renderer->SetPictureBudget(render::TextureTable::kDefaultPictureBudget);
    for (const TextureId picture : {a, b, c}) renderer->DestroyTexture(picture);
    EXPECT_EQ(held(), 0u);
    EXPECT_EQ(renderer->Counts().textures, before.textures);
    std::filesystem::remove_all(folder);
}

TEST_F(QuadPassTest, AReadiedPictureIsUpBeforeItsFirstDrawAndKeptThroughTheBudget) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("readied-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const std::string& name, std::uint8_t r, std::uint8_t g) {
        return WritePlainPng(folder / name, r, g);
    };
    const auto draw = [this](TextureId picture) {
        QuadBatch batch;
        batch.Add(Quad::Rect(kScreen, kWhite, picture));
        return DrawQuads(batch).At(64, 64);
    };
    const std::size_t one = 16 * 16 * 4 * 4 / 3;
    const RenderCounts before = renderer->Counts();
    const auto held = [this, &before] { return renderer->Counts().pictureBytes - before.pictureBytes; };
    // Room for none: the budget lets go whatever has been idle long enough.
    renderer->SetPictureBudget(before.pictureBytes + one / 2);
    const TextureId old = renderer->LoadTextureWhenDrawn(write("old.png", 255, 0));
    const TextureId page = renderer->LoadTextureWhenDrawn(write("page.png", 255, 0));
    draw(old);
    for (std::uint64_t frame = 0; frame < render::TextureTable::kIdleFrames; ++frame) draw(TextureId{});

    EXPECT_TRUE(renderer->PrepareTexture(page)) << "readying reads the file";
    EXPECT_EQ(held(), one) << "and the idle picture makes room for it";
    write("page.png", 0, 255);
    EXPECT_FALSE(renderer->PrepareTexture(page)) << "a picture that is up is not read again";
    // The screen that draws it comes up a while later, the pictures still past the budget all along.
    for (std::uint64_t frame = 0; frame < render::TextureTable::kIdleFrames / 2; ++frame) draw(TextureId{});
    const glm::ivec4 first = draw(page);
    EXPECT_GT(first.r, 200) << "its first draw shows what was read when it was readied";
    EXPECT_LT(first.g, 50) << "and reads nothing again";
    EXPECT_EQ(held(), one);
    EXPECT_FALSE(renderer->PrepareTexture(TextureId{})) << "no such texture is nothing to read";

    renderer->SetPictureBudget(render::TextureTable::kDefaultPictureBudget);
    for (const TextureId picture : {old, page}) renderer->DestroyTexture(picture);
    std::filesystem::remove_all(folder);
}

TEST_F(QuadPassTest, APictureDrawnSmallReadsTheAverageOfItsTexels) {
    // Texels alternate between red and blue; drawn at a tiny size, a picture with its smaller levels reads their mix.
    // Sizes that halve unevenly must still end in a whole chain of levels, or the texture reads as incomplete.
    for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(96, 20), glm::ivec2(7, 3)}) {
        std::vector<std::uint8_t> texels;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                texels.insert(texels.end(), (x + y) % 2 ? std::initializer_list<std::uint8_t>{0, 0, 255, 255}
                                                        : std::initializer_list<std::uint8_t>{255, 0, 0, 255});
        const TextureId picture = renderer->UploadTexture(size.x, size.y, texels);
        QuadBatch batch;
        batch.Add(Quad::Rect({60, 60, 2, 2}, kWhite, picture));
        const glm::ivec4 mixed = DrawQuads(batch).At(61, 61);
        EXPECT_NEAR(mixed.r, 128, 40) << size.x << "x" << size.y;
        EXPECT_NEAR(mixed.b, 128, 40) << size.x << "x" << size.y;
        EXPECT_LT(mixed.g, 20) << size.x << "x" << size.y;
        renderer->DestroyTexture(picture);
    }
}

TEST_F(QuadPassTest, GradientsGreyAndBlendingColourQuads) {
    QuadBatch batch;
    batch.Add(Quad::Rect(kLeftHalf).VerticalGradient({1, 0, 0, 1}, {0, 0, 1, 1}));
    Quad grey = Quad::Rect({kHalf, 0, kHalf, kSize}, {1, 0.5f, 0, 1});
    grey.grey = true;
    batch.Add(grey);
    // Half-transparent white over the bottom right.
    batch.Add(Quad::Rect({kHalf, kHalf, kHalf, kHalf}, {1, 1, 1, 0.5f}));
    Bitmap image = DrawQuads(batch);
    glm::ivec4 top = image.At(32, 2), bottom = image.At(32, kSize - 3);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    glm::ivec4 desaturated = image.At(96, 32);
    EXPECT_EQ(desaturated.r, desaturated.g);
    EXPECT_EQ(desaturated.g, desaturated.b);
    EXPECT_NEAR(image.At(96, 96).r, (desaturated.r + 255) / 2, 3);
}

TEST_F(QuadPassTest, RenderTextureShowsUprightAsAQuadTexture) {
    RenderTextureId target = renderer->CreateRenderTexture({64, 64});
    QuadBatch inside;
    inside.Add(Quad::Rect({0, 0, 64, 32}, {1, 0, 0, 1}));
    inside.Add(Quad::Rect({0, 32, 64, 32}, {0, 0, 1, 1}));
    renderer->BeginFrame();
    QuadPass offscreen{&inside};
    offscreen.camera.target = target;
    renderer->Draw(offscreen);
    QuadBatch shown;
    shown.Add(Quad::Rect(kScreen, kWhite, renderer->ColourOf(target)));
    renderer->Draw(QuadPass{&shown});
    renderer->EndFrame();
    Bitmap image = renderer->ReadPixels();
    EXPECT_GT(image.At(64, 10).r, 230);
    EXPECT_GT(image.At(64, kSize - 10).b, 230);
    renderer->DestroyRenderTexture(target);
    EXPECT_FALSE(renderer->ColourOf(target));
}

TEST_F(QuadPassTest, MeshPassAfterTheInterfaceDrawsAboveItAndWorldQuadsFollowTheCamera) {
    QuadBatch interface;
    interface.Add(Quad::Rect(kScreen, kWhite));
    std::vector<MeshInstance> sphere = {Sphere()};
    Camera camera = SceneCamera();
    camera.clearColour = false;
    // A green world-space card above the sphere, like a 3D label.
    glm::vec3 label = kSphereCentre + glm::vec3(0, 0.9f, 0);
    Quad card;
    card.corners = {label + glm::vec3(-0.3f, 0.1f, 0), label + glm::vec3(0.3f, 0.1f, 0),
                    label + glm::vec3(0.3f, -0.1f, 0), label + glm::vec3(-0.3f, -0.1f, 0)};
    card.colours.fill({0, 1, 0, 1});
    QuadBatch world;
    world.Add(card);
    renderer->BeginFrame();
    renderer->Draw(QuadPass{&interface});
    renderer->Draw(MeshPass{camera, SceneLighting(), {}, sphere});
    renderer->Draw(QuadPass{&world, true, camera});
    renderer->EndFrame();
    Bitmap image = renderer->ReadPixels();
    glm::ivec4 onSphere = PixelAt(image, kSphereCentre);
    EXPECT_GT(onSphere.r, onSphere.g + 80) << "the sphere covers the interface";
    EXPECT_EQ(image.At(2, 2), glm::ivec4(255, 255, 255, 255));
    glm::ivec4 onCard = PixelAt(image, label);
    EXPECT_GT(onCard.g, onCard.r + 120);
}

TEST_F(QuadPassTest, PassQueueDrawsByOrderThenByArrival) {
    QuadBatch red, green;
    red.Add(Quad::Rect(kScreen, {1, 0, 0, 1}));
    green.Add(Quad::Rect(kLeftHalf, {0, 1, 0, 1}));
    std::vector<MeshInstance> sphere = {Sphere()};
    Camera camera = SceneCamera();
    camera.clearColour = false;
    PassQueue queue;
    queue.Add(10, MeshPass{camera, SceneLighting(), {}, sphere});
    queue.Add(5, QuadPass{&green});
    queue.Add(0, QuadPass{&red});
    queue.Add(5, QuadPass{&red});
    renderer->BeginFrame();
    queue.Draw(*renderer);
    renderer->EndFrame();
    EXPECT_TRUE(queue.Empty());
    Bitmap image = renderer->ReadPixels();
    // The second red pass, added after the green one at the same order, covers it; the sphere comes last.
    EXPECT_GT(image.At(10, 10).r, 200);
    EXPECT_LT(image.At(10, 10).g, 60);
    glm::ivec4 onSphere = PixelAt(image, kSphereCentre + glm::vec3(-0.2f, 0.2f, -0.3f));
    EXPECT_GT(onSphere.g, 20) << "lit sphere, not the flat red underneath";
}

TEST_F(QuadPassTest, BloomSpillsLightAroundBrightQuads) {
    QuadBatch batch;
    batch.Add(Quad::Rect({56, 56, 16, 16}, kWhite));
    RenderQuality quality = QualityFor(QualityLevel::High);
    quality.bloom = false;
    renderer->SetQuality(quality);
    Bitmap plain = DrawQuads(batch);
    quality.bloom = true;
    renderer->SetQuality(quality);
    Bitmap bloomed = DrawQuads(batch);
    EXPECT_LT(plain.At(52, 64).r, 5);
    EXPECT_GT(bloomed.At(52, 64).r, 10);
    EXPECT_EQ(bloomed.At(2, 2).r, 0);
}

TEST_F(QuadPassTest, ParticlesAndTrailsDrawInTheWorld) {
    std::vector<Billboard> sparks = {{kSphereCentre + glm::vec3(0, 0, -0.6f), 0.3f, 0.5f, {1, 1, 1, 1}}};
    Trail trail;
    trail.points = {{{-1.2f, 0.05f, -0.8f}, 0.2f, {0, 1, 0, 1}},
                    {{-0.6f, 0.05f, -0.8f}, 0.2f, {0, 1, 0, 1}},
                    {{0.0f, 0.05f, -0.8f}, 0.05f, {0, 1, 0, 1}}};
    std::vector<Trail> trails = {trail};
    std::vector<MeshInstance> instances = Scene(Sphere());
    Bitmap before = DrawScene(instances);
    renderer->BeginFrame();
    renderer->Draw(MeshPass{SceneCamera(), SceneLighting(), {}, instances});
    Camera camera = SceneCamera();
    camera.clearColour = false;
    camera.clearDepth = false;
    renderer->Draw(ParticlePass{camera, BlendMode::Additive, {}, sparks, trails});
    renderer->EndFrame();
    Bitmap after = renderer->ReadPixels();
    EXPECT_GT(Luma(PixelAt(after, sparks[0].position)), Luma(PixelAt(before, sparks[0].position)) + 60);
    glm::ivec4 onTrail = PixelAt(after, {-0.9f, 0.05f, -0.8f});
    EXPECT_GT(onTrail.g, PixelAt(before, {-0.9f, 0.05f, -0.8f}).g + 30);
}

TEST_F(QuadPassTest, ReadPixelsWritesAPngThatReadsBackTheSame) {
    Bitmap image = DrawScene(Scene(Sphere()));
    std::string path =
        (std::filesystem::temp_directory_path() / ("tandu-render-test-" + std::to_string(::getpid()) + ".png"))
            .string();
    WritePng(image, path);
    Bitmap back = ReadPng(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, kSize);
    EXPECT_EQ(back.height, kSize);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_THROW(ReadPng(path), std::runtime_error);
}

TEST_F(QuadPassTest, MisuseFailsWithAClearError) {
    QuadBatch batch;
    EXPECT_THROW(renderer->Draw(QuadPass{&batch}), std::runtime_error) << "no frame begun";
    const std::uint8_t pixel[4] = {};
    EXPECT_THROW(renderer->UploadTexture(2, 2, pixel), std::runtime_error) << "too few bytes";
    renderer->BeginFrame();
    QuadPass intoMissing{&batch};
    intoMissing.camera.target = RenderTextureId{999};
    EXPECT_THROW(renderer->Draw(intoMissing), std::runtime_error);
    renderer->EndFrame();
}

TEST_F(QuadPassTest, AShiftedWrappedPictureScrollsAroundWhileAnUnwrappedOneStopsAtItsEdge) {
    // A 4x1 strip: red, red, blue, blue.
    const std::uint8_t texels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const TextureId strip = renderer->UploadTexture(4, 1, texels);
    const auto draw = [&](bool wrap) {
        QuadBatch batch;
        Quad quad = Quad::Rect(kScreen, kWhite, strip);
        quad.uvRect = {0.5f, 0, 1.5f, 1};
        quad.wrap = wrap;
        batch.Add(quad);
        return DrawQuads(batch);
    };
    const Bitmap wrapped = draw(true);
    EXPECT_GT(wrapped.At(16, 64).b, 200) << "the blue half has moved to the left";
    EXPECT_GT(wrapped.At(112, 64).r, 200) << "and the red half comes round on the right";
    EXPECT_LT(wrapped.At(112, 64).b, 40);
    const Bitmap clamped = draw(false);
    EXPECT_GT(clamped.At(16, 64).b, 200);
    EXPECT_GT(clamped.At(112, 64).b, 200) << "without wrapping the edge texel is stretched";
    renderer->DestroyTexture(strip);
}

TEST_F(QuadPassTest, QuadsOfOneTextureDrawnTogetherEachKeepTheirOwnWrappingAndMask) {
    // A 4x1 strip: red, red, blue, blue; and a mask that is clear on its left half and solid on its right.
    const std::uint8_t texels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::uint8_t cut[] = {255, 255, 255, 0, 255, 255, 255, 255};
    const TextureId strip = renderer->UploadTexture(4, 1, texels);
    const TextureId mask = renderer->UploadTexture(2, 1, cut);
    QuadBatch batch;
    // Top half: a wrapped quad on the left, an unwrapped one on the right, in one draw of the strip.
    for (const bool wrap : {true, false}) {
        Quad quad = Quad::Rect({wrap ? 0.0f : kHalf, 0, kHalf, kHalf}, kWhite, strip);
        quad.uvRect = {0.5f, 0, 1.5f, 1};
        quad.wrap = wrap;
        batch.Add(quad);
    }
    // Bottom half: the strip cut by the mask, then the plain strip again after it.
    Quad masked = Quad::Rect({0, kHalf, kHalf, kHalf}, kWhite, strip);
    masked.mask = mask;
    masked.uv1 = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    batch.Add(masked);
    batch.Add(Quad::Rect({kHalf, kHalf, kHalf, kHalf}, kWhite, strip));
    const Bitmap image = DrawQuads(batch);
    EXPECT_GT(image.At(8, 32).b, 200) << "the wrapped quad starts in the blue half";
    EXPECT_GT(image.At(56, 32).r, 200) << "and comes round to red";
    EXPECT_GT(image.At(120, 32).b, 200) << "the unwrapped one stretches its blue edge";
    EXPECT_LT(image.At(8, 96).r + image.At(8, 96).b, 12) << "the mask's clear half hides the quad";
    EXPECT_GT(image.At(56, 96).b, 200) << "its solid half shows it";
    EXPECT_GT(image.At(72, 96).r, 200) << "a quad without a mask after a masked one is whole";
    EXPECT_GT(image.At(120, 96).b, 200);
    renderer->DestroyTexture(strip);
    renderer->DestroyTexture(mask);
}

TEST_F(QuadPassTest, ACoverageTextureDrawsItsQuadsColourWithTheCoverageAsAlpha) {
    // Lettering's pages hold one byte a texel: full, half and no coverage from left to right, over black.
    const std::uint8_t coverage[] = {255, 128, 0};
    const TextureId page = renderer->UploadCoverage(3, 1, coverage);
    QuadBatch batch;
    batch.Add(Quad::Rect(kScreen, glm::vec4(1, 0.5f, 0, 1), page));
    const Bitmap image = DrawQuads(batch);
    const int third = RenderFixture::kSize / 3;
    const glm::ivec4 full = image.At(third / 2, 64), half = image.At(third + third / 2, 64),
                     none = image.At(2 * third + third / 2, 64);
    EXPECT_NEAR(full.r, 255, 3);
    EXPECT_NEAR(full.g, 128, 3);
    EXPECT_NEAR(full.b, 0, 3);
    EXPECT_NEAR(half.r, 128, 12);
    EXPECT_NEAR(half.g, 64, 8);
    EXPECT_LT(none.r + none.g + none.b, 12);
    EXPECT_THROW(renderer->UploadCoverage(2, 2, coverage), std::runtime_error);
    renderer->DestroyTexture(page);
}

}  // namespace
}  // namespace engine::testing
