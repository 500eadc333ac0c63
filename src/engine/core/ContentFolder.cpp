/*
 * Keeps one process-wide path, "content" until replaced; ContentPath joins onto its current value,
 * though an absolute argument would replace the folder.
 */
#include "engine/core/ContentFolder.h"

namespace engine {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = "content";
    return folder;
}

}  // namespace

void SetContentFolder(const std::filesystem::path& folder) {
    Folder() = folder;
}

const std::filesystem::path& ContentFolder() {
    return Folder();
}

std::filesystem::path ContentPath(std::string_view relative) {
    return Folder() / relative;
}

}  // namespace engine
