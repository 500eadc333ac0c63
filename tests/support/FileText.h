#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::testing {

/// The whole content of a file, byte for byte; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::testing
