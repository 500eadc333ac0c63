/*
 * Tests the account's identity status and the play time left to minors against a clock the test
 * can move. Birth dates are recorded directly on the in-process server, while the status and the
 * remaining minutes are asked for over HTTPS. Dates and weekdays are worked out in the services'
 * local time, so the offset is added before any calendar step.
 */
#include <chrono>

#include "engine/fields/Json.h"
#include "shell/net/records/AuthMessages.h"
#include "standin/server/ServerFixture.h"

namespace standin::testing {
namespace {

// The services keep the clock of their country, eight hours ahead of UTC.
constexpr std::int64_t kServiceOffset = 8 * 3600;

class RealNameTest : public ServerTest {
protected:
    AuthTokenRespone Status(const std::string& token) {
        const HttpReply reply = client_->Post(std::string(kAuthTokenPath), engine::ToJson(AuthTokenReq{token}));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return ReadReply<AuthTokenRespone>(reply.body);
    }
    int MinutesLeft() {
        const HttpReply reply = client_->Post(std::string(kPlayTimePath), "{}");
        EXPECT_EQ(reply.status, 200) << reply.body;
        return ReadReply<remaining>(reply.body).remainingTime;
    }
    /// Moves the clock to the given service-local weekday (0 Sunday) and time of day.
    void MoveTo(unsigned weekday, int hour, int minute) {
        using namespace std::chrono;
        // Shifted before rounding down to a day, since from 16:00 UTC on the local date is already
        // the next one.
        const std::int64_t local = ServerNow() + kServiceOffset;
        const sys_days day = floor<days>(sys_seconds(seconds(local)));
        // Adding 7 keeps the unsigned difference from wrapping. From Saturday (6) to Friday (5) it
        // gives (5 + 7 - 6) % 7 = 6 days ahead. The same weekday gives 0, so the move may then go
        // back within the day.
        const int ahead = static_cast<int>((weekday + 7 - weekday_{day}.c_encoding()) % 7);
        const std::int64_t target = (day + days(ahead)).time_since_epoch().count() * 86400 + hour * 3600 + minute * 60;
        // Both values are local, so the offset cancels out and the difference is the move in
        // seconds.
        MoveClock(target - local);
    }
    using weekday_ = std::chrono::weekday;
};

TEST_F(RealNameTest, AnAccountIsUnverifiedUntilThePlatformRecordsItsBirthDate) {
    EXPECT_EQ(Status("token-a").identityStatus, 1);
    EXPECT_EQ(Status("").Code, 1055) << "no token, no answer about anyone";

    const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds(std::chrono::seconds(ServerNow() + kServiceOffset))));
    const int year = static_cast<int>(today.year());
    // A birthday on 1 January has been reached on every day of the year, so the age is exactly
    // yearsAgo whenever the test runs.
    const auto born = [&](int yearsAgo) { return std::to_string(year - yearsAgo) + "0101"; };

    EXPECT_EQ(server_->RecordRealName("token-a", born(30)), 30);
    const AuthTokenRespone adult = Status("token-a");
    EXPECT_EQ(adult.Code, 0);
    EXPECT_EQ(adult.identityStatus, 2);
    EXPECT_EQ(adult.age, 30);

    ASSERT_EQ(server_->RecordRealName("token-b", born(12)), 12);
    EXPECT_EQ(Status("token-b").identityStatus, 3);
    EXPECT_EQ(Status("token-c").identityStatus, 1) << "another token is another account";

    // Dates that cannot be birth dates are refused and record nothing.
    for (const char* date : {"20231332", "2023011", "abcdefgh", "99990101"})
        EXPECT_FALSE(server_->RecordRealName("token-d", date)) << date;
    EXPECT_EQ(Status("token-d").identityStatus, 1);
}

TEST_F(RealNameTest, MinorsPlayOnlyInTheWeekendHour) {
    // Weekdays 5, 6 and 0 are Friday, Saturday and Sunday. The minutes count down to 21:00: 20:30
    // leaves 30 and 20:59 leaves 1, while 21:00 itself leaves none.
    struct Case {
        unsigned weekday;
        int hour, minute;
        int minutes;
    } cases[] = {{5, 20, 30, 30}, {6, 20, 0, 60}, {0, 20, 59, 1}, {5, 21, 0, 0}, {4, 20, 30, 0}, {1, 12, 0, 0}};
    for (const Case& c : cases) {
        MoveTo(c.weekday, c.hour, c.minute);
        EXPECT_EQ(MinutesLeft(), c.minutes) << "weekday " << c.weekday << " at " << c.hour << ":" << c.minute;
    }
}

}  // namespace
}  // namespace standin::testing
