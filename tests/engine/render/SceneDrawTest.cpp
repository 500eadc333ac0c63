/*
 * Draws small scenes on a headless 128 by 128 screen and judges them by the colours of chosen
 * pixels. A test places nodes from JSON, may advance time with Frames, takes a Picture, which lays
 * out the interface and draws without advancing time, and compares pixels or counts with what
 * geometry and sorting rules predict. The host, with its renderer, world and sprite registry, is
 * shared by the whole suite, so SetUp and TearDown restore the settings and empty the stage around
 * each test. Tests that place several cases in turn destroy their nodes and step once where
 * leftovers would spoil the next picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/CanvasCamera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "support/JsonStage.h"

namespace engine {
namespace {

// Pixel positions in the tests derive from this: the centre is 64, and the quarter points 32 and
// 96 fall in the middle of each half. Many interface canvases use a reference resolution of 128 as
// well, so there one canvas unit is one pixel.
constexpr int kSize = 128;
constexpr int kCentre = kSize / 2;

/// Brightness of a pixel, 0 to 255.
int Luma(glm::ivec4 pixel) {
    // The division is on integers and weighs the channels equally, so a full red, green or blue
    // gives 255 / 3 = 85. That passes the default threshold of LitPixels, but not the 100 or 150
    // that some tests ask of white.
    return (pixel.r + pixel.g + pixel.b) / 3;
}

/// How many pixels are brighter than `above`.
int LitPixels(const Bitmap& image, int above = 40) {
    int lit = 0;
    for (int y = 0; y < image.height; ++y) {
        // The comparison yields 0 or 1, which is added to the count.
        for (int x = 0; x < image.width; ++x) lit += Luma(image.At(x, y)) > above;
    }
    return lit;
}

/// One headless host for the suite, and a stage of nodes built from JSON for each test: the components' fields are
/// bound by name, as scenes bind them. A camera at z = -5 looks along +z at the origin.
class SceneDraw : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        // Built once and kept in a static pointer, so whatever a test changes on the host stays
        // changed for the next one unless SetUp, TearDown or the test itself puts it back.
        host = std::make_unique<Host>(HostOptions{.headless = true, .size = {kSize, kSize}});
    }
    // Released here rather than left to the static pointer's destructor, which would run only as
    // the process exits.
    static void TearDownTestSuite() { host.reset(); }

protected:
    void SetUp() override {
        // Starts the count from zero, so that the check in TearDown covers this test alone.
        ResetFaults();
        // The render system outlives each test, and one of them lowers the quality through a
        // RenderSettings node. Setting both values here keeps the pixel thresholds independent of
        // the order in which tests run.
        host->GetRenderSystem().SetQuality(QualityLevel::High);
        host->GetRenderSystem().SetBloom(false);
    }
    void TearDown() override {
        // The order matters: the stage is emptied first, the step then lets the world work through
        // the removal, and only after that are the faults counted, so one raised while nodes go
        // away fails the test too.
        stage_.Clear();
        host->Step(false);
        EXPECT_EQ(FaultCount(), 0);
    }

    /// Places a tree written as a template's JSON.
    Handle<Node> Place(const std::string& json) { return stage_.Place(json); }
    // The fields are pasted straight after the type, so a non-empty string must open with a comma,
    // as in , "sortingOrder": 2. An empty one leaves a camera with its default fields.
    Handle<Node> PlaceCamera(const std::string& fields = "") {
        return Place(R"({"name": "camera", "position": [0, 0, -5], "components": [{"type": "SceneCamera")" + fields +
                     "}]}");
    }
    /// The current state drawn, with the interface laid out for it.
    static Bitmap Picture() {
        // No step is taken here, so particles and trails do not age between two pictures, and a
        // field changed by a test shows in the next picture at once. Layout has to come before the
        // draw, or the interface would be drawn where it was last laid out.
        host->GetUi().RunLayout();
        host->GetRenderSystem().DrawNow();
        return host->GetRenderer().ReadPixels();
    }
    // One step stands for a sixtieth of a second, so 30 of them are half a second. With draw left
    // false the world advances without the frame counting as drawn.
    static void Frames(int count, bool draw = false) {
        for (int i = 0; i < count; ++i) host->Step(draw);
    }

    static std::unique_ptr<Host> host;
    testing::JsonStage stage_;
};

// A static data member that is not inline needs this one definition outside the class.
std::unique_ptr<Host> SceneDraw::host;

// One particle is followed through its whole life. It stands still at the origin, as its start
// speed is 0, so changes in the picture come only from its size and colour.
TEST_F(SceneDraw, ParticlesAppearFromABurstAndDieAfterTheirLifetime) {
    PlaceCamera();
    Handle<Node> node = Place(R"({"name": "sparks", "components": [{"type": "ParticleEmitter", "rate": 0,
        "looping": false, "duration": 0.1, "bursts": [{"time": 0, "count": 1}], "lifetime": 0.5, "startSpeed": 0,
        "startSize": 0.6, "endSize": 0.1, "startColour": "#ffffff", "endColour": "#ffffff00"}]})");
    auto& emitter = *node->Find<ParticleEmitter>();
    // The burst at time 0 goes out as the emitter is enabled, before any step has run.
    EXPECT_EQ(emitter.ParticleCount(), 1);
    Frames(1);
    const Bitmap young = Picture();
    EXPECT_GT(LitPixels(young), 50);
    // This makes 16 steps, about 0.27 seconds. The emitter's cycle of 0.1 seconds is over, so it
    // no longer plays, yet its particle has 0.5 seconds to live and keeps the emitter alive.
    Frames(15);
    EXPECT_TRUE(emitter.IsAlive());
    EXPECT_FALSE(emitter.IsPlaying());
    const Bitmap old = Picture();
    EXPECT_LT(LitPixels(old), LitPixels(young) * 3 / 4) << "particles shrink as they age";
    EXPECT_LT(Luma(old.At(kCentre, kCentre)), Luma(young.At(kCentre, kCentre))) << "and fade";
    // Now 46 steps have passed, about 0.77 seconds, which is beyond the lifetime, so nothing is
    // left to draw.
    Frames(30);
    EXPECT_FALSE(emitter.IsAlive());
    EXPECT_EQ(LitPixels(Picture()), 0);

    // The pool plays again once stopped.
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 1);
    emitter.Clear();
    EXPECT_EQ(emitter.ParticleCount(), 0);
}

// The lifetime of 10 seconds is far longer than any case runs, so no particle dies and the count
// at the end is the number let out in total.
TEST_F(SceneDraw, BurstsAndRateLetOutTheRightCount) {
    struct Case {
        const char* name;
        const char* fields;
        double seconds;
        int expected;
    };
    // In the third row of figures, a cycle of 0.5 seconds begins at 0, 0.5 and 1.0 within 1.2
    // seconds, and 3 bursts of 3 make 9. The first case does not loop, so its bursts of 5 and 7
    // come once and make 12. The pool case shows that particles beyond its size are dropped: 20
    // are asked for and 8 exist.
    const Case cases[] = {
        {"two bursts in one cycle", R"("rate": 0, "looping": false, "duration": 1,
            "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 7}])",
         1.2, 12},
        {"bursts again each cycle", R"("rate": 0, "duration": 0.5, "bursts": [{"time": 0, "count": 3}])", 1.2, 9},
        {"a rate for one second", R"("rate": 30, "looping": false, "duration": 1)", 1.5, 30},
        {"a burst past the pool's size", R"("rate": 0, "maxParticles": 8, "bursts": [{"time": 0, "count": 20}])", 0.1,
         8},
        {"not playing on enable", R"("playOnEnable": false, "bursts": [{"time": 0, "count": 20}])", 0.5, 0},
    };
    for (const Case& c : cases) {
        Handle<Node> node = Place(std::string(R"({"name": "e", "components": [{"type": "ParticleEmitter",
            "lifetime": 10, )") + c.fields +
                                  "}]}");
        // Turns seconds into steps, so 1.2 seconds become 72. The emitters of earlier cases stay
        // in the world, which does no harm as each count is read from the case's own node.
        Frames(static_cast<int>(c.seconds * 60));
        EXPECT_EQ(node->Find<ParticleEmitter>()->ParticleCount(), c.expected) << c.name;
    }
}

// The picture is compared byte for byte, so every random choice behind speed and direction has to
// come from the world's generator.
TEST_F(SceneDraw, EmittersRepeatWithTheWorldsSeed) {
    PlaceCamera();
    Handle<Node> node = Place(R"({"name": "e", "components": [{"type": "ParticleEmitter", "playOnEnable": false,
        "rate": 40, "lifetime": 2, "startSpeed": 1.5, "speedSpread": 1, "coneAngle": 60, "startSize": 0.1,
        "gravity": [0, -2, 0]}]})");
    auto& emitter = *node->Find<ParticleEmitter>();
    const auto run = [&] {
        // The seed is set before Play, so that the first particle already draws from the fresh
        // sequence. Clear is needed as well: particles of the first run live for 2 seconds and
        // would still be in the second picture, only 40 steps later.
        host->GetWorld().GetRandom().Seed(42);
        emitter.Clear();
        emitter.Play();
        Frames(40);
        return Picture();
    };
    const Bitmap first = run();
    const Bitmap second = run();
    // Guards the comparison below, which two black pictures would pass.
    EXPECT_GT(LitPixels(first), 20);
    EXPECT_EQ(first.rgba, second.rgba);
}

TEST_F(SceneDraw, LocalParticlesFollowTheirNodeAndWorldOnesStay) {
    PlaceCamera();
    const char* tree = R"({"name": "e", "components": [{"type": "ParticleEmitter", "rate": 0, "worldSpace": %s,
        "bursts": [{"time": 0, "count": 1}], "lifetime": 10, "startSpeed": 0, "startSize": 0.5}]})";
    for (const bool world : {true, false}) {
        char json[512];
        // The %s in the template takes the word true or false, as JSON spells it. The buffer has
        // to hold the whole tree, or snprintf would cut it short and leave broken JSON.
        std::snprintf(json, sizeof json, tree, world ? "true" : "false");
        Handle<Node> node = Place(json);
        // At about 22 pixels per unit the node moves some 33 pixels to the right, while the
        // particle is about 11 pixels wide. The centre therefore stays lit only if the particle
        // did not move along.
        node->SetPosition({1.5f, 0, 0});
        // The particle was let out at the origin, before the move.
        const Bitmap image = Picture();
        EXPECT_EQ(Luma(image.At(kCentre, kCentre)) > 100, world) << world;
        // The step after Destroy clears the first node away, since its particle of 10 seconds
        // would otherwise light the centre in the second round too.
        Destroy(node);
        Frames(1);
    }
}

// Width and colour are the same at both ends of the trail, so how bright it is behind the node
// does not depend on where along it the pixel is read.
TEST_F(SceneDraw, ATrailFollowsAMovingNodeAndFades) {
    PlaceCamera();
    Handle<Node> node = Place(R"({"name": "comet", "position": [-2, 0, 0], "components": [{"type": "TrailRenderer",
        "time": 0.5, "startWidth": 0.4, "endWidth": 0.4, "endColour": "#ffffff", "minVertexDistance": 0.05}]})");
    auto& trail = *node->Find<TrailRenderer>();
    // Across the screen from left to right in half a second.
    for (int frame = 0; frame <= 30; ++frame) {
        // Runs from x = -2 at frame 0 to x = 2 at frame 30. A step covers about 0.13 units, more
        // than the least vertex distance of 0.05, so the steps are long enough to leave points.
        node->SetPosition({-2 + frame * (4.0f / 30), 0, 0});
        Frames(1);
    }
    EXPECT_GT(trail.PointCount(), 10);
    Bitmap image = Picture();
    // The node passed x = 0.5 about 11 frames before the end, well within the trail's 30 frames of
    // life. Projecting the point through the camera's own view gives the pixel to read, about 11
    // to the right of the centre.
    const glm::vec3 middle =
        WorldToScreen(host->GetWorld().FindRoot("camera")->Find<SceneCamera>()->View(), glm::vec2(kSize), {0.5f, 0, 0});
    EXPECT_GT(Luma(image.At(static_cast<int>(middle.x), static_cast<int>(middle.y))), 150) << "behind the node";
    // This pixel is 54 above the path, some 2.4 units, while the trail reaches only 0.2 to either
    // side.
    EXPECT_LT(Luma(image.At(kCentre, 10)), 20) << "off the path";
    // Standing still, its points age out and only the node is left.
    Frames(40);
    EXPECT_LE(trail.PointCount(), 1);
    EXPECT_EQ(LitPixels(Picture()), 0);
}

TEST_F(SceneDraw, WorldTextDrawsLettersFacingTheCameraOrFixed) {
    PlaceCamera();
    // The node is turned by 30 degrees, so the text stands at an angle to the camera when fixed.
    // Both ways must give readable amounts of lit pixels.
    for (const char* facing : {"true", "false"}) {
        Handle<Node> node = Place(std::string(R"({"name": "label", "rotation": [0, 30, 0], "components": [
            {"type": "WorldText", "text": "HI", "size": 64, "worldPerPixel": 0.02, "box": [256, 96],
             "faceCamera": )") + facing +
                                  "}]}");
        const int lit = LitPixels(Picture());
        EXPECT_GT(lit, 200) << facing;
        EXPECT_LT(lit, kSize * kSize / 2) << facing << ": letters, not a block";
        // Changing the field is enough to change the next picture, and an empty text must leave no
        // pixel behind.
        node->Find<WorldText>()->text = "";
        EXPECT_EQ(LitPixels(Picture()), 0) << facing;
        Destroy(node);
        Frames(1);
    }
}

TEST_F(SceneDraw, ASpriteRendererDrawsItsSpriteFlippedOrNot) {
    PlaceCamera();
    // Red and green over a blue bottom row.
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const TextureId texture = host->GetRenderer().UploadTexture(2, 2, texels);
    // 200 pixels at 50 per unit make the sprite 4 units wide, about 89 on screen. The samples 25
    // pixels from the centre thus lie well inside its quarters.
    host->GetUi().Sprites().Register("test/halves", {.texture = texture.value, .pixelSize = {200, 200}});
    Handle<Node> node = Place(R"({"name": "sprite", "components": [{"type": "SpriteRenderer",
        "sprite": "test/halves", "pixelsPerUnit": 50}]})");
    for (const bool flip : {false, true}) {
        node->Find<SpriteRenderer>()->flipX = flip;
        const Bitmap image = Picture();
        const glm::ivec4 left = image.At(kCentre - 25, kCentre - 25);
        const glm::ivec4 right = image.At(kCentre + 25, kCentre - 25);
        // Comparing with the flag checks both directions at once: unflipped, the first line must
        // hold and the second must not, and flipped the other way round.
        EXPECT_EQ(left.r > 200 && right.g > 200, !flip) << flip;
        EXPECT_EQ(left.g > 200 && right.r > 200, flip) << flip;
        EXPECT_GT(image.At(kCentre, kCentre + 25).b, 200) << flip << ": upright";
    }
    host->GetRenderer().DestroyTexture(texture);
}

// The native sprite is 30 texels at 10 per unit, so 3 units square. It is drawn 4 by 3, which
// stretches it only sideways, and the two draw modes then differ in where the green middle ends.
TEST_F(SceneDraw, ASlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    PlaceCamera();
    // A red frame ten texels wide around a green middle.
    constexpr int kTexels = 30;
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            const bool middle = x >= 10 && x < 20 && y >= 10 && y < 20;
            texels.insert(texels.end(), {std::uint8_t(middle ? 0 : 255), std::uint8_t(middle ? 255 : 0), 0, 255});
        }
    }
    const TextureId texture = host->GetRenderer().UploadTexture(kTexels, kTexels, texels);
    host->GetUi().Sprites().Register(
        "test/frame", {.texture = texture.value, .pixelSize = {kTexels, kTexels}, .borders = {10, 10, 10, 10}});
    Handle<Node> node = Place(R"({"name": "sprite", "components": [{"type": "SpriteRenderer",
        "sprite": "test/frame", "pixelsPerUnit": 10, "size": [4, 3]}]})");
    auto& sprite = *node->Find<SpriteRenderer>();
    // A camera at 5 units with a 60 degree view shows 128 pixels over 2 tan 30 * 5 units.
    const float pixelsPerUnit = kSize / (2 * std::tan(glm::radians(30.0f)) * 5);
    // Turns world units from the centre into a pixel coordinate, at about 22.2 pixels per unit:
    // 0.85 gives 64 + 19 = 83. It serves for rows too, where a negative value is higher up, as
    // screen rows count downwards.
    const auto at = [&](float x) { return kCentre + static_cast<int>(std::lround(x * pixelsPerUnit)); };
    const Bitmap simple = Picture();
    sprite.drawMode = SpriteDrawMode::Sliced;
    const Bitmap sliced = Picture();
    // Stretched whole, the middle third covers 4 / 3 units; sliced, the borders keep 1 unit and the middle the rest.
    EXPECT_GT(simple.At(at(0.85f), kCentre).r, 200);
    EXPECT_GT(sliced.At(at(0.85f), kCentre).g, 200);
    EXPECT_LT(sliced.At(at(0.85f), kCentre).r, 60);
    EXPECT_GT(sliced.At(at(1.5f), kCentre).r, 200) << "the border";
    EXPECT_GT(sliced.At(kCentre, at(-1.2f)).r, 200) << "the top border, above the middle's half unit";
    // The sprite ends 2 units from the centre, so 2.3 is outside it.
    EXPECT_LT(Luma(sliced.At(at(2.3f), kCentre)), 150) << "nothing beyond the size";
    sprite.flipX = true;
    const Bitmap flipped = Picture();
    EXPECT_GT(flipped.At(at(-0.85f), kCentre).g, 200) << "flipped, the borders stay at the edges";
    EXPECT_GT(flipped.At(at(-1.5f), kCentre).r, 200);
    host->GetRenderer().DestroyTexture(texture);
}

TEST_F(SceneDraw, ACameraIntoARenderTextureShowsUprightThroughARawImageAndASprite) {
    // The raw image fills the left half of the screen, as its anchors run from 0 to 0.5 across and
    // from 0 to 1 upwards.
    Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "referenceResolution": [128, 128]}],
        "children": [{"name": "picture", "components": [{"type": "UiRect", "anchorMin": [0, 0],
            "anchorMax": [0.5, 1]}, {"type": "RawImage", "renderTexture": "toy"}]}]})");
    EXPECT_EQ(LitPixels(Picture()), 0) << "no camera draws into it yet";
    // The texture's top half is red and its bottom half stays black. Its camera sees a layer with nothing on it, so
    // that the board showing the texture is not drawn into it.
    PlaceCamera(R"(, "targetTexture": "toy", "targetSize": [32, 32], "clearColour": true, "background": "#ff2020",
        "viewport": [0, 0, 1, 0.5], "layers": ["Toy"])");
    // The camera above draws only into its texture, so a second one is needed to show the board on
    // the screen.
    PlaceCamera();
    // The board spans x = 0.25 to 2.75, about 6 to 61 pixels right of the centre, so it stays
    // clear of the raw image and covers the sample column at 96.
    Place(R"({"name": "board", "position": [1.5, 0, 0], "components": [{"type": "SpriteRenderer",
        "renderTexture": "toy", "size": [2.5, 5]}]})");
    Frames(1);
    const Bitmap shown = Picture();
    for (const auto& [name, x] : {std::pair("raw image", kCentre / 2), std::pair("sprite", kCentre + kCentre / 2)}) {
        EXPECT_GT(shown.At(x, kCentre / 2).r, 200) << name << " top";
        EXPECT_LT(shown.At(x, kCentre / 2).g, 60) << name << " top";
        EXPECT_LT(Luma(shown.At(x, kCentre + kCentre / 2)), 20) << name << " bottom";
    }
}

TEST_F(SceneDraw, CamerasSortAmongCanvases) {
    struct Case {
        const char* name;
        const char* camera;
        bool cameraOnTop;
    };
    // The camera clears the left half red; the canvas covers the whole screen in white, at sorting order 1.
    const Case cases[] = {
        {"below by default", "", false},
        {"above with a higher order", R"(, "sortingOrder": 2)", true},
        {"below on a tie", R"(, "sortingOrder": 1)", false},
        {"above the interface by its layer", R"(, "layers": ["OpaqueAfterUI"])", true},
        {"above the interface by its field", R"(, "afterInterface": true, "sortingOrder": -5)", true},
    };
    Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "sortingOrder": 1, "referenceResolution": [128, 128]}],
        "children": [{"name": "white", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image"}]}]})");
    for (const Case& c : cases) {
        Handle<Node> camera = PlaceCamera(std::string(R"(, "clearColour": true, "background": "#ff0000",
            "viewport": [0, 0, 0.5, 1])") +
                                          c.camera);
        const Bitmap image = Picture();
        // White has full green and the red background none, so the green channel tells which of
        // the two is on top in the left half. The right half lies outside the camera's viewport
        // and must stay white in every case.
        EXPECT_EQ(image.At(kCentre / 2, kCentre).g < 60, c.cameraOnTop) << c.name;
        EXPECT_GT(image.At(kCentre + kCentre / 2, kCentre).g, 200) << c.name;
        // Each case brings its own camera, so the old one has to be gone before the next is
        // judged.
        Destroy(camera);
        Frames(1);
    }
}

TEST_F(SceneDraw, RenderQueuesOrderDrawablesOfOneOrderAndGraphicsOfOneCanvas) {
    PlaceCamera();
    // Two sprites on the same spot at the same order: the later one draws on top until the earlier one's material
    // goes to a higher queue. An order still outranks any queue.
    const std::uint8_t white[] = {255, 255, 255, 255};
    const TextureId texture = host->GetRenderer().UploadTexture(1, 1, white);
    host->GetUi().Sprites().Register("test/white", {.texture = texture.value, .pixelSize = {100, 100}});
    const std::string sprite = R"("type": "SpriteRenderer", "sprite": "test/white", "pixelsPerUnit": 50)";
    Handle<Node> red = Place(R"({"name": "red", "components": [{)" + sprite + R"(, "colour": "#ff0000"}]})");
    Handle<Node> green = Place(R"({"name": "green", "components": [{)" + sprite + R"(, "colour": "#00ff00"}]})");
    // Takes a fresh picture at every call, so it reflects the fields as they are at that moment.
    // It is used for the sprites first and for the canvas after they are destroyed.
    const auto redOnTop = [] { return Picture().At(kCentre, kCentre).r > 200; };
    EXPECT_FALSE(redOnTop()) << "one queue: in the order they came";
    auto& redSprite = *red->Find<SpriteRenderer>();
    // The sprites start out with a shared default material. Without the clone, raising the queue
    // would raise it for the green sprite as well, and for whatever else uses that material in
    // later tests.
    redSprite.sharedMaterial = redSprite.sharedMaterial->Clone();
    redSprite.sharedMaterial->renderQueue = Material::kDefaultQueue + 100;
    EXPECT_TRUE(redOnTop()) << "a higher queue draws later";
    // Green now has order 1 with the default queue against red's order 0 with a queue 100 higher,
    // and green wins: queues are compared only between equal orders.
    green->Find<SpriteRenderer>()->sortingOrder = 1;
    EXPECT_FALSE(redOnTop()) << "the order decides first";
    EXPECT_EQ(Material::Default()->renderQueue, Material::kDefaultQueue) << "the shared material is untouched";
    // Both sprites must leave before the canvas part, which reads the same centre pixel.
    Destroy(red);
    Destroy(green);
    Frames(1);

    // In a canvas the same holds for graphics, for drawing and for taps alike.
    Handle<Node> ui = Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "referenceResolution": [128, 128]}],
        "children": [
          {"name": "under", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image", "colour": "#ff0000"}]},
          {"name": "over", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image", "colour": "#00ff00"}]}]})");
    Node& under = ui->Child(0);
    const glm::vec2 centre(kCentre, kCentre);
    EXPECT_FALSE(redOnTop());
    // Both graphics cover the centre, so the hit goes to the one drawn last, here the second
    // child.
    EXPECT_EQ(host->GetUi().HitAt(centre), &ui->Child(1));
    auto& image = *under.Find<Graphic>();
    image.material = image.material->Clone();
    image.material->renderQueue = Material::kDefaultQueue + 100;
    EXPECT_TRUE(redOnTop());
    EXPECT_EQ(host->GetUi().HitAt(centre), &under) << "what draws on top takes the tap";
    Destroy(ui);
    Frames(1);

    // A higher queue never takes a quad out of its mask: red, wider than the mask of the left half, stays inside it
    // and under the white that follows the mask.
    Handle<Node> masked =
        Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "referenceResolution": [128, 128]}],
        "children": [
          {"name": "mask", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1]},
            {"type": "Image"}, {"type": "ShapeMask"}],
           "children": [{"name": "wide", "components": [
             {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [128, 0]},
             {"type": "Image", "colour": "#ff0000"}]}]},
          {"name": "white", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image"}]}]})");
    auto& wide = *masked->Child(0).Child(0).Find<Graphic>();
    wide.material = wide.material->Clone();
    wide.material->renderQueue = Material::kDefaultQueue + 100;
    const Bitmap picture = Picture();
    // On the left, white shows that red stays below the graphic that follows its mask, and on the
    // right that red has not escaped. Red alone would have no green at either spot.
    for (const int x : {kCentre / 2, kCentre + kCentre / 2}) EXPECT_GT(picture.At(x, kCentre).g, 200) << x;
    host->GetRenderer().DestroyTexture(texture);
}

TEST_F(SceneDraw, CustomPassesDrawAtTheirOrderWhileTheirOwnerLives) {
    Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "sortingOrder": 1, "referenceResolution": [128, 128]}],
        "children": [{"name": "white", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image"}]}]})");
    Handle<Node> owner = Place(R"({"name": "owner"})");
    QuadBatch red;
    // The quad covers the whole screen, so the centre pixel is enough to see whether the pass lies
    // above or below the canvas.
    red.Add(Quad::Rect({0, 0, kSize, kSize}, {1, 0, 0, 1}));
    RenderSystem& system = host->GetRenderSystem();
    // The pass keeps a reference to the batch, not a copy, so the batch has to live as long as the
    // pass can be drawn.
    const auto drawRed = [&red](Renderer& renderer) { renderer.Draw(QuadPass{.batch = &red}); };
    const int below = system.AddCustomPass(owner, 0, drawRed);
    EXPECT_GT(Picture().At(kCentre, kCentre).g, 200) << "under the canvas";
    // The number returned by AddCustomPass names the pass, so one can be taken out while its owner
    // lives on.
    system.RemoveCustomPass(below);
    system.AddCustomPass(owner, 2, drawRed);
    EXPECT_LT(Picture().At(kCentre, kCentre).g, 60) << "over the canvas";
    // DestroyNow acts at once, so the pass must be gone from the very next picture with no step
    // between. It also ends the last use of the local batch before the test returns.
    DestroyNow(owner);
    EXPECT_GT(Picture().At(kCentre, kCentre).g, 200) << "dropped with its owner";
}

TEST_F(SceneDraw, QualityStepsChangeThePictureAndTheMeterCountsDrawnFrames) {
    Place(R"({"name": "camera", "position": [0, 0.6, -3], "components": [{"type": "SceneCamera"}]})");
    Place(R"({"name": "toy", "rotation": [20, 40, 0], "components": [{"type": "ModelRenderer", "model": "apple"}]})");
    const Bitmap high = Picture();
    // Placing the node is enough to apply its quality, as the next line reads it back without a
    // step.
    Place(R"({"name": "settings", "components": [{"type": "RenderSettings",
        "quality": "Lowest"}]})");
    EXPECT_EQ(host->GetRenderSystem().Quality(), QualityLevel::Lowest);
    const Bitmap lowest = Picture();
    EXPECT_GT(LitPixels(high), 500);
    int different = 0;
    // Counts colour channels, not pixels, and ignores differences of up to 8, so slight rounding
    // does not pass for a change of quality.
    for (std::size_t i = 0; i < high.rgba.size(); ++i) different += std::abs(high.rgba[i] - lowest.rgba[i]) > 8;
    EXPECT_GT(different, 100);

    RenderSystem& system = host->GetRenderSystem();
    const std::int64_t drawn = system.DrawnFrames();
    // The steps with i = 0, 3, 6 and so on up to 57 are drawn, which makes 20 of 60. Sixty steps
    // are one second, so the meter must read 20 and not the 60 steps.
    for (int i = 0; i < 60; ++i) host->Step(i % 3 == 0);
    EXPECT_EQ(system.DrawnFrames() - drawn, 20);
    EXPECT_EQ(system.FramesPerSecond(), 20);
    // Picture draws through DrawNow, which must leave the frame count alone, or reading pixels
    // would disturb the meter.
    Picture();
    EXPECT_EQ(system.DrawnFrames() - drawn, 20) << "screenshots are not frames";
}

TEST_F(SceneDraw, ACameraCanvasSpansTheScreenThroughItsCamera) {
    PlaceCamera();
    Handle<Node> ui = Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "mode": "Camera",
        "referenceResolution": [128, 128]}, {"type": "CanvasCamera", "planeDistance": 4}]})");
    // References in a template reach only inside it, so the camera is bound here.
    ui->Find<CanvasCamera>()->camera = host->GetWorld().FindRoot("camera")->Find<SceneCamera>();
    Frames(1);
    const UiCanvas& canvas = *ui->Find<UiCanvas>();
    // The canvas box starts at its lower left, so its maximum is the upper right corner. On the
    // screen that is x = 128 and y = 0, as canvas heights run up and screen rows run down.
    const glm::vec2 corner = host->GetUi().LocalToScreen(*ui, canvas.Box().max);
    EXPECT_NEAR(corner.x, kSize, 0.5f);
    EXPECT_NEAR(corner.y, 0, 0.5f);
    // Half the maximum is the middle of the box. Checking it next to the corner shows that the
    // canvas is both scaled and placed rightly, not just pinned at one point.
    const glm::vec2 middle = host->GetUi().LocalToScreen(*ui, canvas.Box().max * 0.5f);
    EXPECT_NEAR(middle.x, kCentre, 0.5f);
    EXPECT_NEAR(middle.y, kCentre, 0.5f);
}

TEST_F(SceneDraw, DrawablesInACameraCanvasDrawThroughItInItsTurn) {
    PlaceCamera();
    const std::uint8_t white[] = {255, 255, 255, 255};
    const TextureId texture = host->GetRenderer().UploadTexture(1, 1, white);
    host->GetUi().Sprites().Register("test/white", {.texture = texture.value, .pixelSize = {100, 100}});
    // The canvas is blue all over; two sprites stand on one spot of its upper left quarter, in canvas units, where
    // no camera looks.
    const std::string sprite = R"("type": "SpriteRenderer", "sprite": "test/white", "size": [40, 40])";
    Handle<Node> ui = Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "mode": "Camera",
        "referenceResolution": [128, 128]}, {"type": "CanvasCamera", "planeDistance": 4}],
        "children": [
          {"name": "blue", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Image", "colour": "#0000ff"}]},
          {"name": "red", "position": [32, 96, 0], "components": [{)" +
                            sprite + R"(, "colour": "#ff0000"}]},
          {"name": "green", "position": [32, 96, 0], "components": [{)" +
                            sprite + R"(, "colour": "#00ff00"}]}]})");
    ui->Find<CanvasCamera>()->camera = host->GetWorld().FindRoot("camera")->Find<SceneCamera>();
    auto& red = *ui->Child(1).Find<SpriteRenderer>();
    auto& green = *ui->Child(2).Find<SpriteRenderer>();
    // Only red changes its queue below. Its own copy of the material keeps green at the default
    // queue, since both start from the shared one.
    red.sharedMaterial = red.sharedMaterial->Clone();
    Frames(1);

    struct Case {
        const char* name;
        int redOrder;
        int redQueue;
        int greenOrder;
        char shown;
    };
    // The canvas has order 0 and the default queue. In the last row red shares the canvas's order
    // but has a lower queue, so it draws before the blue graphic, and green is out of the way at
    // order -1.
    const Case cases[] = {
        {"a tie keeps the later one on top, over the canvas", 0, Material::kDefaultQueue, 0, 'g'},
        {"a higher order draws over a lower one", 1, Material::kDefaultQueue, 0, 'r'},
        {"and back", 0, Material::kDefaultQueue, 1, 'g'},
        {"a higher queue lifts it within its order", 0, Material::kDefaultQueue + 100, 0, 'r'},
        {"below the canvas's order they hide under its graphics", -1, Material::kDefaultQueue, -1, 'b'},
        {"a queue under the canvas's hides it at the canvas's order", 0, Material::kDefaultQueue - 100, -1, 'b'},
    };
    // All three values are set anew in each round, so no case depends on the one before.
    for (const Case& c : cases) {
        red.sortingOrder = c.redOrder;
        red.sharedMaterial->renderQueue = c.redQueue;
        green.sortingOrder = c.greenOrder;
        const Bitmap image = Picture();
        // Canvas y runs up, so the spot is a quarter of the way down the screen.
        const glm::ivec4 spot = image.At(kCentre / 2, kCentre / 2);
        const char shown = spot.r > 200 ? 'r' : spot.g > 200 ? 'g' : spot.b > 200 ? 'b' : '?';
        EXPECT_EQ(shown, c.shown) << c.name;
        // A spot in the lower right quarter, away from the sprites, must stay plain blue, which
        // shows that they keep to their own size and place on the canvas.
        const glm::ivec4 elsewhere = image.At(kCentre + kCentre / 2, kCentre + kCentre / 2);
        EXPECT_GT(elsewhere.b, 200) << c.name;
        EXPECT_LT(elsewhere.r + elsewhere.g, 60) << c.name;
    }
    Destroy(ui);
    Frames(1);
    host->GetRenderer().DestroyTexture(texture);
}

// Models need more than a drawing order: they are sorted into the canvas like other drawables, but
// among themselves the nearer surface has to win.
TEST_F(SceneDraw, ModelsInACameraCanvasDrawInItsTurnWithDepthAmongThemselves) {
    // An interface camera as the window root has: orthographic, seeing only the layer "UI". The canvas is blue all
    // over; two dice, tinted red and green, stand on one spot of it in canvas units, where no camera looks.
    Place(R"({"name": "eye", "position": [0, 0, -100], "layer": "UI", "components": [{"type": "SceneCamera",
        "orthographic": true, "nearPlane": 0.3, "farPlane": 1000, "layers": ["UI"]}]})");
    const std::string dice = R"("scale": [30, 30, 30], "rotation": [20, 30, 0], "components": [{"type":
        "ModelRenderer", "model": "dice")";
    Handle<Node> ui = Place(R"({"name": "ui", "layer": "UI", "components": [{"type": "UiCanvas", "mode": "Camera",
        "referenceResolution": [128, 128]}, {"type": "CanvasCamera", "planeDistance": 100}],
        "children": [
          {"name": "blue", "layer": "UI", "components": [{"type": "UiRect", "anchorMin": [0, 0],
            "anchorMax": [1, 1]}, {"type": "Image", "colour": "#0000ff"}]},
          {"name": "red", "layer": "UI", "position": [32, 96, 0], )" +
                            dice + R"(, "tint": "#ff0000"}]},
          {"name": "green", "layer": "UI", "position": [32, 96, -20], )" +
                            dice + R"(, "tint": "#00ff00"}]}]})");
    ui->Find<CanvasCamera>()->camera = host->GetWorld().FindRoot("eye")->Find<SceneCamera>();
    Frames(1);
    Node& red = ui->Child(1);
    Node& green = ui->Child(2);
    // Canvas y runs up, so the spot is a quarter of the way down the screen.
    const auto shown = [] {
        const Bitmap image = Picture();
        const glm::ivec4 elsewhere = image.At(kCentre + kCentre / 2, kCentre + kCentre / 2);
        EXPECT_TRUE(elsewhere.b > 200 && elsewhere.r + elsewhere.g < 60) << "the canvas around them";
        const glm::ivec4 spot = image.At(kCentre / 2, kCentre / 2);
        // Lit faces are pale with the key light's warmth, so a tint shows as the channel well above the others.
        const auto above = [](int a, int b, int c) { return a > b + 80 && a > c + 80; };
        // A margin of 80 over both other channels decides the tint. A lit face of (230, 120, 110)
        // counts as red, while white or grey gives a question mark and fails the comparison.
        return above(spot.r, spot.g, spot.b)   ? 'r'
               : above(spot.g, spot.r, spot.b) ? 'g'
               : above(spot.b, spot.r, spot.g) ? 'b'
                                               : '?';
    };
    // The camera stands at z = -100, so green at -20 is nearer than red at 0. As green is also
    // drawn later, this alone would not prove that depth is used.
    EXPECT_EQ(shown(), 'g') << "the nearer one, drawn after the other";
    // Red at -40 is now the nearer one but still comes before green in the tree, so only a depth
    // test can put it in front.
    red.SetPosition({32, 96, -40});
    EXPECT_EQ(shown(), 'r') << "nearness decides, not the order of drawing";

    // A model on a layer the canvas's camera does not see is another camera's, and that camera draws it where it
    // stands in the world: nowhere near the screen here.
    red.SetLayer(LayerNamed("Default"));
    EXPECT_EQ(shown(), 'g');
    green.SetLayer(LayerNamed("Default"));
    EXPECT_EQ(shown(), 'b');
    red.SetLayer(LayerNamed("UI"));

    // A canvas of a higher order, as a window opened above, covers the model; one of a lower order lies under it.
    Handle<Node> above = Place(R"({"name": "above", "components": [{"type": "UiCanvas", "sortingOrder": 1,
        "referenceResolution": [128, 128]}], "children": [{"name": "white", "components": [{"type": "UiRect",
        "anchorMin": [0, 0], "anchorMax": [0.5, 1]}, {"type": "Image"}]}]})");
    EXPECT_GT(Luma(Picture().At(kCentre / 2, kCentre / 2)), 240);
    above->Find<UiCanvas>()->sortingOrder = -1;
    EXPECT_EQ(shown(), 'r');
    Destroy(above);
    Destroy(ui);
    Frames(1);
}

TEST_F(SceneDraw, ACanvasOfACameraWithATextureDrawsIntoItAndTakesNoTaps) {
    // The sheet's canvas is red on its left half, drawn by its camera into the texture "sheet" at half the screen's
    // size; a flat canvas shows the texture squeezed into the lower half of the screen.
    Place(R"({"name": "eye", "position": [0, 0, -100], "components": [{"type": "SceneCamera", "orthographic": true,
        "nearPlane": 0.3, "farPlane": 1000, "layers": ["Sheet"], "clearColour": true, "background": "#000000",
        "targetTexture": "sheet", "targetSize": [64, 64]}]})");
    Handle<Node> sheet = Place(R"({"name": "sheet", "components": [{"type": "UiCanvas", "mode": "Camera",
        "referenceResolution": [128, 128]}, {"type": "CanvasCamera", "planeDistance": 100}],
        "children": [{"name": "red", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "colour": "#ff0000"}]}]})");
    sheet->Find<CanvasCamera>()->camera = host->GetWorld().FindRoot("eye")->Find<SceneCamera>();
    Handle<Node> shown =
        Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "referenceResolution": [128, 128]}],
        "children": [{"name": "picture", "components": [{"type": "UiRect", "anchorMin": [0, 0],
            "anchorMax": [1, 0.5], "sizeDelta": [0, 0]}, {"type": "RawImage", "renderTexture": "sheet"}]}]})");
    // The texture has to be drawn before the flat canvas can show it, so the scene runs before the
    // picture is taken.
    Frames(2);
    const Bitmap image = Picture();
    const int quarter = kCentre / 2;
    EXPECT_GT(image.At(quarter, kCentre + quarter).r, 200) << "the red half, squeezed into the lower left";
    EXPECT_LT(image.At(kCentre + quarter, kCentre + quarter).r, 60) << "the texture's black right half";
    EXPECT_LT(Luma(image.At(quarter, quarter)), 20) << "nothing of the sheet on the screen itself";
    EXPECT_TRUE(sheet->Find<UiCanvas>()->DrawsIntoTexture());
    // The sheet's red half would lie under this point if the sheet were on the screen, and the
    // flat canvas covers only the lower half. Nothing may therefore be hit here.
    EXPECT_EQ(host->GetUi().HitAt({quarter, quarter}), nullptr) << "taps pass the sheet by";
    // In the lower half the hit belongs to the raw image that shows the texture, not to the
    // graphic pictured in it.
    EXPECT_EQ(host->GetUi().HitAt({quarter, kCentre + quarter}), &shown->Child(0));

    // Pointed at the screen again, the camera draws its canvas there like any other.
    host->GetWorld().FindRoot("eye")->Find<SceneCamera>()->targetTexture.clear();
    Frames(1);
    EXPECT_GT(Picture().At(quarter, quarter).r, 200);
    EXPECT_EQ(host->GetUi().HitAt({quarter, quarter}), &sheet->Child(0));
}

TEST_F(SceneDraw, TemporaryRenderTexturesAreReusedBySizeAndGoWhenNobodyTakesThemAgain) {
    RenderSystem& system = host->GetRenderSystem();
    const std::string first = system.TakeTemporaryTarget({32, 16});
    EXPECT_TRUE(system.TargetNamed(first));
    // The first target is still held, so an equal size must lead to a new one.
    const std::string second = system.TakeTemporaryTarget({32, 16});
    EXPECT_NE(second, first) << "one in use is never handed out twice";
    system.ReleaseTemporaryTarget(first);
    // The call inside the check takes the target again, which is why it has to be given back once
    // more below.
    EXPECT_EQ(system.TakeTemporaryTarget({32, 16}), first) << "given back, then taken by the same size";
    system.ReleaseTemporaryTarget(first);
    EXPECT_NE(system.TakeTemporaryTarget({8, 8}), first) << "another size gets another";
    // Unused targets are dropped as frames are drawn, so these steps have to draw. The second
    // target is still held and must survive them.
    Frames(2, true);
    EXPECT_FALSE(system.TargetNamed(first)) << "nobody took it again";
    EXPECT_TRUE(system.TargetNamed(second));
    system.ReleaseTemporaryTarget(second);
}

TEST_F(SceneDraw, AGraphicOnAHigherQueueDrawsOverTheDrawablesOfItsOrderBelowThatQueue) {
    PlaceCamera();
    const std::uint8_t white[] = {255, 255, 255, 255};
    const TextureId texture = host->GetRenderer().UploadTexture(1, 1, white);
    host->GetUi().Sprites().Register("test/white", {.texture = texture.value, .pixelSize = {100, 100}});
    // A blue cell fills the canvas and a green badge its left half; a red spark at the canvas's order covers the
    // middle of both.
    Handle<Node> ui = Place(R"({"name": "ui", "components": [{"type": "UiCanvas", "mode": "Camera",
        "referenceResolution": [128, 128]}, {"type": "CanvasCamera", "planeDistance": 4}],
        "children": [
          {"name": "cell", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "colour": "#0000ff"}]},
          {"name": "badge", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "colour": "#00ff00"}]},
          {"name": "spark", "position": [64, 64, 0], "components": [{"type": "SpriteRenderer",
            "sprite": "test/white", "size": [96, 96], "colour": "#ff0000"}]}]})");
    ui->Find<CanvasCamera>()->camera = host->GetWorld().FindRoot("camera")->Find<SceneCamera>();
    auto& badge = *ui->Child(1).Find<Graphic>();
    // Badge and spark each get a material of their own, so their queues can be moved apart while
    // the blue cell stays at the default queue.
    badge.material = badge.material->Clone();
    auto& spark = *ui->Child(2).Find<SpriteRenderer>();
    spark.sharedMaterial = spark.sharedMaterial->Clone();
    Frames(1);
    const auto colours = [] {
        const Bitmap image = Picture();
        std::string seen;
        // Left of the middle over the badge, right of it over the cell, and the cell's corner beyond the spark.
        for (const int x : {kCentre - 20, kCentre + 20, kSize - 4}) {
            const glm::ivec4 at = image.At(x, x == kSize - 4 ? 4 : kCentre);
            seen += at.r > 200 ? 'r' : at.g > 200 ? 'g' : at.b > 200 ? 'b' : '?';
        }
        return seen;
    };
    struct Case {
        const char* name;
        int badgeQueue;
        int sparkQueue;
        const char* seen;
    };
    // The letters follow the three spots. In the second row the order is cell, spark, badge, so
    // green shows over the badge, red over the cell and blue in the corner: "grb". In the last row
    // the spark comes first and is hidden by both graphics, which gives "gbb".
    const Case cases[] = {
        {"one queue: the spark over the whole canvas", Material::kDefaultQueue, Material::kDefaultQueue, "rrb"},
        {"the badge above the spark's queue draws over it", Material::kDefaultQueue + 100, Material::kDefaultQueue + 50,
         "grb"},
        {"and the spark above the badge's over both", Material::kDefaultQueue + 100, Material::kDefaultQueue + 200,
         "rrb"},
        {"a spark under the cell's queue hides under both", Material::kDefaultQueue + 100, Material::kDefaultQueue - 50,
         "gbb"},
    };
    for (const Case& c : cases) {
        badge.material->renderQueue = c.badgeQueue;
        spark.sharedMaterial->renderQueue = c.sparkQueue;
        EXPECT_EQ(colours(), c.seen) << c.name;
    }
    Destroy(ui);
    Frames(1);
    host->GetRenderer().DestroyTexture(texture);
}

TEST_F(SceneDraw, ASortingLayerDrawnLaterOutranksAnyOrderOfAnEarlierOne) {
    // The order of the layers is static state shared by all tests. It runs from the layer drawn
    // first to the one drawn last, so "Top" lies over "Default".
    SortingLayers::SetOrder({"Default", "Top"});
    // White fills the screen at order 5 of the default layer; red the left half at order 0 of the later layer.
    Place(
        R"({"name": "white", "components": [{"type": "UiCanvas", "sortingOrder": 5, "referenceResolution": [128, 128]}],
        "children": [{"name": "fill", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image"}]}]})");
    Handle<Node> red = Place(R"({"name": "red", "components": [{"type": "UiCanvas", "sortingLayer": "Top",
        "referenceResolution": [128, 128]}], "children": [{"name": "fill", "components": [{"type": "UiRect",
        "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, {"type": "Image", "colour": "#ff0000"}]}]})");
    EXPECT_LT(Picture().At(kCentre / 2, kCentre).g, 60) << "the later layer on top";
    // Back in the default layer, red has order 0 against white's 5, so white covers it again.
    red->Find<UiCanvas>()->sortingLayer = std::string(SortingLayers::kDefault);
    EXPECT_GT(Picture().At(kCentre / 2, kCentre).g, 200) << "in one layer the order decides";
    // Takes the test's own layers away again, as SetUp and TearDown do not touch them. A failed
    // EXPECT does not end the test, so this line is still reached.
    SortingLayers::SetOrder({});
}

}  // namespace
}  // namespace engine
