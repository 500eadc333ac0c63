/*
 * Decodes UTF-8 strictly in one pass: the lead byte gives a length, the sequence is checked and
 * decoded, and the walk moves on by that length, or by a single byte after a failure. Characters
 * and offsets grow in step, so an index into one serves the other.
 */
#include "engine/text/Utf8.h"

#include <optional>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLargest = 0x10FFFF;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// The length of the sequence that starts with `lead`, or 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so they are refused like a stray continuation
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

/// Decodes the sequence at `at`; nothing for an overlong, surrogate or cut sequence.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t at, int length) {
    // Both tables are indexed by sequence length.
    static constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t code = static_cast<unsigned char>(text[at]) & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        code = (code << 6) | (byte & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallest[length] || code > kLargest || surrogate) return std::nullopt;
    return code;
}

}  // namespace

DecodedText DecodeUtf8(std::string_view text) {
    DecodedText decoded;
    std::size_t at = 0;
    while (at < text.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(text[at]));
        const std::optional<char32_t> code = DecodeAt(text, at, length);
        decoded.characters.push_back(code.value_or(kReplacement));
        decoded.malformed = decoded.malformed || !code;
        decoded.offsets.push_back(int(at));
        // Moving one byte after a failure lets a valid character right behind a cut sequence still
        // be decoded.
        at += code ? length : 1;
    }
    decoded.offsets.push_back(int(text.size()));
    return decoded;
}

}  // namespace engine
