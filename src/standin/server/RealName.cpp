// The account-verification and minors' play-time services. They stand beside the business server on its port, as
// outside services the game posts to directly, with no envelope and no bearer token.

#include <chrono>

#include "shell/net/records/AuthMessages.h"
#include "standin/server/Secrets.h"
#include "standin/server/ServerCore.h"
#include "standin/server/StandInServer.h"

namespace standin {
namespace {

// Verified accounts are notes of no player, keyed by the digest of their login token: the token is never stored.
constexpr std::int64_t kEveryone = 0;
// Note names begin with this, so changing the prefix loses sight of the verifications already
// stored.
constexpr const char* kNotePrefix = "RealName:";
constexpr std::int32_t kAdultAge = 18;
constexpr std::int32_t kTokenInvalid = 1055;
// Minors play on Fridays, Saturdays and Sundays from 20:00 to 21:00, on the clock of the service's country.
constexpr std::int64_t kServiceUtcOffsetSeconds = 8 * 3600;
constexpr int kPlayHourStart = 20;
constexpr int kPlayHourEnd = 21;

// RecordRealName and AuthToken both build the key here, so what one writes the other finds.
std::string NoteName(std::string_view token) {
    return kNotePrefix + Sha256Hex(token);
}

// Reads exactly eight digits as year, month and day: 20080229 splits into 2008, 2 and 29. Another
// length, a non-digit or a day the calendar lacks, such as 20090229, gives nullopt.
std::optional<std::chrono::year_month_day> ReadBirthDate(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    int numbers[3] = {};
    const std::size_t widths[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int part = 0; part < 3; ++part) {
        for (std::size_t i = 0; i < widths[part]; ++i, ++at) {
            if (text[at] < '0' || text[at] > '9') return std::nullopt;
            numbers[part] = numbers[part] * 10 + (text[at] - '0');
        }
    }
    const std::chrono::year_month_day date{std::chrono::year(numbers[0]), std::chrono::month(numbers[1]),
                                           std::chrono::day(numbers[2])};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::chrono::year_month_day DayOf(std::int64_t unixSeconds) {
    return std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(unixSeconds))));
}

/// Whole years from the date of birth to the service's day now.
std::int32_t AgeOn(const std::chrono::year_month_day& born, std::int64_t now) {
    // The offset is added before the time is cut to a day, so the date changes at local midnight:
    // 16:00 UTC already counts as the next day.
    const std::chrono::year_month_day today = DayOf(now + kServiceUtcOffsetSeconds);
    int age = static_cast<int>(today.year()) - static_cast<int>(born.year());
    // A birthday still to come this year takes one year off: born 2008-06-15, a player is 17 on
    // 2026-06-14 and 18 the day after.
    if (std::chrono::month_day(today.month(), today.day()) < std::chrono::month_day(born.month(), born.day())) --age;
    return age;
}

}  // namespace

std::optional<std::int32_t> ServerCore::RecordRealName(std::string_view unifiedToken, std::string_view birthDate) {
    const auto born = ReadBirthDate(birthDate);
    if (!born || unifiedToken.empty()) return std::nullopt;
    // A birth date after the service's today is refused; today itself passes and gives age 0.
    if (std::chrono::sys_days(*born) > std::chrono::sys_days(DayOf(Now() + kServiceUtcOffsetSeconds)))
        return std::nullopt;
    const std::int32_t age = AgeOn(*born, Now());
    // The date is stored rather than the age, so AuthToken works the age out afresh and a minor
    // turns adult on the birthday without a new record.
    store_.InTransaction([&] { store_.PutNote(kEveryone, NoteName(unifiedToken), std::string(birthDate)); });
    return age;
}

HttpAnswer ServerCore::AuthToken(std::string_view body) {
    const auto request = engine::FromJson<AuthTokenReq>(std::string(body));
    AuthTokenRespone reply;
    if (!request.unifiedToken || request.unifiedToken->empty()) {
        reply.Code = kTokenInvalid;
        reply.Msg = "a platform login token is needed";
        return {200, engine::ToJson(reply)};
    }
    const std::optional<std::string> birthDate =
        store_.InTransaction([&] { return store_.Note(kEveryone, NoteName(*request.unifiedToken)); });
    // A missing note and one that does not parse both leave this empty, and the reply then stays
    // NotVerified.
    const auto born = birthDate ? ReadBirthDate(*birthDate) : std::nullopt;
    reply.identityStatus = static_cast<std::int32_t>(IdentityStatus::NotVerified);
    if (born) {
        const std::int32_t age = AgeOn(*born, Now());
        reply.age = age;
        reply.realAuthenticationType = 1;
        reply.identityStatus =
            static_cast<std::int32_t>(age >= kAdultAge ? IdentityStatus::Adult : IdentityStatus::Minor);
    }
    return {200, engine::ToJson(reply)};
}

HttpAnswer ServerCore::PlayTime() {
    // Weekday and hour are both taken from this shifted time; shifting only one of them would
    // misplace the play hour.
    const std::int64_t local = Now() + kServiceUtcOffsetSeconds;
    const std::chrono::sys_seconds at{std::chrono::seconds(local)};
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::weekday weekday{day};
    const std::int64_t secondsOfDay = (at - day).count();
    const bool playDay =
        weekday == std::chrono::Friday || weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
    remaining reply;
    const std::int64_t start = kPlayHourStart * 3600;
    const std::int64_t end = kPlayHourEnd * 3600;
    // The start belongs to the hour and the end does not. Adding 59 rounds up to whole minutes: at
    // 20:59:30 the 30 seconds left give (30 + 59) / 60 = 1, and 20:00:00 gives 60.
    if (playDay && secondsOfDay >= start && secondsOfDay < end)
        reply.remainingTime = static_cast<std::int32_t>((end - secondsOfDay + 59) / 60);
    return {200, engine::ToJson(reply)};
}

}  // namespace standin
