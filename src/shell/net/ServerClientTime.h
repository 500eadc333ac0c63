#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A server's clock at a moment and the local UTC clock at that moment, both unix seconds.
struct ServerClientTime {
    std::int64_t ServerTime = 0;
    std::int64_t ClientTime = 0;

    /// A pair taken now from a server time.
    static ServerClientTime Now(std::int64_t serverTime);
    /// The server's clock now, as the pair estimates it: local now + server − client.
    std::int64_t Estimate() const;
};

/// A decimal 64-bit integer and nothing else, or nothing.
std::optional<std::int64_t> ParseDecimal64(std::string_view text);

/// Unix seconds of an ISO 8601 date-time ("2024-05-01T12:00:00Z", with optional fraction and offset); a time
/// without an offset is taken as UTC. Nothing when the text is no such date-time.
std::optional<std::int64_t> ParseIsoUtc(std::string_view text);
/// The ISO 8601 text of unix seconds in UTC, as "2024-05-01T12:00:00Z".
std::string FormatIsoUtc(std::int64_t unixSeconds);
