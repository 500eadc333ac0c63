/*
 * Loads a sprite atlas from an index and page images written to a temporary content folder, then
 * checks what lands in the sprite registry, when page memory is taken and how bad input fails.
 * SetUp writes a good index and both pages; the failure test overwrites or removes them before
 * loading. One headless renderer serves the whole suite, so texture memory is measured as a
 * difference from a starting value and atlases that load are released. Sprites reach the renderer
 * through the texture id that the registry keeps for them.
 */
#include "engine/assets/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/fields/Json.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GpuContext.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {
namespace {

/// Two pages: a wide one with a plain sprite and a sliced one, and a small one with a single sprite.
constexpr const char* kIndex = R"({
"scale": 2,
"pages": [{"file": "atlas_0.png", "size": [64, 32]}, {"file": "atlas_1.png", "size": [16, 16]}],
"sprites": {
  "icons/star": {"page": 0, "rect": [2, 2, 16, 16], "size": [8, 8], "borders": [0, 0, 0, 0]},
  "panels/panel": {"page": 0, "rect": [22, 2, 40, 24], "size": [20, 12], "borders": [6, 4, 5, 3]},
  "fx/dim": {"page": 1, "rect": [4, 8, 8, 8], "size": [4, 4]}
}
})";

class SpriteAtlasTest : public testing::Test {
protected:
    // The context and renderer are made once for all tests here. The renderer is built on the
    // context, so it is created second and destroyed first.
    static void SetUpTestSuite() {
        context = std::make_unique<GpuContext>(SurfaceKind::Headless, glm::ivec2(16));
        renderer = std::make_unique<Renderer>(*context);
    }
    static void TearDownTestSuite() {
        renderer.reset();
        context.reset();
    }
    void SetUp() override {
        previous_ = ContentFolder();
        folder_ = std::filesystem::temp_directory_path() / ("sprite-atlas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "sprites");
        WritePage("atlas_0.png", 64, 32);
        WritePage("atlas_1.png", 16, 16);
        WriteIndex(kIndex);
        SetContentFolder(folder_);
    }
    void TearDown() override {
        SetContentFolder(previous_);
        std::filesystem::remove_all(folder_);
    }
    void WritePage(const std::string& file, int width, int height) {
        // Four bytes a pixel, all of one value: the tests look at page sizes and memory, not at
        // the picture.
        Bitmap page{width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 200)};
        WritePng(page, (folder_ / "sprites" / file).string());
    }
    // Opening the stream truncates the file, so a test can replace the index that SetUp wrote. The
    // stream closes at the end of the statement, before a load reads it.
    void WriteIndex(const std::string& text) { std::ofstream(folder_ / "sprites" / "sprites.json") << text; }

    static std::unique_ptr<GpuContext> context;
    static std::unique_ptr<Renderer> renderer;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// Static members declared in the class still need one definition outside it.
std::unique_ptr<GpuContext> SpriteAtlasTest::context;
std::unique_ptr<Renderer> SpriteAtlasTest::renderer;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
}

TEST_F(SpriteAtlasTest, RegistersEverySpriteWithItsPageUvRectSizeAndBorders) {
    SpriteRegistry registry;
    SpriteAtlas atlas = SpriteAtlas::Load(*renderer, registry);
    ASSERT_EQ(atlas.Pages().size(), 2u);
    // The two pages must have distinct textures, or the page check for each sprite below would
    // prove nothing.
    EXPECT_NE(atlas.Pages()[0], atlas.Pages()[1]);
    EXPECT_EQ(atlas.SpriteCount(), 3u);

    struct Expected {
        const char* name;
        std::size_t page;
        // The index measures rects from the top left in page pixels. The star's [2, 2, 16, 16] on
        // a 64 by 32 page spans u from 2/64 to 18/64, and v from 1 - 18/32 = 0.4375 to 1 - 2/32 =
        // 0.9375.
        glm::vec2 uvMin;
        glm::vec2 uvMax;
        // This is the size given in the index, not the rect's: at scale 2 the panel covers 40 by
        // 24 page pixels and measures 20 by 12.
        glm::vec2 pixelSize;
        // The index lists left, top, right, bottom, so the panel's [6, 4, 5, 3] is expected as 6,
        // 3, 5, 4. A sprite without borders, such as fx/dim, gets zeros.
        glm::vec4 borders;  // left, bottom, right, top, as the registry keeps them
    };
    // v runs up from the page's bottom row, so a rect near the top of a page has v near 1.
    const Expected cases[] = {
        {"icons/star", 0, {2 / 64.f, 1 - 18 / 32.f}, {18 / 64.f, 1 - 2 / 32.f}, {8, 8}, {0, 0, 0, 0}},
        {"panels/panel", 0, {22 / 64.f, 1 - 26 / 32.f}, {62 / 64.f, 1 - 2 / 32.f}, {20, 12}, {6, 3, 5, 4}},
        {"fx/dim", 1, {4 / 16.f, 0}, {12 / 16.f, 1 - 8 / 16.f}, {4, 4}, {0, 0, 0, 0}},
    };
    for (const Expected& expected : cases) {
        // An assertion that stops the test, because the next line dereferences what Find returns.
        ASSERT_TRUE(registry.Has(expected.name)) << expected.name;
        const SpriteInfo& info = *registry.Find(expected.name);
        EXPECT_EQ(info.texture, atlas.Pages()[expected.page].value) << expected.name;
        ExpectNear(info.uv.min, expected.uvMin, std::string(expected.name) + " uv min");
        ExpectNear(info.uv.max, expected.uvMax, std::string(expected.name) + " uv max");
        ExpectNear(info.pixelSize, expected.pixelSize, std::string(expected.name) + " size");
        EXPECT_EQ(info.borders, expected.borders) << expected.name;
    }

    atlas.Release(*renderer);
    EXPECT_TRUE(atlas.Pages().empty());
}

