#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ThreadPool.h"
#include "framework/logging/DisposeBase.h"
#include "framework/logging/LogType.h"

namespace Qv::RDCenter {

/// Writes every line of the engine's log to one file, from a background thread fed by lock-free queues, so that
/// a logging thread never blocks or touches the file.
class LogFileHandler : public DisposeBase {
public:
    /// Creates or empties the file; throws std::runtime_error when it cannot be opened.
    LogFileHandler(const std::filesystem::path& logFilePath, std::string dateFormat, engine::ThreadPool& pool);
    /// Drains the queue, stops the writer and closes the file.
    ~LogFileHandler() override;

    /// Starts the writer once; with `listenToEngine`, listens to the engine's log once.
    void Start(bool listenToEngine);
    /// Lets the writer end once the queue is drained.
    void StopWhenFinish(bool listenToEngine);
    /// Blocks until a started writer has ended.
    void WaitForWriter();

    /// The engine log's handler: filters, tags and queues the line. Any thread may call it.
    void HandleLog(std::string_view message, std::string_view stackTrace, int logType);
    /// Queues the bare message, without stamp, tag or stack trace, even before `Start`.
    void HandlePureLog(std::string_view message, bool resume);
    /// True when started and the type is an exception, or the filter is no exception and at least the type.
    bool TestFilterLogType(int filter, int logType) const;

    bool Started() const;
    /// Lines that could not be written; the game goes on without them.
    int FailedWrites() const;

protected:
    void doDisposeManagedObjects() override;

private:
    struct State;
    void Unsubscribe();

    // Shared with the writer and with the engine's log listener, which may still be running on another thread
    // after it was removed.
    std::shared_ptr<State> state_;
    engine::ThreadPool& pool_;
    int listener_ = 0;

public:
    /// The filter for writing stack traces; error by default.
    std::atomic<int>& stackTraceInFile;
    /// The filter for writing messages at all; log by default.
    std::atomic<int>& filterInFile;
};

}  // namespace Qv::RDCenter
