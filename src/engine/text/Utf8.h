#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Characters decoded from UTF-8, with the byte offset of each (and one past the end) so ranges map back.
struct DecodedText {
    std::u32string characters;
    std::vector<int> offsets;
    /// Whether some bytes were not UTF-8 and became U+FFFD.
    bool malformed = false;
};

/// Decodes UTF-8. Each malformed byte becomes U+FFFD, so bad input still shows where it is wrong.
DecodedText DecodeUtf8(std::string_view text);

}  // namespace engine
