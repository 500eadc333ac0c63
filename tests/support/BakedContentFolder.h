#pragma once

#include <filesystem>

namespace engine::testing {

/// The content the build bakes next to the test program.
inline std::filesystem::path BakedContentFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
}

}  // namespace engine::testing
