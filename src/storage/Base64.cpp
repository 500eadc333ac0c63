/*
 * Turns bytes into Base64 text and back through OpenSSL's block functions, and does the checks and
 * length corrections that those leave to the caller.
 */
#include "storage/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace Kvt {
namespace {

constexpr std::size_t kQuantumChars = 4;
constexpr std::size_t kQuantumBytes = 3;
constexpr std::size_t kMaxFill = 2;

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    std::string text((bytes.size() + kQuantumBytes - 1) / kQuantumBytes * kQuantumChars, '\0');
    if (bytes.empty()) return text;
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(std::max(written, 0)));
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % kQuantumChars != 0) return std::nullopt;
    // For an empty text or one of nothing but "=", the search gives npos, and npos + 1 wraps to 0,
    // so the whole text counts as fill.
    const std::size_t fill = text.size() - std::min(text.size(), text.find_last_not_of('=') + 1);
    if (fill > kMaxFill) return std::nullopt;
    // The decoder of the library is lenient about stray characters, so the text is checked first.
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(fill), IsAlphabet)) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / kQuantumChars * kQuantumBytes);
    if (text.empty()) return bytes;
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) < fill) return std::nullopt;
    // The library decodes fill as zero bytes: "QQ==" gives 3 bytes, of which the last 2 are
    // dropped.
    bytes.resize(static_cast<std::size_t>(decoded) - fill);
    return bytes;
}

}  // namespace Kvt
