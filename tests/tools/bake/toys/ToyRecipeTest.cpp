/*
 * Checks how a toy's JSON recipe is read: one good part with its optional fields, then a table of
 * faulty parts whose errors must name the place. ToyWith wraps a part's fields into a whole toy,
 * so a case holds only what it is about. Colour parsing is also tested on its own, where bad text
 * gives an empty result and not an exception.
 */
#include "bake/toys/ToyRecipe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/toys/Colour.h"

namespace bake {
namespace {

// Holds the fields without braces, so that a case can append more after a comma.
constexpr const char* kGoodPart = R"("shape": "superellipsoid", "colour": "#ff8000", "radii": [1, 1, 1])";

// The toy has just one part, which is why the paths expected below start with parts[0].
std::string ToyWith(const std::string& part) {
    return R"({"family": "fruit", "parts": [{)" + part + "}]}";
}

TEST(ToyRecipe, ReadsAPartWithItsCopies) {
    const ToyRecipe recipe = ReadToyRecipe(ToyWith(std::string(kGoodPart) +
                                                   R"(, "mirror": "x", "repeat": {"count": 3, "rotate": [0, 120, 0]},
                                                      "hull": "body", "scale": 2)"));
    // Stops the test if the count is wrong, as the checks below index the first part.
    ASSERT_EQ(recipe.parts.size(), 1u);
    EXPECT_EQ(recipe.family, "fruit");
    EXPECT_EQ(recipe.parts[0].mirror, "x");
    EXPECT_EQ(recipe.parts[0].repeat->count, 3);
    EXPECT_EQ(recipe.parts[0].hull, "body");
}

TEST(ToyRecipe, NamesTheFieldAtFault) {
    struct Case {
        std::string part;
        std::string place;
    };
    // Among the less obvious cases, "major" is a known field but belongs to a ring, so a
    // superellipsoid must refuse it. The radii fail for a single zero, the scale for having two
    // numbers, the profile for having one point, and the bevel at exactly half the depth.
    const Case cases[] = {
        {std::string(kGoodPart) + R"(, "colur": "#ffffff")", "colur"},
        {R"("shape": "superellipsoid", "colour": "#ff80", "radii": [1, 1, 1])", "parts[0].colour"},
        {R"("shape": "superellipsoid", "colour": "red", "radii": [1, 1, 1])", "parts[0].colour"},
        {R"("shape": "superellipsoid", "colour": "#gg0000", "radii": [1, 1, 1])", "parts[0].colour"},
        {R"("shape": "cube", "colour": "#ff0000")", "parts[0].shape"},
        {std::string(kGoodPart) + R"(, "major": 1)", "parts[0].major"},
        {std::string(kGoodPart) + R"(, "exponents": [3, 1])", "parts[0].exponents"},
        {std::string(kGoodPart) + R"(, "scale": [1, 2])", "parts[0].scale"},
        {std::string(kGoodPart) + R"(, "gloss": 2)", "parts[0].gloss"},
        {std::string(kGoodPart) + R"(, "mirror": "w")", "parts[0].mirror"},
        {R"("shape": "superellipsoid", "colour": "#ff0000", "radii": [1, 0, 1])", "parts[0].radii"},
        {R"("shape": "ring", "colour": "#ff0000", "major": 1, "minor": 0.2, "arc": 400)", "parts[0].arc"},
        {R"("shape": "lathe", "colour": "#ff0000", "profile": [[0, 0]])", "parts[0].profile"},
        {R"("shape": "extrusion", "colour": "#ff0000", "outline": [[0, 0], [1, 0], [0, 1]], "depth": 0.2,
            "bevel": 0.1)",
         "parts[0].bevel"},
    };
    for (const Case& c : cases) {
        try {
            ReadToyRecipe(ToyWith(c.part));
            ADD_FAILURE() << "accepted " << c.part;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.place)) << c.part;
        }
    }
}

TEST(ToyRecipe, ParsesColours) {
    // Three different channels would show a swapped order: ff is 255, 80 is 128 and 01 is 1.
    EXPECT_EQ(ParseColour("#ff8001"), (Colour{255, 128, 1}));
    EXPECT_EQ(ParseColour("#FFFFFF"), (Colour{255, 255, 255}));
    EXPECT_FALSE(ParseColour("ff8001"));
    EXPECT_FALSE(ParseColour("#ff800"));
    // This has the right length, but a lenient number parser would read the pair "-0" as zero;
    // each character must be a hex digit.
    EXPECT_FALSE(ParseColour("#ff-001"));
}

}  // namespace
}  // namespace bake
