/*
 * Checks the conversions between Unix seconds, UTC dates, local dates and zoned times, then a few
 * small float, text and vector helpers. Tests that depend on local time use a fixture which fixes
 * the device zone, so their expected hours hold on any machine. Both instants used throughout are
 * given in UTC, one in winter and one in summer, so a conversion that ignores summer time is an
 * hour off in one of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/scene/World.h"
#include "framework/util/DateTimeWithZone.h"
#include "framework/util/MathUtil.h"

namespace Qv::RDCenter {
namespace {

constexpr std::int64_t kNewYear2027 = 1798761600;    // 2027-01-01 00:00 UTC
constexpr std::int64_t kMidsummer2027 = 1814443200;  // 2027-07-01 12:00 UTC

/// Runs a test in a device zone one hour east of UTC in winter and two in summer, whatever the machine's zone.
class DateTimeLocalTest : public testing::Test {
protected:
    void SetUp() override {
        // An unset variable and one set to an empty text are different states; the optional keeps
        // them apart so that TearDown can restore either.
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
        // POSIX counts offsets westwards, so -1 means one hour east of UTC. Summer time runs from
        // the last Sunday in March to the last Sunday in October.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library keeps the zone it has read, so it must be told to read TZ again after each
        // change.
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Holds a copy, because the pointer from getenv may no longer be valid once setenv has run.
    std::optional<std::string> saved_;
};

// Compares down to whole seconds; milliseconds and the kind are left to the caller. A mismatch
// doesn't stop the test, so every wrong part is reported.
void ExpectParts(const DateTime& time, int year, int month, int day, int hour, int minute, int second) {
    EXPECT_EQ(time.Year(), year);
    EXPECT_EQ(time.Month(), month);
    EXPECT_EQ(time.Day(), day);
    EXPECT_EQ(time.Hour(), hour);
    EXPECT_EQ(time.Minute(), minute);
    EXPECT_EQ(time.Second(), second);
}

TEST(DateTimeTest, UnixSecondsAndUtcDates) {
    EXPECT_EQ(MathUtil::GetUnixTimeStamp(MathUtil::unixEpochUTCTime), 0);
    // A tick is 100 nanoseconds, counted from the start of year 1.
    EXPECT_EQ(MathUtil::unixEpochUTCTime.Ticks(), 621355968000000000);
    const DateTime newYear = DateTime::FromParts(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(MathUtil::GetUnixTimeStamp(newYear), kNewYear2027);
    // Ticks are truncated to whole seconds, not rounded.
    EXPECT_EQ(MathUtil::GetUnixTimeStamp(newYear.AddMilliseconds(999)), kNewYear2027);
    EXPECT_EQ(MathUtil::GetUTCDateTimeInSeconds(kNewYear2027), newYear);
    EXPECT_EQ(MathUtil::GetUTCDateTimeInSeconds(kNewYear2027).Kind(), DateTimeKind::Utc);
    // 1.5 seconds before noon, so the parts read 11:59:58 with 500 milliseconds over.
    const DateTime fromMillis = MathUtil::GetUTCDateTimeInMilliSeconds(kMidsummer2027 * 1000 - 1500);
    ExpectParts(fromMillis, 2027, 7, 1, 11, 59, 58);
    EXPECT_EQ(fromMillis.Millisecond(), 500);
    // Seconds before the epoch count backwards into 1969.
    ExpectParts(MathUtil::GetUTCDateTimeInSeconds(-1), 1969, 12, 31, 23, 59, 59);
    // The two clocks are read one after the other, so a second may pass between them.
    EXPECT_NEAR(static_cast<double>(MathUtil::GetNowUnixTimeStamp()), static_cast<double>(std::time(nullptr)), 1.0);
}

TEST(DateTimeTest, NowIsTheWorldsWallClockTruncatedOrRounded) {
    engine::World world;
    world.GetClock().SetWallClockSource([] { return kNewYear2027 + 0.6; });
    EXPECT_EQ(MathUtil::GetNowUnixTimeStamp(), kNewYear2027);
    EXPECT_EQ(TimeHelper::GetTimeStamp(), kNewYear2027 + 1);
    // Moves the clock from 0.6 to 0.5 seconds past midnight. The second just gone, 1798761600, is
    // even and wins the tie.
    world.GetClock().MoveWallClock(-0.1);
    EXPECT_EQ(TimeHelper::GetTimeStamp(), kNewYear2027) << "half a second rounds to the even second";
    world.GetClock().MoveWallClock(3600);
    EXPECT_EQ(DateTime::UtcNow().Hour(), 1);
}

TEST_F(DateTimeLocalTest, LocalDatesFollowTheDeviceZoneAndItsSummerTime) {
    ExpectParts(MathUtil::GetLocalDateTimeInSeconds(kNewYear2027), 2027, 1, 1, 1, 0, 0);
    // Noon UTC becomes 14:00, two hours ahead in summer, while midnight in January above moves by
    // one hour only.
    ExpectParts(TimeHelper::GetDateTiemFromTimestamp(kMidsummer2027), 2027, 7, 1, 14, 0, 0);
    EXPECT_EQ(TimeHelper::GetDateTiemFromTimestamp(kMidsummer2027).Kind(), DateTimeKind::Local);
    ExpectParts(MathUtil::GetLocalDateTimeInMilliSeconds(kNewYear2027 * 1000 + 250), 2027, 1, 1, 1, 0, 0);

    const DateTime localNoon = DateTime::FromParts(2027, 7, 1, 14, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(TimeHelper::DateTimeToUTC(localNoon), static_cast<double>(kMidsummer2027));
    // A date without a kind is read as local time and gives the same instant.
    EXPECT_EQ(TimeHelper::DateTimeToUTC(localNoon.WithKind(DateTimeKind::Unspecified)),
              static_cast<double>(kMidsummer2027));
    // Marked as UTC, 14:00 is taken as it stands, which is two hours after the noon of
    // kMidsummer2027.
    EXPECT_EQ(TimeHelper::DateTimeToUTC(localNoon.WithKind(DateTimeKind::Utc)), kMidsummer2027 + 2.0 * 3600);
    EXPECT_EQ(TimeHelper::DateTimeToUTC(localNoon.AddMilliseconds(250)), kMidsummer2027 + 0.25);

    const DateTime back = TimeHelper::UTCToDateTime(kNewYear2027 + 0.5);
    ExpectParts(back, 2027, 1, 1, 1, 0, 0);
    EXPECT_EQ(back.Millisecond(), 500);
}

TEST_F(DateTimeLocalTest, ZonedTimesReadTheWallClockOfTheirZone) {
    // The kind says UTC, yet the pair with a zone reads 08:00 as that zone's wall clock. Eight
    // hours east of UTC this is midnight UTC, the start of the year.
    const DateTime eight = DateTime::FromParts(2027, 1, 1, 8, 0, 0, DateTimeKind::Utc);
    const DateTimeWithZone beijing(eight, TimeZone::FixedOffset(8 * 60, "China"));
    EXPECT_EQ(beijing.UniversalTime(), MathUtil::GetUTCDateTimeInSeconds(kNewYear2027));
    EXPECT_EQ(beijing.UniversalTime().Kind(), DateTimeKind::Utc);
    ExpectParts(beijing.LocalTime(), 2027, 1, 1, 8, 0, 0);
    EXPECT_EQ(beijing.TimeZone().Name(), "China");

    const DateTimeWithZone device(DateTime::FromParts(2027, 7, 1, 14, 0, 0, DateTimeKind::Unspecified),
                                  TimeZone::Local());
    EXPECT_EQ(MathUtil::GetUnixTimeStamp(device.UniversalTime()), kMidsummer2027);
    ExpectParts(device.LocalTime(), 2027, 7, 1, 14, 0, 0);
}

TEST(DateTimeTest, FloatsTextsAndVectors) {
    struct Case {
        float a, b;
        int expected;
    };
    // Next to zero only the absolute tolerance counts: eight of the smallest denormals.
    const float tiny = std::numeric_limits<float>::denorm_min();
    // 1 and 1.0000001 are neighbouring floats and count as equal. 7 denormal steps from zero are
    // within the tolerance, but 1e-40 is some 71,000 steps away and is not.
    for (const Case& c : {Case{1, 1.0000001f, 0}, Case{1, 2, -1}, Case{2, 1, 1}, Case{0, 0, 0}, Case{-1, 1, -1},
                          Case{0, 7 * tiny, 0}, Case{0, 1e-40f, -1}, Case{-1e-40f, 0, -1}}) {
        EXPECT_EQ(MathUtil::CompareFloat(c.a, c.b), c.expected) << c.a << " against " << c.b;
    }
    EXPECT_EQ(StringExt::EmptyAsNull(std::nullopt), std::nullopt);
    EXPECT_EQ(StringExt::EmptyAsNull(""), std::nullopt);
    EXPECT_EQ(StringExt::EmptyAsNull(" "), " ");
    EXPECT_EQ(StringExt::WhiteSpaceAsNull(" \t\n"), std::nullopt);
    // Only a text made up entirely of white space becomes null; the blanks around other text are
    // kept.
    EXPECT_EQ(StringExt::WhiteSpaceAsNull(" a "), " a ");
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(MD5Encrypt::Encrypt(std::span<const std::uint8_t>(bytes)), MD5Encrypt::Encrypt("abc"));
    EXPECT_EQ(VectorIntExt::ToVector2Int({3, 4, 5}), glm::ivec2(3, 4));
    // The missing z is filled with 0, and going the other way z is dropped.
    EXPECT_EQ(VectorIntExt::ToVector3Int({3, 4}), glm::ivec3(3, 4, 0));
    EXPECT_EQ(MathUtil::upVector3 + MathUtil::downVector3, MathUtil::zeroVector3);
    EXPECT_EQ(MathUtil::rightVector3, -MathUtil::leftVector3);
    EXPECT_EQ(MathUtil::forwardVector3, -MathUtil::backwardVector3);
}

}  // namespace
}  // namespace Qv::RDCenter
