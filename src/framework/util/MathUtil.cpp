/*
 * Gathers the framework's numeric, time, digest, text and grid helpers, which keep no state
 * between calls. Time stamps are built on DateTime ticks, with "now" coming from its UtcNow, so
 * they follow the world's clock. Digest calls all end in one MD5 routine and differ in how the
 * input bytes are prepared and in the case of the digits. Both rounding functions share one
 * half-to-even template and differ in precision.
 */
#include "framework/util/MathUtil.h"

#include <iconv.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/debug/DebugHelper.h"

namespace Qv::RDCenter {

namespace {

constexpr float kRelativeTolerance = 1e-6f;
constexpr float kEpsilonFactor = 8.0f;
constexpr std::int64_t kBytesPerUnit = 1024;
constexpr std::size_t kHalfDigestStart = 8;
constexpr std::size_t kHalfDigestLength = 16;

/// Rounds half to even in the precision of `Real`.
template <class Real>
Real HalfToEven(Real q) {
    // Truncation goes towards zero, so the fraction has the sign of q and each sign needs its own
    // branch. Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const Real whole = std::trunc(q);
    const Real fraction = q - whole;
    const bool even = std::fmod(whole, Real(2)) == 0;
    if (q >= 0) {
        if (fraction == Real(0.5)) return even ? whole : whole + 1;
        return std::floor(q + Real(0.5));
    }
    if (fraction == Real(-0.5)) return even ? whole : whole - 1;
    return std::ceil(q - Real(0.5));
}

std::string Hex(const unsigned char* bytes, unsigned length, bool upper) {
    std::string out;
    for (unsigned i = 0; i < length; ++i)
        out += upper ? fmt::format("{:02X}", bytes[i]) : fmt::format("{:02x}", bytes[i]);
    return out;
}

std::string Md5Hex(std::string_view bytes, bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    // The digest is 16 bytes, which Hex turns into 32 digits; the buffer has the library's maximum
    // size for any digest.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return Hex(digest, length, upper);
}

/// The UTF-8 text in another character set; throws when the set is unknown or cannot hold the text.
std::string Encode(std::string_view text, const std::string& charset) {
    iconv_t converter = iconv_open(charset.c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("unknown character set " + charset);
    std::string input(text);
    // Allows four bytes for each input byte plus four spare; the unused tail is cut off after the
    // conversion.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    // Closed before the result is tested, so that the throw below doesn't leak the converter.
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) throw std::invalid_argument("the text does not fit " + charset);
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

int MathUtil::CompareFloat(float a, float b) {
    // The tolerance is tested first, so nearly equal values tie instead of being ordered by
    // rounding noise.
    if (Approximately(a, b)) return 0;
    return a < b ? -1 : 1;
}

bool MathUtil::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: about 0.001 at 1000. The tiny floor matters
    // near zero, where the relative part vanishes; without it the strict comparison below would
    // call 0 and 0 different.
    const float tolerance =
        std::max(kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)), kEpsilonFactor * ApproximatelyEpsilon);
    return std::fabs(b - a) < tolerance;
}

std::string MathUtil::FormatBytes(std::int64_t bytes, std::string_view format, const std::vector<std::string>* BKMGT) {
    const std::vector<std::string>& units = BKMGT && !BKMGT->empty() ? *BKMGT : defaultBKMGT;
    std::size_t unit = 0;
    // Integer division drops the remainder at each step, so 1536 bytes show as 1 KB. Values stay
    // in the last unit however large they grow, and negative counts stay in the first.
    while (bytes >= kBytesPerUnit && unit + 1 < units.size()) {
        bytes /= kBytesPerUnit;
        ++unit;
    }
    return DebugHelper::FormatComposite(format, {std::to_string(bytes), units[unit]});
}

float MathUtil::RoundToNearest(float value, float step) {
    const float q = step != 0 ? value / step : value;
    // The quotient is what gets rounded, so ties are judged in steps: with step 5, 7.5 is 1.5
    // steps and gives 10, while 12.5 is 2.5 steps and also gives 10.
    const float rounded = HalfToEven(q);
    return step != 0 ? rounded * step : rounded;
}

std::int64_t MathUtil::RoundToNearestInt(float value, int step) {
    const double q = step != 0 ? static_cast<double>(value) / step : static_cast<double>(value);
    const auto rounded = static_cast<std::int64_t>(HalfToEven(q));
    return step != 0 ? rounded * step : rounded;
}

std::int64_t MathUtil::GetUnixTimeStamp(DateTime utcTime) {
    // Division happens before the epoch is subtracted, while the ticks are still positive for
    // dates from year 1 on. Half a second before 1970 therefore gives -1, not 0.
    return utcTime.Ticks() / DateTime::kTicksPerSecond - unixEpochSeconds;
}

std::int64_t MathUtil::GetNowUnixTimeStamp() {
    return GetUnixTimeStamp(DateTime::UtcNow());
}

DateTime MathUtil::GetUTCDateTimeInSeconds(std::int64_t unixTimeStamp) {
    // Integer ticks keep this exact, unlike the route through AddSeconds, which takes a double.
    return unixEpochUTCTime.AddTicks(unixTimeStamp * DateTime::kTicksPerSecond);
}

