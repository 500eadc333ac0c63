/*
 * Sets up the log file of a run: prunes old files, starts a handler on a one-thread pool, and
 * takes both down again. All state sits in one function-local static, so it exists from first use
 * on, and the accessors just read it. Handler() gives null until start-up has run, and null again
 * after a shutdown.
 */
#include "framework/logging/LogUtil.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "framework/util/DateFormat.h"
#include "framework/util/StringUtil.h"

namespace Qv::RDCenter {

namespace {

constexpr const char* kFolderName = "gamelogs";
constexpr const char* kFilePattern = "*.log";
// Fixed-width fields from year down to second make the order of names the order of time, which the
// pruning relies on.
constexpr const char* kFileNameStamp = "yyyy_MM_dd_HH_mm_ss";

struct Logging {
    std::filesystem::path root;
    // Declared before the handler, which is given a reference to it, so that the handler is
    // destroyed first.
    std::unique_ptr<engine::ThreadPool> pool;
    std::unique_ptr<LogFileHandler> handler;
    LogUtil::EngineLogger defaultEngineLogger = nullptr;
    bool exitHookSet = false;
};

Logging& TheLogging() {
    static Logging logging;
    return logging;
}

/// Only patterns of the form "*.ext" or "*" are used.
bool MatchesPattern(const std::filesystem::path& file, const std::string& pattern) {
    if (pattern == "*") return true;
    // "*.log" leaves the suffix ".log", which "game_x.log" ends with.
    if (pattern.starts_with("*")) return file.filename().string().ends_with(pattern.substr(1));
    return file.filename().string() == pattern;
}

}  // namespace

const std::filesystem::path& LogUtil::LogFileRoot() {
    return TheLogging().root;
}

LogUtil::EngineLogger LogUtil::defaultEngineLogger() {
    return TheLogging().defaultEngineLogger;
}

LogFileHandler* LogUtil::Handler() {
    return TheLogging().handler.get();
}

void LogUtil::PrepareLogFolder(int delete_threshold, const std::string& folderName, const std::string& filePattern) {
    const std::filesystem::path folder = LogFileRoot() / folderName;
    if (!std::filesystem::exists(folder)) {
        std::filesystem::create_directories(folder);
        return;
    }
    // Zero or less turns pruning off; it does not mean delete everything.
    if (delete_threshold <= 0) return;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && MatchesPattern(entry.path(), filePattern)) paths.push_back(entry.path());
    }
    if (static_cast<int>(paths.size()) <= delete_threshold) return;
    std::sort(paths.begin(), paths.end(), StringUtil::CompareOrdinalReverse);
    // With 23 matches and a threshold of 20, the indexes 20 to 22, the smallest names, go.
    for (std::size_t i = static_cast<std::size_t>(delete_threshold); i < paths.size(); ++i) {
        engine::LogInfo("Delete Old LogFile:{}", paths[i]);
        // With an error code remove() does not throw, so one stuck file ends neither the loop nor
        // the start-up.
        std::error_code error;
        // A file that cannot be deleted is left for a later start.
        if (!std::filesystem::remove(paths[i], error) && error) {
            engine::LogWarning("cannot delete old log file {}: {}", paths[i], error.message());
        }
    }
}

void LogUtil::runtimeInitBeforeFirstScene(const std::filesystem::path& persistentDataFolder) {
    Logging& logging = TheLogging();
    if (logging.handler) return;
    logging.defaultEngineLogger = &engine::Log;
    logging.root = persistentDataFolder;
    try {
        PrepareLogFolder(kKeptLogFiles, kFolderName, kFilePattern);
        const std::string stamp = FormatLocalTime(kFileNameStamp, std::chrono::system_clock::now());
        const std::filesystem::path file = logging.root / kFolderName / ("game_" + stamp + ".log");
        if (!logging.pool) logging.pool = std::make_unique<engine::ThreadPool>(1);
        logging.handler = std::make_unique<LogFileHandler>(file, DateFormat, *logging.pool);
        logging.handler->Start(true);
    } catch (const std::exception& error) {
        engine::LogError("no log file this run: {}", error.what());
        return;
    }
    if (!logging.exitHookSet) {
        logging.exitHookSet = true;
        // Registered after the static was built, so at exit Shutdown() runs before that static is
        // destroyed.
        std::atexit(Shutdown);
    }
}

void LogUtil::Shutdown() {
    Logging& logging = TheLogging();
    // Destroying the handler drains the queue and ends the writer before the file closes.
    logging.handler.reset();
    logging.pool.reset();
}

}  // namespace Qv::RDCenter
