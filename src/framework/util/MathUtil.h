#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Qv::RDCenter {

/// Float comparison, byte sizes, rounding half to even and Unix time of the framework.
struct MathUtil {
    static constexpr float ApproximatelyEpsilon = 1.17549435e-38f;
    static inline const std::vector<std::string> defaultBKMGT{"B", "KB", "MB", "GB", "TB"};

    static bool Approximately(float a, float b);
    /// The format gets {0}, the value in the largest unit under 1024, and {1}, the unit's name.
    static std::string FormatBytes(std::int64_t bytes, std::string_view format,
                                   const std::vector<std::string>* BKMGT = nullptr);
    /// Half to even, in steps of `step` (0: whole numbers), in single precision.
    static float RoundToNearest(float value, float step);
    /// The same in double precision, as an integer times `step`.
    static std::int64_t RoundToNearestInt(float value, int step);
    /// Whole seconds since 1970, truncated.
    static std::int64_t GetNowUnixTimeStamp();
};

/// Time stamps of the server clients.
struct TimeHelper {
    /// Seconds since 1970, rounded half to even.
    static std::int64_t GetTimeStamp();
};

/// MD5 digests of texts, as hexadecimal.
struct MD5Encrypt {
    /// 32 lowercase hexadecimal digits of the bytes' digest.
    static std::string Encrypt(std::string_view content);
    /// With `half`, the 16 digits from position 8.
    static std::string EncrypBit(std::string_view str, bool half);
    /// The text encoded in `charset` (GB2312 when that name is unknown), in 32 uppercase digits.
    static std::string Encrypt(std::string_view encypStr, const std::string& charset);
};

/// Small text helpers.
struct StringExt {
    /// Turns the names the engine gives to copies back into the template's: drops "(Clone)" and "(N)", trims.
    static std::string TrimEngineObjName(std::string_view name);
};

/// Grid points along a line.
struct Vector2IntUtil {
    /// Bresenham's line from `p0` towards `p1`, `p1` itself only when `includeP1`.
    static std::vector<glm::ivec2> GetPointsOnLine(glm::ivec2 p0, glm::ivec2 p1, bool includeP1);
};

}  // namespace Qv::RDCenter
