#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {
class ThreadPool;
}

namespace Qv::RDCenter {

/// Appends lines to one log file a day, "log/log_yyyyMMdd.txt" under the data folder; every start on that day adds
/// to the same file. Writes run on a pool thread, one at a time.
class LogWriter {
public:
    static constexpr std::string_view logFileName = "log_{0}.txt";

    /// Opens today's file and writes the start line. Without a pool every write happens inside the call.
    LogWriter(const std::filesystem::path& persistentDataFolder, engine::ThreadPool* pool);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    /// Writes the message as one line; does nothing when the folder could not be made.
    void WriteLog(std::string msg);
    /// Closes the file; later writes do nothing.
    void Release();

    const std::filesystem::path& LogPath() const { return logPath; }
    const std::filesystem::path& LogFilePath() const { return logFilePath; }

private:
    /// The open file; shared with the writes still queued, so that a write after the writer has gone finds it closed.
    struct Stream {
        std::filesystem::path path;
        std::unique_ptr<std::ofstream> streamWriter;
    };
    static void Write(Stream& stream, const std::string& msg);

    /// One lock for every writer, since two writers of one day share a file.
    static std::mutex& Locker();

    std::filesystem::path logPath;
    std::filesystem::path logFilePath;
    std::function<void(const std::string&)> logWriter;
    std::shared_ptr<Stream> stream_;
    engine::ThreadPool* pool_ = nullptr;
};

}  // namespace Qv::RDCenter
