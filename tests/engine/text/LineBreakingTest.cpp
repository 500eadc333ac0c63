#include <gtest/gtest.h>

#include "engine/text/LineBreaking.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr float kAdvance = 10;

/// Breaks a text whose characters are each one cluster `kAdvance` wide, and answers its lines as texts.
std::vector<std::u32string> Lines(std::u32string_view text, float maxWidth) {
    const std::vector<bool> clusters(text.size(), true);
    const std::vector<float> advances(text.size(), kAdvance);
    std::vector<std::u32string> lines;
    for (const LineRange& line : BreakLines(text, advances, BreakOpportunities(text, clusters), maxWidth)) {
        EXPECT_FLOAT_EQ(line.width, kAdvance * float(line.end - line.begin));
        lines.emplace_back(text.substr(line.begin, line.end - line.begin));
    }
    return lines;
}

TEST(LineBreaking, BreaksAtSpacesBetweenCjkAndNeverBeforeClosingPunctuation) {
    const struct {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {U"", 50, {U""}},
        {U"ab cd", 1000, {U"ab cd"}},
        {U"ab cd ef", 50, {U"ab cd", U"ef"}},
        // Spaces at the break hang past the edge and belong to no line's letters.
        {U"abcd   ef", 40, {U"abcd", U"ef"}},
        {U"  ab", 40, {U"  ab"}},
        {U"あいうえお", 30, {U"あいう", U"えお"}},
        {U"あい。うえ", 20, {U"あ", U"い。", U"うえ"}},
        {U"あいう」え", 30, {U"あい", U"う」え"}},
        {U"あ「いう", 20, {U"あ", U"「い", U"う"}},
        {U"かなabc", 30, {U"かな", U"abc"}},
        // A word wider than the line is cut where it overflows.
        {U"abcdefg hi", 30, {U"abc", U"def", U"g", U"hi"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << "width " << c.width;
    }
}

TEST(LineBreaking, KeepsClustersWholeAndMarksCutWords) {
    // The second and third characters continue the first one's cluster, as joined marks do.
    const std::u32string text = U"abcde";
    const std::vector<bool> clusters{true, false, false, true, true};
    const std::vector<float> advances{30, 0, 0, 10, 10};
    const std::vector<LineRange> lines = BreakLines(text, advances, BreakOpportunities(text, clusters), 15);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].end, 3);
    EXPECT_TRUE(lines[0].brokenWord);
    EXPECT_EQ(lines[1].begin, 3);
    EXPECT_EQ(lines[1].end, 4);
}

TEST(Utf8, DecodesWithOffsetsAndReplacesMalformedBytes) {
    const DecodedText good = DecodeUtf8("aé箱\U0001F9F8");
    EXPECT_EQ(good.characters, U"aé箱\U0001F9F8");
    EXPECT_EQ(good.offsets, (std::vector<int>{0, 1, 3, 6, 10}));
    EXPECT_FALSE(good.malformed);
    // A stray continuation, an overlong form, an encoded surrogate and a cut sequence.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xE7\xAE"}) {
        const DecodedText decoded = DecodeUtf8(std::string("x") + bad + "y");
        EXPECT_TRUE(decoded.malformed) << bad;
        EXPECT_EQ(decoded.characters.front(), U'x');
        EXPECT_EQ(decoded.characters.back(), U'y');
        EXPECT_EQ(decoded.characters[1], U'\uFFFD');
    }
    EXPECT_FALSE(DecodeUtf8("\uFFFD").malformed);
}

}  // namespace
}  // namespace engine
