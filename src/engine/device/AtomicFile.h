#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `file` with `bytes` so that a reader sees the old content or the new, never a part: the bytes go to a
/// temporary file in the same folder, are flushed to the disk and then renamed over `file`. Creates the folder.
/// Answers an empty text on success, otherwise what went wrong; the old file is then untouched.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
