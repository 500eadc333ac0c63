/*
 * Checks the colour parser with one table of texts, where an empty optional means that the text is
 * refused.
 */
#include <gtest/gtest.h>

#include "engine/core/HtmlColour.h"

namespace {

TEST(HtmlColour, ReadsEveryHexFormAndNamesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<engine::Colour> colour;
    };
    // A short form repeats each digit: the 8 in #0f08 means 0x88 / 255, which is 8 / 15. Hex
    // digits may be in either case, but colour names must be lower case.
    const Case cases[] = {
        {"#F00", engine::Colour(1, 0, 0, 1)},
        {"#0f08", engine::Colour(0, 1, 0, 8 / 15.0f)},
        {"#3366CC", engine::Colour(0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 1)},
        {"#00000080", engine::Colour(0, 0, 0, 128 / 255.0f)},
        {"orange", engine::Colour(1, 165 / 255.0f, 0, 1)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"FF0000", std::nullopt},
        {"Orange", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseHtmlColour(c.text), c.colour) << c.text;
}

}  // namespace
