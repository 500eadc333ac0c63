/*
 * Works out where saved data and baked content lie, checks both folders before the game uses them,
 * and parses a window size. Problems a user can mend are thrown as exceptions whose message fits
 * on one line.
 */
#include "app/Launch.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
    // A variable set to an empty string counts as unset, so the search goes on to HOME and then to
    // the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tandu";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tandu";
    return fs::current_path() / "tandu-data";
}

fs::path DefaultContentFolder(const char* argv0) {
    std::error_code error;
    // With the error code passed in, a system without this link does not throw, and the path the
    // program was called by serves instead.
    const fs::path self = fs::canonical("/proc/self/exe", error);
    return (error ? fs::absolute(argv0).parent_path() : self.parent_path()) / "content";
}

void CheckFolders(const LaunchOptions& options) {
    if (!fs::is_directory(options.content / "models")) {
        throw std::runtime_error("no baked content in " + options.content.string() + " (build the project first)");
    }
    std::error_code error;
    fs::create_directories(options.data, error);
    const fs::path probe = options.data / ".write-test";
    std::ofstream file(probe);
    // The flush pushes the bytes out of the stream's buffer, so a failing write shows here and not
    // at the first save.
    if (error || !file || !(file << "ok") || !file.flush()) {
        throw std::runtime_error("the data folder " + options.data.string() + " cannot be written");
    }
    file.close();
    fs::remove(probe, error);
}

// "720x1280" is cut at index 3 into 720 and 1280. A missing x, a part without a number, a number
// too large for int, zero, a negative side or one above 8192 all end in the same message.
glm::ivec2 ParseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    try {
        if (x == std::string::npos) throw std::invalid_argument(text);
        const int width = std::stoi(text.substr(0, x));
        const int height = std::stoi(text.substr(x + 1));
        constexpr int kLargest = 8192;
        if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) throw std::invalid_argument(text);
        return {width, height};
    } catch (const std::exception&) {
        throw std::invalid_argument("a size is written WIDTHxHEIGHT, such as 720x1280, not '" + text + "'");
    }
}

}  // namespace app
