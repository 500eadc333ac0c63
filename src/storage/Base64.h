#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kvt {

/// Base64 in the standard alphabet with "=" fill and no line breaks, the form every stored payload takes.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// The bytes of a Base64 text, or none when the text is not strict Base64 (wrong length, stray characters, fill
/// anywhere but at the end).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Kvt
