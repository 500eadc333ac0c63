#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderFixture.h"
#include "engine/render/TestMeshes.h"

namespace engine::testing {
namespace {

using MeshPassTest = RenderFixture;

/// Saves a picture for a developer to look at when TANDU_RENDER_SHOTS names a folder.
void MaybeSave(const Bitmap& image, const char* name) {
    if (const char* folder = std::getenv("TANDU_RENDER_SHOTS")) WritePng(image, std::string(folder) + "/" + name);
}

TEST_F(MeshPassTest, KeyLightShadesTheSphereAndCastsItsShadowOnTheFloor) {
    Bitmap image = DrawScene(Scene(Sphere()));
    MaybeSave(image, "sphere.png");
    // The key light travels along +x and down, so the sphere's -x side faces it.
    glm::vec3 litSide = kSphereCentre + kSphereRadius * glm::normalize(glm::vec3(-1, 0.2f, -0.6f));
    glm::vec3 darkSide = kSphereCentre + kSphereRadius * glm::normalize(glm::vec3(1, 0.2f, -0.6f));
    EXPECT_GT(Luma(PixelAt(image, litSide)), Luma(PixelAt(image, darkSide)) + 25);
    // The shadow falls along +x on the floor; the floor at -x is in full light.
    glm::ivec4 shadowed = PixelAt(image, {1.0f, 0, -0.1f});
    glm::ivec4 open = PixelAt(image, {-1.4f, 0, -0.1f});
    EXPECT_GT(Luma(open), Luma(shadowed) + 30);
    // The shadow follows the sphere when it moves, and the floor it left is lit again.
    MeshInstance moved = Sphere();
    moved.model = glm::translate(moved.model, glm::vec3(-1.6f, 0, 0));
    Bitmap after = DrawScene(Scene(moved));
    EXPECT_GT(Luma(PixelAt(after, {1.0f, 0, -0.1f})), Luma(shadowed) + 30);
}

TEST_F(MeshPassTest, CullingMaskHidesItemsOnOtherLayers) {
    MeshInstance sphere = Sphere();
    sphere.layers = 1u << 5;
    std::vector<MeshInstance> instances = Scene(sphere);
    instances[0].layers = 1;
    Bitmap shown = DrawScene(instances);
    Camera camera = SceneCamera();
    camera.cullingMask = ~sphere.layers;
    renderer->BeginFrame();
    renderer->Draw(MeshPass{camera, SceneLighting(), {}, instances});
    renderer->EndFrame();
    Bitmap hidden = renderer->ReadPixels();
    glm::ivec4 red = PixelAt(shown, kSphereCentre);
    glm::ivec4 floor = PixelAt(hidden, kSphereCentre);
    EXPECT_GT(red.r, red.g + 80);
    EXPECT_LT(std::abs(floor.r - floor.g), 60) << "the floor, not the red sphere";
}

TEST_F(MeshPassTest, SelectedInstanceGetsAnOutlineAroundItsSilhouette) {
    Bitmap plain = DrawScene(Scene(Sphere()));
    MeshInstance sphere = Sphere();
    sphere.flags |= kSelected;
    Bitmap outlined = DrawScene(Scene(sphere));
    MaybeSave(outlined, "outline.png");
    EXPECT_GT(CountDifferent(plain, outlined), 100);
    // Inside the silhouette nothing changes much; just above it the outline colour (yellow) shows.
    glm::ivec4 centre = PixelAt(plain, kSphereCentre);
    EXPECT_LT(Luma(PixelAt(outlined, kSphereCentre)) - Luma(centre), 12);
    glm::vec3 middle = WorldToScreen(SceneCamera(), glm::vec2(kSize), kSphereCentre);
    int x = static_cast<int>(middle.x), y = static_cast<int>(middle.y);
    while (y > 0 && plain.At(x, y).r > plain.At(x, y).g + 80) --y;
    glm::ivec4 above = outlined.At(x, y - 1);
    EXPECT_GT(above.r, 200);
    EXPECT_GT(above.g, 200);
    EXPECT_LT(above.b, 170);
    // The band is as wide as asked, above the silhouette as beside it.
    const float width = MeshPass{}.outline.widthPixels;
    const auto yellow = [](glm::ivec4 pixel) { return pixel.r > 220 && pixel.g > 220 && pixel.b < 170; };
    int up = 0;
    while (yellow(outlined.At(x, y - 1 - up))) ++up;
    int left = static_cast<int>(middle.x);
    while (left > 0 && plain.At(left, static_cast<int>(middle.y)).r > plain.At(left, static_cast<int>(middle.y)).g + 80)
        --left;
    int across = 0;
    while (yellow(outlined.At(left - across, static_cast<int>(middle.y)))) ++across;
    for (int band : {up, across}) {
        EXPECT_GE(band, width - 2);
        EXPECT_LE(band, width + 2);
    }
}

TEST_F(MeshPassTest, DepthDarkeningDarkensFragmentsBelowThePileTop) {
    Bitmap plain = DrawScene(Scene(Sphere()));
    renderer->BeginFrame();
    Lighting lighting = SceneLighting();
    lighting.pileTop = 1.1f;
    lighting.pileDepth = 1.0f;
    lighting.depthDarkening = 0.8f;
    std::vector<MeshInstance> instances = Scene(Sphere());
    renderer->Draw(MeshPass{SceneCamera(), lighting, {}, instances});
    renderer->EndFrame();
    Bitmap darkened = renderer->ReadPixels();
    glm::vec3 low = kSphereCentre + kSphereRadius * glm::normalize(glm::vec3(-0.6f, -0.4f, -1));
    glm::vec3 high = kSphereCentre + kSphereRadius * glm::normalize(glm::vec3(-0.6f, 0.9f, -0.3f));
    float lowLoss = Luma(PixelAt(plain, low)) - Luma(PixelAt(darkened, low));
    float highLoss = Luma(PixelAt(plain, high)) - Luma(PixelAt(darkened, high));
    EXPECT_GT(lowLoss, highLoss + 10);
}

TEST_F(MeshPassTest, EachQualityStepChangesThePicture) {
    Bitmap previous;
    for (QualityLevel level : {QualityLevel::High, QualityLevel::Medium, QualityLevel::Low, QualityLevel::Lowest}) {
        renderer->SetQuality(QualityFor(level));
        Bitmap image = DrawScene(Scene(Sphere()));
        ASSERT_EQ(image.width, kSize) << "the finished picture keeps the logical size";
        if (!previous.rgba.empty()) {
            EXPECT_GT(CountDifferent(previous, image, 2), 50) << static_cast<int>(level);
        }
        previous = image;
    }
}

TEST_F(MeshPassTest, StackedCamerasDrawInOrderInsideTheirViewports) {
    std::vector<MeshInstance> instances = Scene(Sphere());
    Camera inset = SceneCamera();
    inset.viewport = {0.5f, 0, 0.5f, 0.5f};
    inset.clearColourValue = {1, 1, 1, 1};
    renderer->BeginFrame();
    renderer->Draw(MeshPass{SceneCamera(), SceneLighting(), {}, instances});
    renderer->Draw(MeshPass{inset, SceneLighting(), {}, instances});
    renderer->EndFrame();
    Bitmap image = renderer->ReadPixels();
    MaybeSave(image, "stacked.png");
    // The inset's white clear shows in its top-right corner only.
    EXPECT_EQ(image.At(kSize - 2, 1), glm::ivec4(255, 255, 255, 255));
    EXPECT_NE(image.At(1, 1), glm::ivec4(255, 255, 255, 255));
    EXPECT_NE(image.At(kSize - 2, kSize - 2), glm::ivec4(255, 255, 255, 255));
}

TEST_F(MeshPassTest, FogFadesMeshesByDistanceForTheCamerasThatHaveIt) {
    std::vector<MeshInstance> instances = Scene(Sphere());
    Camera clear = SceneCamera();
    clear.viewport = {0, 0, 0.5f, 1};
    Camera fogged = SceneCamera();
    fogged.viewport = {0.5f, 0, 0.5f, 1};
    // Magenta, which nothing in the scene is, from just before the sphere to just behind it.
    const Fog fog{.enabled = true, .colour = {1, 0, 1}, .start = 3.0f, .end = 4.0f};
    renderer->BeginFrame();
    renderer->Draw(MeshPass{clear, SceneLighting(), {}, instances});
    renderer->Draw(MeshPass{fogged, SceneLighting(), {}, instances, fog});
    renderer->EndFrame();
    const Bitmap image = renderer->ReadPixels();
    MaybeSave(image, "fog.png");
    const auto magenta = [](glm::ivec4 pixel) { return std::min(pixel.r, pixel.b) - pixel.g; };
    // The same point of the sphere in each half.
    const glm::ivec4 plain = image.At(kSize / 4, kSize * 3 / 8);
    const glm::ivec4 faded = image.At(kSize * 3 / 4, kSize * 3 / 8);
    EXPECT_LT(magenta(plain), 60);
    EXPECT_GT(magenta(faded), magenta(plain) + 60);
    // The far floor lies beyond the end: all fog. The clear colour is no mesh and keeps its colour.
    EXPECT_LT(magenta(image.At(kSize / 4, kSize / 5)), 60);
    EXPECT_GT(magenta(image.At(kSize * 3 / 4, kSize / 5)), 230);
    EXPECT_EQ(image.At(kSize * 3 / 4, 1), image.At(kSize / 4, 1));

    const Fog off{.enabled = false, .colour = {1, 0, 1}, .start = 0, .end = 0.1f};
    renderer->BeginFrame();
    renderer->Draw(MeshPass{SceneCamera(), SceneLighting(), {}, instances, off});
    renderer->EndFrame();
    EXPECT_EQ(CountDifferent(renderer->ReadPixels(), DrawScene(instances), 0), 0) << "fog switched off";
}

TEST_F(MeshPassTest, EachFlagReachesTheShadingWhateverTheGloss) {
    // The flags travel to the fragments together with the gloss, so each is checked at both ends of the gloss.
    const glm::vec3 srgb(0.2f, 0.6f, 0.9f);
    const glm::vec3 shadowedFloor(1.0f, 0, -0.1f);
    for (const float gloss : {0.0f, 1.0f}) {
        SCOPED_TRACE(gloss);
        const MeshId mesh = renderer->UploadMesh(MakeSphere(kSphereRadius, srgb, gloss));
        MeshInstance sphere = Sphere();
        sphere.mesh = mesh;
        // Unlit, with every other flag set as well, it shows its colour as it is, lit neither by key nor sky.
        sphere.flags = kCastsShadow | kReceivesShadow | kDepthDarkens | kUnlit;
        const glm::ivec4 flat = PixelAt(DrawScene(Scene(sphere)), kSphereCentre);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(flat[channel], srgb[channel] * 255, 3) << "channel " << channel;
        // Lit, it is shaded: its side away from the light is darker than its colour.
        sphere.flags = kDefaultMeshFlags;
        const glm::vec3 away = kSphereCentre + kSphereRadius * glm::normalize(glm::vec3(1, 0.2f, -0.6f));
        EXPECT_LT(Luma(PixelAt(DrawScene(Scene(sphere)), away)), Luma(flat) - 20);
        // A floor that does not receive shadows stays lit under the sphere; one that does, darkens.
        std::vector<MeshInstance> instances = Scene(sphere);
        const float received = Luma(PixelAt(DrawScene(instances), shadowedFloor));
        instances[0].flags = 0;
        EXPECT_GT(Luma(PixelAt(DrawScene(instances), shadowedFloor)), received + 30);
        renderer->DestroyMesh(mesh);
    }
}

TEST_F(MeshPassTest, SurfacesLitAfterTheyAreDrawnLookAsThoseLitWhileDrawn) {
    // Without multisampling the scene's surfaces are kept and lit once a pixel afterwards; with it, each fragment is
    // lit as it is drawn. Away from edges, where multisampling blends, the two pictures agree.
    const auto drawn = [&](int samples, const MeshPass& pass, bool shadows = true) {
        RenderQuality quality = QualityFor(QualityLevel::High);
        quality.msaaSamples = samples;
        quality.bloom = false;
        quality.shadows = shadows;
        renderer->SetQuality(quality);
        renderer->BeginFrame();
        renderer->Draw(pass);
        renderer->EndFrame();
        return renderer->ReadPixels();
    };
    MeshInstance unlit = Sphere();
    unlit.flags |= kUnlit;
    const std::vector<MeshInstance> scene = Scene(Sphere()), unlitScene = Scene(unlit);
    struct Case {
        const char* name;
        MeshPass pass;
    };
    const Case cases[] = {
        {"shadowed", MeshPass{SceneCamera(), SceneLighting(), {}, scene}},
        // As models inside a panel are drawn: no shadow, and depth fitted around them.
        {"panel", MeshPass{.camera = SceneCamera(),
                           .lighting = SceneLighting(),
                           .instances = scene,
                           .shadows = false,
                           .fitDepth = true}},
        {"fogged", MeshPass{SceneCamera(), SceneLighting(), {}, scene, Fog{true, {1, 0, 1}, 3.0f, 4.0f}}},
        {"unlit", MeshPass{SceneCamera(), SceneLighting(), {}, unlitScene}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap lit = drawn(4, c.pass);
        const Bitmap after = drawn(0, c.pass);
        MaybeSave(after, (std::string("lit-after-") + c.name + ".png").c_str());
        int compared = 0, apart = 0;
        for (int y = 1; y + 1 < kSize; ++y) {
            for (int x = 1; x + 1 < kSize; ++x) {
                bool even = true;
                for (int dy = -1; dy <= 1 && even; ++dy) {
                    for (int dx = -1; dx <= 1 && even; ++dx) {
                        const glm::ivec4 d = glm::abs(lit.At(x + dx, y + dy) - lit.At(x, y));
                        even = std::max({d.r, d.g, d.b}) <= 6;
                    }
                }
                if (!even) continue;
                ++compared;
                const glm::ivec4 d = glm::abs(lit.At(x, y) - after.At(x, y));
                if (std::max({d.r, d.g, d.b}) > 4) ++apart;
            }
        }
        EXPECT_GT(compared, kSize * kSize / 2);
        EXPECT_LT(apart, compared / 100) << apart << " of " << compared << " pixels differ";
    }
    // Drawn after passes that filled the shadow map, the panel's models read nothing of it: they look as they do
    // at a quality without shadows.
    const Bitmap panel = drawn(0, cases[1].pass);
    EXPECT_EQ(CountDifferent(panel, drawn(0, cases[1].pass, false), 0), 0);
}

}  // namespace
}  // namespace engine::testing
