/*
 * Pins down exact results of the formatting, rounding, digest, name and grid-line helpers. Many
 * inputs sit right at a boundary, such as a unit change or a tie.
 */
#include <gtest/gtest.h>

#include "framework/util/DateFormat.h"
#include "framework/util/MathUtil.h"

namespace Qv::RDCenter {
namespace {

TEST(MathUtilTest, BytesAndRoundingHalfToEven) {
    EXPECT_EQ(MathUtil::FormatBytes(1023, "{0} {1}"), "1023 B");
    EXPECT_EQ(MathUtil::FormatBytes(1024, "{0} {1}"), "1 KB");
    // One byte short of a megabyte is 1023.999 KB, which is cut off, not rounded up to 1024.
    EXPECT_EQ(MathUtil::FormatBytes(1048575, "{0} {1}"), "1023 KB");
    EXPECT_EQ(MathUtil::FormatBytes(1048576, "{0} {1}"), "1 MB");
    // 2^50 bytes. TB is the largest unit, so the number goes on growing past 1023.
    EXPECT_EQ(MathUtil::FormatBytes(1024LL << 40, "{0} {1}"), "1024 TB");
    struct Case {
        float value, step, expected;
    };
    // A step of 0 means whole numbers. Otherwise the quotient is rounded: 7 / 5 = 1.4 gives 5, and
    // the tie 7.5 / 5 = 1.5 goes to the even 2, giving 10.
    for (const Case& c : {Case{2.5f, 0, 2}, Case{3.5f, 0, 4}, Case{-2.5f, 0, -2}, Case{-3.5f, 0, -4}, Case{7, 5, 5},
                          Case{7.5f, 5, 10}, Case{2.4f, 0, 2}}) {
        EXPECT_EQ(MathUtil::RoundToNearest(c.value, c.step), c.expected) << c.value << " by " << c.step;
    }
    EXPECT_EQ(MathUtil::RoundToNearestInt(12.5f, 5), 10);
    EXPECT_TRUE(MathUtil::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(MathUtil::Approximately(1.0f, 1.001f));
    EXPECT_NEAR(static_cast<double>(TimeHelper::GetTimeStamp()), static_cast<double>(MathUtil::GetNowUnixTimeStamp()),
                1.0);
}

TEST(MathUtilTest, DigestsNamesAndLines) {
    EXPECT_EQ(MD5Encrypt::Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Encrypt::Encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Encrypt::EncrypBit("abc", true), MD5Encrypt::Encrypt("abc").substr(8, 16));
    // Naming a character set selects the overload that returns upper-case digits.
    EXPECT_EQ(MD5Encrypt::Encrypt("abc", "UTF-8"), "900150983CD24FB0D6963F7D28E17F72");
    // An unknown set falls back to GB2312. The next line shows that this differs from UTF-8 for
    // such text.
    EXPECT_EQ(MD5Encrypt::Encrypt("中文", "no such set"), MD5Encrypt::Encrypt("中文", "GB2312"));
    EXPECT_NE(MD5Encrypt::Encrypt("中文", "GB2312"), MD5Encrypt::Encrypt("中文", "UTF-8"));

    EXPECT_EQ(StringExt::TrimEngineObjName("  Item(Clone) (2)  "), "Item");
    EXPECT_EQ(StringExt::TrimEngineObjName(" plain "), "plain");

    using P = glm::ivec2;
    // y grows by a third per column: 0, 0.33, 0.67, 1, rounded to 0, 0, 1, 1.
    EXPECT_EQ(Vector2IntUtil::GetPointsOnLine({0, 0}, {3, 1}, true), (std::vector<P>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Vector2IntUtil::GetPointsOnLine({0, 0}, {3, 1}, false), (std::vector<P>{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(Vector2IntUtil::GetPointsOnLine({2, 2}, {2, 2}, true), (std::vector<P>{{2, 2}}));
    // The only point is also the end point, so leaving out the end leaves nothing.
    EXPECT_TRUE(Vector2IntUtil::GetPointsOnLine({2, 2}, {2, 2}, false).empty());

    const auto epoch = std::chrono::system_clock::time_point{} + std::chrono::milliseconds(7);
    // Milliseconds are padded to three digits and don't depend on the device zone.
    EXPECT_EQ(FormatLocalTime("fff", epoch), "007");
}

}  // namespace
}  // namespace Qv::RDCenter
