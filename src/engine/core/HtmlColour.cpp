/*
 * Reads a colour either by looking a name up in a fixed table or, after a leading #, from hex
 * digits. Length and digits are checked before any channel is filled, so the caller gets a
 * complete colour or nothing.
 */
#include "engine/core/HtmlColour.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr float kByte = 255.0f;
constexpr float kNibble = 15.0f;

// Gives 0 to 15 for a digit in either case and -1 for any other character, which the parser uses
// to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColour {
    std::string_view name;
    Colour colour;
};

constexpr std::array<NamedColour, 20> kNames{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / kByte, 1}},
    {"lightblue", {173 / kByte, 216 / kByte, 230 / kByte, 1}},
    {"purple", {128 / kByte, 0, 128 / kByte, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / kByte, 192 / kByte, 192 / kByte, 1}},
    {"grey", {128 / kByte, 128 / kByte, 128 / kByte, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / kByte, 0, 1}},
    {"brown", {165 / kByte, 42 / kByte, 42 / kByte, 1}},
    {"maroon", {128 / kByte, 0, 0, 1}},
    {"green", {0, 128 / kByte, 0, 1}},
    {"olive", {128 / kByte, 128 / kByte, 0, 1}},
    {"navy", {0, 0, 128 / kByte, 1}},
    {"teal", {0, 128 / kByte, 128 / kByte, 1}},
}};

}  // namespace

std::optional<Colour> ParseHtmlColour(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        // The comparison is exact, so "Red" or a name with a space around it is not found.
        for (const NamedColour& named : kNames)
            if (named.name == text) return named.colour;
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    const std::size_t count = digits.size();
    // The # is not counted, so "#" alone has length 0 and is refused here.
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    for (char c : digits)
        if (HexDigit(c) < 0) return std::nullopt;
    // Alpha starts at 1, so forms without alpha digits come out opaque.
    Colour colour{0, 0, 0, 1};
    const bool shortForm = count <= 4;
    const std::size_t channels = shortForm ? count : count / 2;
    for (std::size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 88 hex, 136/255.
            colour[static_cast<int>(i)] = static_cast<float>(HexDigit(digits[i])) / kNibble;
        } else {
            // For "#FF8000", channel 1 reads '8' and '0': 8 * 16 + 0 = 128, about 0.502.
            const int value = HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]);
            colour[static_cast<int>(i)] = static_cast<float>(value) / kByte;
        }
    }
    return colour;
}

}  // namespace engine
