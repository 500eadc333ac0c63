/*
 * Checks theme baking in three layers: reading a theme's JSON text, painting pictures from it, and
 * baking a folder of themes to disk. ThemeWith puts a pattern beside a shared valid palette; the
 * text goes through ReadThemeSource to PaintBottom and PaintCell, whose pixels are then compared.
 * The ThemeBake fixture writes such texts as files instead, runs a Bakery over them and looks at
 * the files or the error that come out. It starts each test from a full set of readable themes,
 * some of which a test then spoils or removes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bake/Bakery.h"
#include "bake/themes/ThemeBake.h"
#include "bake/themes/ThemePainter.h"
#include "bake/themes/ThemeSource.h"
#include "engine/fields/Json.h"

namespace bake {
namespace {

// A JSON fragment without outer braces, so that ThemeWith and the cases below can join it with
// further fields into one object.
constexpr const char* kPalette = R"("palette": {"ground": "#d0e0f0", "pattern": "#305070", "accent": "#f0c040",
    "more": ["#40a060"], "cell": "#f0f8ff", "edge": "#4060a0", "glow": "#ffff80"})";

std::string ThemeWith(const std::string& pattern) {
    return std::string("{") + kPalette + R"(, "pattern": {)" + pattern + "}}";
}

// A faulty text must be refused with a message that holds the field's name or path. A list entry
// is named by its index, as in palette.more[0].
TEST(ThemeSource, NamesTheFieldAtFault) {
    struct Case {
        std::string text;
        std::string place;
    };
    // The misspelt fields matter most: "sise" and "cellPatern" must be refused, not skipped, or a
    // slip in a theme would go unnoticed.
    const Case cases[] = {
        {ThemeWith(R"("kind": "dots", "sise": 20)"), "sise"},
        {ThemeWith(R"("kind": "polka")"), "kind"},
        {ThemeWith(R"("kind": "dots", "width": 1.5)"), "pattern.width"},
        {ThemeWith(R"("kind": "dots", "size": 0)"), "pattern.size"},
        {R"({"palette": {"ground": "#d0e0f0", "pattern": "#305070", "accent": "#f0c040", "cell": "#f0f8ff",
            "edge": "#4060a0", "glow": "#ffff8"}, "pattern": {"kind": "dots"}})",
         "palette.glow"},
        {R"({"palette": {"ground": "#d0e0f0", "pattern": "#305070", "accent": "#f0c040", "cell": "#f0f8ff",
            "edge": "#4060a0"}, "pattern": {"kind": "dots"}})",
         "palette.glow"},
        {R"({"palette": {"ground": "blue", "pattern": "#305070", "accent": "#f0c040", "cell": "#f0f8ff",
            "edge": "#4060a0", "glow": "#ffff80"}, "pattern": {"kind": "dots"}})",
         "palette.ground"},
        {R"({"palette": {"ground": "#d0e0f0", "pattern": "#305070", "accent": "#f0c040", "more": ["#12345g"],
            "cell": "#f0f8ff", "edge": "#4060a0", "glow": "#ffff80"}, "pattern": {"kind": "dots"}})",
         "palette.more[0]"},
        {std::string("{") + kPalette + R"(, "pattern": {"kind": "dots"}, "cellPatern": 0.1})", "cellPatern"},
    };
    for (const Case& c : cases) {
        try {
            ReadThemeSource(c.text);
            // Records the failure without throwing, so it does not land in the catch below and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.place)) << c.text;
        }
    }
}

/// The largest difference of a channel between a bottom painted from the pattern's start and one painted from
/// (ox, oy), turned round by that much.
int LargestDifferenceWhenTurned(const ThemeSource& theme, int ox, int oy) {
    const Picture start = PaintBottom(theme), shifted = PaintBottom(theme, ox, oy);
    int largest = 0;
    for (int y = 0; y < kBottomSize; ++y) {
        for (int x = 0; x < kBottomSize; ++x) {
            // The offset wraps at the edge. With ox = 256, column 0 of the shifted picture is
            // compared with column 256 of the first, and column kBottomSize - 256 with column 0.
            // The first picture's outer edges thus meet inside the shifted one, where a seam would
            // show. Offsets must not be negative, as % would then give a negative index.
            const std::uint8_t* a = start.At((x + ox) % kBottomSize, (y + oy) % kBottomSize);
            const std::uint8_t* b = shifted.At(x, y);
            for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
        }
    }
    return largest;
}

TEST(ThemePainter, EveryKindTilesSeamlesslyAndTheSameEachTime) {
    const char* kinds[] = {
        R"("kind": "stripes", "size": 50, "diagonal": true)",
        R"("kind": "stripes", "size": 70, "width": 0.1)",
        R"("kind": "checks", "size": 90)",
        R"("kind": "checks", "size": 60, "diagonal": true)",
        R"("kind": "gingham", "size": 60)",
        R"("kind": "dots", "size": 45, "width": 0.6)",
        R"("kind": "diamonds", "size": 100, "width": 0.05)",
        R"("kind": "waves", "size": 60, "aspect": 1.5)",
        R"("kind": "tiles", "size": 40, "aspect": 2, "offset": 0.5)",
        R"("kind": "planks", "size": 60, "aspect": 4)",
        R"("kind": "patchwork", "size": 80)",
        R"("kind": "grass", "size": 16, "density": 20)",
        R"("kind": "sand", "size": 40, "density": 8)",
        R"("kind": "ice", "size": 150, "gap": 1.5)",
        R"("kind": "sprinkles", "size": 12, "width": 0.3, "density": 3)",
        R"("kind": "tatami", "size": 120, "width": 0.1)",
        R"("kind": "weave", "size": 24, "flecks": 10)",
    };
    for (const char* kind : kinds) {
        // The seed lands inside the pattern object, because ThemeWith closes that brace after the
        // text it is given.
        const ThemeSource theme = ReadThemeSource(ThemeWith(std::string(kind) + R"(, "seed": 4)"));
        const Picture bottom = PaintBottom(theme);
        // Stops the test on a wrong size, since the comparison below indexes both pictures by
        // kBottomSize.
        ASSERT_EQ(bottom.width, kBottomSize);
        // Two paintings of one theme must match byte for byte; the turned one below may differ by
        // 2 per channel.
        EXPECT_EQ(bottom.rgba, PaintBottom(theme).rgba) << kind;
        // Painted from the middle of the pattern, it is the same picture turned round: no seam at the edges.
        EXPECT_LE(LargestDifferenceWhenTurned(theme, 256, 300), 2) << kind;
        bool opaque = true;
        // Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4.
        for (std::size_t i = 3; i < bottom.rgba.size(); i += 4) opaque = opaque && bottom.rgba[i] == 255;
        EXPECT_TRUE(opaque) << kind;
    }
}

TEST(ThemePainter, CellsAreRoundedAndTellTheirLooksApart) {
    const ThemeSource theme = ReadThemeSource(ThemeWith(R"("kind": "dots")"));
    const Picture bottom = PaintBottom(theme);
    const Picture normal = PaintCell(theme, bottom, CellLook::Normal);
    const Picture filled = PaintCell(theme, bottom, CellLook::Filled);
    const Picture warning = PaintCell(theme, bottom, CellLook::Warning);
    const int mid = kCellSize / 2;
    for (const Picture* cell : {&normal, &filled, &warning}) {
        ASSERT_EQ(cell->width, kCellSize);
        EXPECT_EQ(cell->At(mid, mid)[3], 255);
        EXPECT_EQ(cell->At(0, 0)[3], 0);
        // The corner of the square is cut round: just inside it along the diagonal is see-through.
        EXPECT_LT(cell->At(12, 12)[3], 255);
    }
    // The lambdas read mid without capturing it, which works only while kCellSize is a
    // compile-time constant.
    const auto brightness = [](const Picture& p) { return p.At(mid, mid)[0] + p.At(mid, mid)[1] + p.At(mid, mid)[2]; };
    const auto redness = [](const Picture& p) { return int(p.At(mid, mid)[0]) - int(p.At(mid, mid)[1]); };
    EXPECT_GT(brightness(filled), brightness(normal));
    // Red minus green tells a warm tint from mere brightness: a lighter grey leaves it unchanged.
    // The margin of 40 asks for a difference that is plain to see.
    EXPECT_GT(redness(warning), redness(normal) + 40);
    // Only the filled and warning cells glow out beyond the square's edge.
    EXPECT_EQ(normal.At(mid, 3)[3], 0);
    EXPECT_GT(filled.At(mid, 6)[3], 0);
    EXPECT_GT(warning.At(mid, 6)[3], 0);
}

// Gives each test its own folder with an assets tree to bake from and a content tree to bake into.
class ThemeBake : public testing::Test {
protected:
    void SetUp() override {
        // The process id and a hash of the test's name keep tests that run at the same time out of
        // each other's folders.
        root_ =
            std::filesystem::temp_directory_path() /
            ("theme-bake-" + std::to_string(::getpid()) + "-" +
             std::to_string(std::hash<std::string>()(testing::UnitTest::GetInstance()->current_test_info()->name())));
        // Clears what a run that never reached TearDown may have left, so old output cannot make a
        // test pass.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets" / "themes");
        // Every known theme gets a readable file, so a test only has to write or remove the ones
        // it is about.
        for (const std::string& name : ThemeNames()) Write(name, ThemeWith(R"("kind": "checks", "size": 128)"));
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& theme, const std::string& text) {
        WriteFile(root_ / "assets" / "themes" / (theme + ".json"), text);
    }
    void Bake() {
        Bakery bakery(root_ / "assets", root_ / "content");
        AddThemeJobs(bakery);
        bakery.Finish();
    }
    // Returns the message of a failed bake. A bake that succeeds gives an empty string, which
    // fails the searches for a file name below.
    std::string BakeError() {
        try {
            Bake();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    std::filesystem::path root_;
};

TEST_F(ThemeBake, WritesEveryTextureThatTheGameLooksUp) {
    Bake();
    // Pins the number of themes, so a name lost from the list is noticed; the loop below would
    // just check fewer.
    ASSERT_EQ(ThemeNames().size(), 18u);
    for (const std::string& name : ThemeNames()) {
        for (const Path& texture : ThemeTextures(name))
            EXPECT_TRUE(std::filesystem::exists(root_ / "content" / texture)) << texture;
    }
    // ThemeTextures supplies the paths checked above, so it could not reveal a name missing from
    // itself. These names are spelt out for that reason.
    const std::vector<Path> shaTan = ThemeTextures("ShaTan");
    for (const char* name : {"ZCL_ZC_1_ShaTan.png", "ZCL_LR_1_ShaTan.png", "ZCL_ZC_7_ShaTan.png", "ZCL_LR_7_ShaTan.png",
                             "ZCL_HS_7_ShaTan.png"}) {
        EXPECT_NE(std::find(shaTan.begin(), shaTan.end(), Path("themes") / "ShaTan" / name), shaTan.end()) << name;
    }
    WriteThemeSheet(Bakery(root_ / "assets", root_ / "content"), root_ / "sheet.png");
    EXPECT_TRUE(std::filesystem::exists(root_ / "sheet.png"));
}

TEST_F(ThemeBake, FailsNamingTheThemeAtFault) {
    Write("doll", ThemeWith(R"("kind": "dots", "colour": "#ffffff")"));
    EXPECT_THAT(BakeError(), testing::AllOf(testing::HasSubstr("doll.json"), testing::HasSubstr("colour")));
    Write("doll", ThemeWith(R"("kind": "dots")"));
    // This text reads well on its own, as the cell test above shows, so the failure expected for
    // castle.json must come from a rule beyond the field checks.
    Write("castle", ThemeWith(R"("kind": "dots")"));
    EXPECT_THAT(BakeError(), testing::HasSubstr("castle.json"));
    std::filesystem::remove(root_ / "assets" / "themes" / "castle.json");
    std::filesystem::remove(root_ / "assets" / "themes" / "sport.json");
    // A missing file must fail the bake too, with the file's name in the message.
    EXPECT_THAT(BakeError(), testing::HasSubstr("sport.json"));
}

}  // namespace
}  // namespace bake
