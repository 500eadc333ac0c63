#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// The folder of baked content that the game reads everything from.
void SetContentFolder(const std::filesystem::path& folder);
const std::filesystem::path& ContentFolder();
/// A path below the content folder, such as "templates/kit/button.json".
std::filesystem::path ContentPath(std::string_view relative);

}  // namespace engine
