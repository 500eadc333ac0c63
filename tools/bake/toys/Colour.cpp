/*
 * Turns "#rrggbb" text into three bytes, or nothing when malformed.
 */
#include "bake/toys/Colour.h"

#include <charconv>

namespace bake {

std::optional<Colour> ParseColour(std::string_view text) {
    constexpr std::size_t kLength = 7;
    constexpr int kHex = 16;
    if (text.size() != kLength || text[0] != '#') return std::nullopt;
    Colour colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const char* first = text.data() + 1 + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, colour[i], kHex);
        // A pair like "1g" parses without an error but stops after one digit, so the end is
        // checked too.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return colour;
}

}  // namespace bake
