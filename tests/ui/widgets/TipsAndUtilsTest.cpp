/*
 * Checks timed tips, picture sizing, duration texts, random points, amounts, colours and ids. The
 * first group runs on the widget fixture, whose world clock moves only when a test advances it;
 * the TextFormats test uses no canvas and only makes a plain world before it asks for ids. Random
 * results are checked by shape or bounds, since their values differ from run to run.
 */
#include <tuple>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Text.h"
#include "ui/widgets/TxtTip.h"
#include "ui/widgets/UIUtils.h"

namespace {

using TipsAndUtils = WidgetTest;

TEST_F(TipsAndUtils, EveryTipTimerHidesAndReportsEvenOverALaterMessage) {
    auto tipNode = Element("tip");
    auto bubble = Element("bubble", tipNode);
    auto& label = Element("label", bubble)->Add<engine::Text>();
    auto& tip = tipNode->Add<TxtTip>();
    tip.shappe = bubble;
    tip.text = engine::Handle<engine::Text>(&label);
    std::vector<double> hides;
    tip.onHideAction = [&] { hides.push_back(world.GetClock().RealTime()); };
    world.GetClock().SetTimeScale(0);  // real time: tips run out while the game is frozen
    tip.Log("first", 3);
    world.RunSeconds(1);
    tip.Log("second", 3);
    EXPECT_EQ(label.text, "second");
    // This reaches 3.1 s, past the first timer's end at 3 s but short of the second's at 4 s. The
    // next run reaches 4.2 s and catches that one too, so the two hides lie about 1 s apart.
    world.RunSeconds(2.1);
    EXPECT_FALSE(bubble->ActiveSelf()) << "the first timer hides the second message";
    world.RunSeconds(1.1);
    // Stops the test here on a wrong count, because the next line reads both entries.
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_NEAR(hides[1] - hides[0], 1, 0.05);
}

TEST_F(TipsAndUtils, SizeAdaptionKeepsAspectAndLeavesAZeroSideAlone) {
    // Each case holds a size, a target side, a mode and the expected size. For 200x100 and 50,
    // Height scales by 50/100 to 100x50, while Auto scales by 50/200 to 50x25. A zero on either
    // side blocks scaling in both modes tried, and the cast value 7 leaves the size as it was.
    const std::vector<std::tuple<glm::vec2, float, ImageScaleSizeType, glm::vec2>> cases = {
        {{100, 100}, 100, ImageScaleSizeType::Auto, {100, 100}},
        {{200, 100}, 50, ImageScaleSizeType::Auto, {50, 25}},
        {{200, 100}, 50, ImageScaleSizeType::Height, {100, 50}},
        {{100, 200}, 50, ImageScaleSizeType::Width, {50, 100}},
        {{0, 100}, 50, ImageScaleSizeType::Height, {0, 100}},
        {{100, 0}, 50, ImageScaleSizeType::Auto, {100, 0}},
        {{200, 100}, 50, static_cast<ImageScaleSizeType>(7), {200, 100}},
    };
    for (const auto& [size, adaption, type, expected] : cases) {
        auto node = Element("picture");
        node->Find<engine::UiRect>()->sizeDelta = size;
        UIUtils::sizeAdaption(*node, adaption, type);
        EXPECT_EQ(node->Find<engine::UiRect>()->sizeDelta, expected) << size.x << "x" << size.y;
    }
}

TEST_F(TipsAndUtils, DurationsNameTheirLargestParts) {
    // A pattern with one slot goes with a second value of 0. From an hour up the seconds are
    // dropped: 3601 gives one hour alone, while 3660 gives one hour and one minute.
    const std::vector<std::tuple<int, std::string, int, int>> cases = {
        {0, "{0}秒", 1, 0},      {59, "{0}秒", 59, 0},    {60, "{0}分钟", 1, 0},          {61, "{0}分钟{1}秒", 1, 1},
        {3600, "{0}小时", 1, 0}, {3601, "{0}小时", 1, 0}, {3660, "{0}小时{1}分钟", 1, 1}, {90000, "{0}小时", 1, 0},
    };
    for (const auto& [seconds, pattern, first, second] : cases) {
        const auto result = TimeUtil::GetMinuteAndSecond(seconds);
        EXPECT_EQ(result.pattern, pattern) << seconds;
        EXPECT_EQ(result.first, first) << seconds;
        EXPECT_EQ(result.second, second) << seconds;
    }
}

TEST_F(TipsAndUtils, ScattersStayInsideTheirShapes) {
    for (int i = 0; i < 500; ++i) {
        // The bound is the square root of the circle's second value: 2500 allows a distance of 50.
        // The small excess leaves room for float rounding.
        EXPECT_LE(glm::length(UIUtils::InCircle({{10, 10}, 2500}) - glm::vec2(10, 10)), 50.0001f);
        const glm::vec2 p = UIUtils::InTriangle({{0, 0}, {10, 0}, {0, 10}});
        EXPECT_GE(p.x, -1e-4f);
        EXPECT_GE(p.y, -1e-4f);
        // The slanted side from (10, 0) to (0, 10) is the line x + y = 10, so this and the two
        // checks above enclose the triangle.
        EXPECT_LE(p.x + p.y, 10.0001f);
    }
}

}  // namespace

#include <regex>

#include "ui/widgets/TextFormats.h"

namespace {

TEST(TextFormats, AmountsColoursAndIdsHaveTheirShapes) {
    // The digits are 2^53 + 1, the first whole number that a double cannot hold, so a detour
    // through double would change the last digit.
    EXPECT_EQ(BalanceUtil::GetFinishBalance(-9007199254740993), "-9007199254740993");
    EXPECT_EQ(ColorUtnite::GetColorFromHexadecimal("#FF000080"), engine::Colour(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(ColorUtnite::GetColorFromHexadecimal("not a colour"), engine::kClear);
    engine::World world;
    const std::string guid = GuidTools::GetGuid();
    EXPECT_TRUE(
        std::regex_match(guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << guid;
    EXPECT_NE(GuidTools::GetGuid(), guid);
    // Accepts fewer than 16 digits, so a value without leading zeros passes as well.
    EXPECT_TRUE(std::regex_match(GuidTools::GuidTo16String(), std::regex("[0-9a-f]{1,16}")));
    EXPECT_NE(GuidTools::GuidToLongID(), GuidTools::GuidToLongID());
}

}  // namespace
