#pragma once

#include <filesystem>

#include "engine/core/ContentFolder.h"

namespace engine::testing {

/// The content the build bakes next to the test program.
inline std::filesystem::path BakedContentFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
}

/// Reads the baked content for as long as it lives, then gives back the folder that was read before.
class UseBakedContent {
public:
    UseBakedContent() : previous_(ContentFolder()) { SetContentFolder(BakedContentFolder()); }
    ~UseBakedContent() { SetContentFolder(previous_); }
    UseBakedContent(const UseBakedContent&) = delete;
    UseBakedContent& operator=(const UseBakedContent&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace engine::testing
