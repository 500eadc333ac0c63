/*
 * Checks that a font table is read from JSON into faces and language chains, that errors in it are
 * named, and that GlyphAtlas packs bitmaps into pages.
 */
#include <gtest/gtest.h>

#include "engine/text/FontTable.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

TEST(FontTable, ParsesChainsAndFallsBackToTheDefaultLanguage) {
    const FontTable table = FontTable::Parse(R"({
        "faces": {"round": {"file": "a.ttf"}, "cjk": {"file": "b.ttc", "index": 2}},
        "languages": {"en": ["round"], "zh-CN": ["cjk", "round"]},
        "default": "en"})");
    EXPECT_EQ(table.faces[1].index, 2);
    // Faces are numbered in the order of the file, not by name: round is 0 and cjk is 1. The code
    // is found although its case differs.
    EXPECT_EQ(table.Find("zh-cn").chain, (std::vector<int>{1, 0}));
    EXPECT_EQ(table.Find("xx").code, "en");
    // Ascent and descent are optional and stay unset when the JSON leaves them out.
    EXPECT_FALSE(table.faces[0].ascent);

    const FontTable narrowed = FontTable::Parse(R"({
        "faces": {"arabic": {"file": "a.ttf", "ascent": 1.1, "descent": 0.5}},
        "languages": {"ar": ["arabic"]}, "default": "ar"})");
    EXPECT_FLOAT_EQ(narrowed.faces[0].ascent.value_or(0), 1.1f);
    EXPECT_FLOAT_EQ(narrowed.faces[0].descent.value_or(0), 0.5f);
}

TEST(FontTable, NamesWhatIsWrong) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"faces": {"a": {"file": "a.ttf"}}, "languages": {"en": ["b"]}, "default": "en"})", "unknown face \"b\""},
        {R"({"faces": {"a": {"file": "a.ttf"}}, "languages": {"en": []}, "default": "en"})", "has no faces"},
        {R"({"faces": {"a": {"file": "a.ttf"}}, "languages": {"en": ["a"]}, "default": "fr"})", "default"},
        {R"({"faces": )", "font table"},
        {R"({"faces": {"a": {"file": "a.ttf", "descent": 0}}, "languages": {"en": ["a"]}, "default": "en"})",
         "descent outside"},
        {R"({"faces": {"a": {"file": "a.ttf", "ascent": 9}}, "languages": {"en": ["a"]}, "default": "en"})",
         "ascent outside"},
    };
    for (const auto& c : cases) {
        try {
            FontTable::Parse(c.json);
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST(GlyphAtlas, OpensPagesAsItFillsAndCountsChanges) {
    GlyphAtlas atlas(64);
    const std::vector<std::uint8_t> bitmap(30 * 30, 200);
    std::vector<GlyphAtlas::Place> places;
    // Each glyph takes 30 pixels and one of padding on either side, so a page holds two by two.
    // The fifth opens page 1.
    for (int i = 0; i < 5; ++i) places.push_back(atlas.Add(30, 30, bitmap.data(), 30));
    // Four padded 32 pixel squares fill a page of 64.
    ASSERT_EQ(atlas.Pages().size(), 2u);
    EXPECT_EQ(atlas.Pages()[0].version, 4u);
    EXPECT_EQ(places[4].page, 1);
    // The fourth square begins at 32, and its padding moves the glyph to 33. Row 32 above it
    // therefore stays 0.
    EXPECT_EQ(places[3].origin, glm::ivec2(33, 33));
    const GlyphAtlas::Page& page = atlas.Pages()[0];
    EXPECT_EQ(page.pixels[33 * 64 + 33], 200);
    EXPECT_EQ(page.pixels[32 * 64 + 33], 0);
    // 64 pixels would fit the page, but not with the padding added.
    EXPECT_THROW(atlas.Add(64, 1, bitmap.data(), 64), std::invalid_argument);
}

}  // namespace
}  // namespace engine