DateTime MathUtil::GetUTCDateTimeInMilliSeconds(std::int64_t unixTimeStamp) {
    return unixEpochUTCTime.AddTicks(unixTimeStamp * DateTime::kTicksPerMillisecond);
}

DateTime MathUtil::GetLocalDateTimeInSeconds(std::int64_t unixTimeStamp) {
    return GetUTCDateTimeInSeconds(unixTimeStamp).ToLocalTime();
}

DateTime MathUtil::GetLocalDateTimeInMilliSeconds(std::int64_t unixTimeStamp) {
    return GetUTCDateTimeInMilliSeconds(unixTimeStamp).ToLocalTime();
}

std::int64_t TimeHelper::GetTimeStamp() {
    const std::int64_t sinceEpoch = DateTime::UtcNow().Ticks() - MathUtil::unixEpochUTCTime.Ticks();
    const double seconds = static_cast<double>(sinceEpoch) / static_cast<double>(DateTime::kTicksPerSecond);
    // Rounds where GetNowUnixTimeStamp truncates, so the two can differ by one for the same
    // moment: 100.7 seconds give 101 here and 100 there.
    return static_cast<std::int64_t>(std::nearbyint(seconds));
}

double TimeHelper::DateTimeToUTC(DateTime dt) {
    const std::int64_t sinceEpoch = dt.ToUniversalTime().Ticks() - MathUtil::unixEpochUTCTime.Ticks();
    return static_cast<double>(sinceEpoch) / static_cast<double>(DateTime::kTicksPerSecond);
}

DateTime TimeHelper::UTCToDateTime(double d) {
    return MathUtil::unixEpochUTCTime.AddSeconds(d).ToLocalTime();
}

DateTime TimeHelper::GetDateTiemFromTimestamp(std::int64_t timestamp) {
    return MathUtil::GetLocalDateTimeInSeconds(timestamp);
}

std::string MD5Encrypt::Encrypt(std::string_view content) {
    return Md5Hex(content, false);
}

std::string MD5Encrypt::Encrypt(std::span<const std::uint8_t> content) {
    return Md5Hex(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()), false);
}

std::string MD5Encrypt::EncrypBit(std::string_view str, bool half) {
    const std::string digest = Encrypt(str);
    return half ? digest.substr(kHalfDigestStart, kHalfDigestLength) : digest;
}

std::string MD5Encrypt::Encrypt(std::string_view encypStr, const std::string& charset) {
    std::string encoded;
    try {
        encoded = Encode(encypStr, charset);
    } catch (const std::invalid_argument&) {
        // Reached when the text doesn't fit the character set as well as when the set is unknown.
        // If GB2312 can't hold the text either, the second exception reaches the caller.
        encoded = Encode(encypStr, "GB2312");
    }
    return Md5Hex(encoded, true);
}

std::optional<std::string> StringExt::EmptyAsNull(const std::optional<std::string>& str) {
    if (!str || str->empty()) return std::nullopt;
    return str;
}

std::optional<std::string> StringExt::WhiteSpaceAsNull(const std::optional<std::string>& str) {
    if (!str) return std::nullopt;
    // Empty text counts as blank, since the test holds for no characters. The parameter is an
    // unsigned char because isspace is undefined for negative values, which UTF-8 bytes can be in
    // a signed char.
    const bool blank = std::all_of(str->begin(), str->end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? std::nullopt : str;
}

std::string StringExt::TrimEngineObjName(std::string_view name) {
    std::string out(name);
    if (out.find('(') != std::string::npos) {
        // Searches from the start after each removal, so repeated suffixes all go. "Toy (Clone)
        // (2)" loses both parts, and the trim below removes the spaces they leave, giving "Toy".
        for (std::size_t at; (at = out.find("(Clone)")) != std::string::npos;)
            out.erase(at, std::string("(Clone)").size());
        // Only digits between the brackets match, so "(v2)" stays. The expression is static, so it
        // is built once.
        static const std::regex kCopyNumber(R"(\(\d+\))");
        out = std::regex_replace(out, kCopyNumber, "");
    }
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    out.erase(out.begin(), std::find_if(out.begin(), out.end(), notSpace));
    // The base of the reverse iterator points just past the last non-space character, where the
    // erasing must begin.
    out.erase(std::find_if(out.rbegin(), out.rend(), notSpace).base(), out.end());
    return out;
}

std::vector<glm::ivec2> Vector2IntUtil::GetPointsOnLine(glm::ivec2 p0, glm::ivec2 p1, bool includeP1) {
    std::vector<glm::ivec2> points;
    glm::ivec2 p = p0;
    const int dx = std::abs(p1.x - p0.x);
    const int dy = -std::abs(p1.y - p0.y);
    const int sx = p0.x < p1.x ? 1 : -1;
    const int sy = p0.y < p1.y ? 1 : -1;
    // Holds the balance between the axes, with dy kept negative. From (0,0) to (2,1) it starts at
    // 1, and the points are (0,0), (1,1) and, when asked for, (2,1).
    int err = dx + dy;
    for (;;) {
        // Tested before anything is added, so equal end points give one point or none, depending
        // on includeP1.
        if (p == p1) {
            if (includeP1) points.push_back(p);
            return points;
        }
        points.push_back(p);
        // Taken once for both tests, because the first branch changes err. Both branches may run
        // in one pass, which makes a diagonal step.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

}  // namespace Qv::RDCenter
