/*
 * Formats amounts, reads colours and makes ids. The id makers all start from the same random GUID,
 * which takes two 64-bit draws from the current world's random source, so making an id also moves
 * that source on.
 */
#include "ui/widgets/TextFormats.h"

#include <array>
#include <chrono>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/HtmlColour.h"
#include "engine/scene/World.h"

namespace {

using Guid = std::array<std::uint8_t, 16>;

/// A version 4 GUID from the world's random source, so that seeded runs repeat.
Guid NewGuid() {
    Guid bytes{};
    engine::Random& random = engine::World::Current().GetRandom();
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t bits = random.NextBits();
        std::memcpy(bytes.data() + i, &bits, 8);
    }
    // Sets the version in the high four bits and keeps the low four: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to binary 10, the standard variant: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

/// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochTicks = 621355968000000000;

std::int64_t LocalTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    constexpr std::int64_t kTicksPerSecond = 10000000;
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    // The offset is in seconds east of UTC, so one hour ahead adds 36000000000 ticks.
    return kEpochTicks + ticks + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace

std::string BalanceUtil::GetFinishBalance(std::int64_t value) {
    return std::to_string(value);
}

engine::Colour ColorUtnite::GetColorFromHexadecimal(const std::string& h) {
    return engine::ParseHtmlColour(h).value_or(engine::kClear);
}

std::string GuidTools::GetGuid() {
    const Guid b = NewGuid();
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", b[0],
        b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

std::string GuidTools::GuidTo16String() {
    std::uint64_t p = 1;
    // Adding 1 keeps a zero byte from wiping out the product. The product can pass 64 bits, and
    // both it and the subtraction below wrap as unsigned arithmetic does.
    for (std::uint8_t byte : NewGuid()) p *= 1u + byte;
    return fmt::format("{:x}", p - static_cast<std::uint64_t>(LocalTicks()));
}

std::int64_t GuidTools::GuidToLongID() {
    const Guid bytes = NewGuid();
    std::uint64_t value = 0;
    // Goes from byte 7 down so that byte 0 ends up lowest. Byte 6 carries the version, so bits 52
    // to 55 are always 4; the result can be negative.
    for (int i = 7; i >= 0; --i) value = value << 8 | bytes[static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(value);
}
