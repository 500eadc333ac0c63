#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/logging/LogFileHandler.h"

namespace Qv::RDCenter {

/// Starts the log file of the run: one file per start under the data folder, keeping the newest few.
class LogUtil {
public:
    static constexpr const char* DateFormat = "yyyy-MM-dd HH:mm:ss.fff";
    static constexpr int kKeptLogFiles = 20;

    /// Prunes the log folder and starts the handler; once, before the first scene. A folder or file that cannot be
    /// made is reported in the engine's log, and the run goes on without a log file.
    static void runtimeInitBeforeFirstScene(const std::filesystem::path& persistentDataFolder);
    /// Drains the queued lines, stops the writer and closes the file; also run at process exit.
    static void Shutdown();

    /// Creates the folder, or deletes all but the `delete_threshold` greatest names matching "*" + extension.
    static void PrepareLogFolder(int delete_threshold, const std::string& folderName, const std::string& filePattern);
    static const std::filesystem::path& LogFileRoot();
    using EngineLogger = void (*)(engine::LogLevel level, std::string_view text);
    /// The engine's logger as it was at start-up; null before. Nothing calls it.
    static EngineLogger defaultEngineLogger();
    /// The handler of this run, or null when none could start.
    static LogFileHandler* Handler();

    template <class... Args>
    static void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
        engine::LogInfo(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogWarn(fmt::format_string<Args...> format, Args&&... args) {
        engine::LogWarning(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        engine::LogError(format, std::forward<Args>(args)...);
    }
};

}  // namespace Qv::RDCenter
