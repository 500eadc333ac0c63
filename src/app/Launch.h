#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace standin {
class StandInServer;
}

namespace app {

/// What both the game and the driver are started with.
struct LaunchOptions {
    std::filesystem::path data;
    std::filesystem::path content;
    std::string scene;
    std::string language;
    std::uint64_t seed = 1;
    bool developer = false;
    /// The server started inside this process, where the platform's payments are decided; null for a separate one.
    standin::StandInServer* server = nullptr;
    /// Platform SDK functions made to fail, such as "261:1028,267": request ids, each with an optional error number.
    std::string sdkFailures;
};

/// The folder of saved data by default: $XDG_DATA_HOME/tandu, else ~/.local/share/tandu.
std::filesystem::path DefaultDataFolder();
/// The baked content beside the program.
std::filesystem::path DefaultContentFolder(const char* argv0);
/// Checks the folders; throws std::runtime_error of one line when the content is missing or the data folder
/// cannot be written.
void CheckFolders(const LaunchOptions& options);
/// "720x1280" to a size; throws std::invalid_argument.
glm::ivec2 ParseSize(const std::string& text);

}  // namespace app
