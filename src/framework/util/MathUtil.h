#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "framework/util/DateTime.h"

namespace Qv::RDCenter {

/// Float comparison, byte sizes, rounding half to even and Unix time of the framework.
struct MathUtil {
    /// The smallest positive float told apart from zero. The engine keeps denormal numbers (no fast maths, no
    /// flushing to zero), so that is the smallest denormal, not the smallest normal number.
    static constexpr float ApproximatelyEpsilon = std::numeric_limits<float>::denorm_min();
    static inline const std::vector<std::string> defaultBKMGT{"B", "KB", "MB", "GB", "TB"};

    static constexpr glm::vec2 zeroVector2{0, 0};
    static constexpr glm::vec2 oneVector2{1, 1};
    static constexpr glm::vec2 halfVector2{0.5f, 0.5f};
    static constexpr glm::vec3 zeroVector3{0, 0, 0};
    static constexpr glm::vec3 oneVector3{1, 1, 1};
    static constexpr glm::vec3 halfVector3{0.5f, 0.5f, 0.5f};
    static constexpr glm::vec3 upVector3{0, 1, 0};
    static constexpr glm::vec3 downVector3{0, -1, 0};
    static constexpr glm::vec3 rightVector3{1, 0, 0};
    static constexpr glm::vec3 leftVector3{-1, 0, 0};
    static constexpr glm::vec3 forwardVector3{0, 0, 1};
    static constexpr glm::vec3 backwardVector3{0, 0, -1};

    static constexpr DateTime unixEpochUTCTime{DateTime::kUnixEpochSeconds * DateTime::kTicksPerSecond,
                                               DateTimeKind::Utc};
    static constexpr std::int64_t unixEpochSeconds = DateTime::kUnixEpochSeconds;

    static bool Approximately(float a, float b);
    /// A three-way comparer of floats: 0 when they are approximately equal.
    static int CompareFloat(float a, float b);
    /// The format gets {0}, the value in the largest unit under 1024, and {1}, the unit's name.
    static std::string FormatBytes(std::int64_t bytes, std::string_view format,
                                   const std::vector<std::string>* BKMGT = nullptr);
    /// Half to even, in steps of `step` (0: whole numbers), in single precision.
    static float RoundToNearest(float value, float step);
    /// The same in double precision, as an integer times `step`.
    static std::int64_t RoundToNearestInt(float value, int step);
    /// Whole seconds since 1970, truncated; the kind is not looked at, so the caller passes a UTC value.
    static std::int64_t GetUnixTimeStamp(DateTime utcTime);
    /// Whole seconds since 1970 of the world's wall clock, truncated.
    static std::int64_t GetNowUnixTimeStamp();
    static DateTime GetUTCDateTimeInSeconds(std::int64_t unixTimeStamp);
    static DateTime GetUTCDateTimeInMilliSeconds(std::int64_t unixTimeStamp);
    static DateTime GetLocalDateTimeInSeconds(std::int64_t unixTimeStamp);
    static DateTime GetLocalDateTimeInMilliSeconds(std::int64_t unixTimeStamp);
};

/// Time stamps of the server clients.
struct TimeHelper {
    /// Seconds since 1970 of the world's wall clock, rounded half to even.
    static std::int64_t GetTimeStamp();
    /// Seconds since 1970 with their fraction; a local or unspecified value is taken as device-local time.
    static double DateTimeToUTC(DateTime dt);
    /// The moment `d` seconds after 1970 UTC, in device-local time.
    static DateTime UTCToDateTime(double d);
    /// The moment `timestamp` Unix seconds, in device-local time.
    static DateTime GetDateTiemFromTimestamp(std::int64_t timestamp);
};

/// MD5 digests of texts, as hexadecimal.
struct MD5Encrypt {
    /// 32 lowercase hexadecimal digits of the digest of the text's UTF-8 bytes.
    static std::string Encrypt(std::string_view content);
    static std::string Encrypt(std::span<const std::uint8_t> content);
    /// With `half`, the 16 digits from position 8.
    static std::string EncrypBit(std::string_view str, bool half);
    /// The text encoded in `charset` (GB2312 when that name is unknown), in 32 uppercase digits.
    static std::string Encrypt(std::string_view encypStr, const std::string& charset);
};

/// Small text helpers. Absent text is not empty text, so the null forms answer an empty optional.
struct StringExt {
    static std::optional<std::string> EmptyAsNull(const std::optional<std::string>& str);
    static std::optional<std::string> WhiteSpaceAsNull(const std::optional<std::string>& str);
    /// Turns the names the engine gives to copies back into the template's: drops "(Clone)" and "(N)", trims.
    static std::string TrimEngineObjName(std::string_view name);
};

/// Conversions between the integer vectors.
struct VectorIntExt {
    static constexpr glm::ivec2 ToVector2Int(glm::ivec3 v) { return {v.x, v.y}; }
    static constexpr glm::ivec3 ToVector3Int(glm::ivec2 v) { return {v.x, v.y, 0}; }
};

/// Grid points along a line.
struct Vector2IntUtil {
    /// Bresenham's line from `p0` towards `p1`, `p1` itself only when `includeP1`.
    static std::vector<glm::ivec2> GetPointsOnLine(glm::ivec2 p0, glm::ivec2 p1, bool includeP1);
};

}  // namespace Qv::RDCenter