TEST_F(SpriteAtlasTest, APageHoldsMemoryOnlyOnceASpriteOfItIsDrawnAndUntilTheAtlasGoes) {
    // The renderer is shared with the other tests, so only growth from this value is meaningful.
    const std::size_t before = renderer->TextureBytes();
    SpriteRegistry registry;
    SpriteAtlas atlas = SpriteAtlas::Load(*renderer, registry);
    EXPECT_EQ(renderer->TextureBytes(), before) << "registering the sprites reads no page";

    // Draws one quad with the sprite's texture in a frame of its own, so the byte count read
    // afterwards includes any page the draw brought in.
    const auto draw = [&](const char* sprite) {
        QuadBatch batch;
        batch.Add(Quad::Rect({0, 0, 8, 8}, glm::vec4(1), TextureId{registry.Find(sprite)->texture}));
        renderer->BeginFrame();
        renderer->Draw(QuadPass{.batch = &batch});
        renderer->EndFrame();
    };
    // Pages have no smaller copies: sprites are drawn near their size.
    constexpr std::size_t kWidePage = 64 * 32 * 4;
    // 1024 bytes against 8192 for the wide page, so the total tells which of the pages are held.
    constexpr std::size_t kSmallPage = 16 * 16 * 4;
    draw("panels/panel");
    EXPECT_EQ(renderer->TextureBytes() - before, kWidePage) << "only the page of the sprite drawn";
    // The star lies on the same page as the panel, so drawing it must add nothing.
    draw("icons/star");
    EXPECT_EQ(renderer->TextureBytes() - before, kWidePage) << "a page is read once";
    draw("fx/dim");
    EXPECT_EQ(renderer->TextureBytes() - before, kWidePage + kSmallPage);

    // Releasing has to give back both pages, which brings the count down to where it began.
    atlas.Release(*renderer);
    EXPECT_EQ(renderer->TextureBytes(), before);
}

TEST_F(SpriteAtlasTest, FailsNamingTheFileOrTheSpriteThatIsWrong) {
    // Writes the given index, removes a page if one is named, loads into a fresh registry and
    // returns the error's text. When the load succeeds it returns a text that contains none of the
    // expected names, so the case fails in the loop below.
    const auto errorOf = [&](const std::string& index, const std::string& missingPage = {}) -> std::string {
        WriteIndex(index);
        // A removed page stays removed for the later cases. That does no harm because their
        // indexes do not use atlas_1.png.
        if (!missingPage.empty()) std::filesystem::remove(folder_ / "sprites" / missingPage);
        SpriteRegistry registry;
        try {
            SpriteAtlas::Load(*renderer, registry);
        } catch (const std::runtime_error& error) {
            // This matters most for the missing page: there the star itself is valid and on a page
            // that exists, yet it must not be registered.
            EXPECT_FALSE(registry.Has("icons/star")) << "nothing is registered from an atlas that fails";
            return error.what();
        }
        return "no error";
    };
    // The text stops inside the open sprites object. A case appends one sprite and the braces that
    // close the sprite, the sprites object and the document.
    const std::string page = R"({"pages": [{"file": "atlas_0.png", "size": [64, 32]}], "sprites": {)";
    struct Case {
        const char* what;
        std::string index;
        // Empty when no page is to be removed.
        const char* missingPage;
        // The message must contain all of these, so that the file or sprite at fault can be found
        // from the error alone.
        std::vector<std::string> named;
    };
    // The single page in the shared prefix has index 0, so page 1 is out of range. The rect that
    // starts at 60 and is 8 wide ends at 68, past the page's width of 64.
    const Case cases[] = {
        {"a missing page", kIndex, "atlas_1.png", {"atlas_1.png"}},
        {"no such page",
         page + R"("icons/star": {"page": 1, "rect": [0, 0, 4, 4], "size": [2, 2]}}})",
         "",
         {"sprites/sprites.json", "icons/star", "page 1"}},
        {"a rect off its page",
         page + R"("icons/star": {"page": 0, "rect": [60, 0, 8, 4], "size": [4, 2]}}})",
         "",
         {"sprites/sprites.json", "icons/star"}},
        {"borders that are not four",
         page + R"("a/b": {"page": 0, "rect": [0, 0, 4, 4], "size": [2, 2], "borders": [1]}}})",
         "",
         {"a/b", "borders"}},
        {"not JSON", "{", "", {"sprites/sprites.json"}},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.index, c.missingPage);
        for (const std::string& name : c.named)
            EXPECT_NE(error.find(name), std::string::npos) << c.what << ": " << error;
    }
    SpriteRegistry registry;
    try {
        // The index path is relative to the content folder, and the error is expected to repeat it
        // in that form.
        SpriteAtlas::Load(*renderer, registry, "sprites/absent.json");
        ADD_FAILURE() << "an absent index loads";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sprites/absent.json"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
