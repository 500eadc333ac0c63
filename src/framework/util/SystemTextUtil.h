#pragma once

#include <string_view>

namespace Qv::RDCenter {

/// A text encoding as files are written in: its name and the byte-order mark written first, if any.
struct TextEncoding {
    std::string_view name;
    std::string_view preamble;
};

/// The encodings of the framework's text files.
struct SystemTextUtil {
    /// UTF-8 without a byte-order mark, so that files begin with their first character.
    static constexpr TextEncoding No_Bom_UTF8Encoding{"UTF-8", ""};
};

}  // namespace Qv::RDCenter
