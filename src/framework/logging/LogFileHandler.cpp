/*
 * Passes log lines from any thread to one writer thread that owns the file output. A logging
 * thread takes an item from `_itemPool`, fills it, puts it in `_textQueue` and signals `_event`;
 * `WriterLoop` writes it and gives the item back to the pool. The handler, the writer and the
 * engine listener share `State` by shared pointer. Shutdown follows a fixed order: stop listening,
 * ask the writer to stop, wait for it, close the file.
 */
#include "framework/logging/LogFileHandler.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/AutoResetEvent.h"
#include "engine/core/Log.h"
#include "framework/concurrent/LockFreeQueue.h"
#include "framework/logging/LogStringItem.h"

namespace Qv::RDCenter {

/// What the logging threads and the writer share; it lives as long as any of them holds it.
struct LogFileHandler::State {
    // Items are raw pointers that belong to whichever queue holds them, and in between to the
    // thread that took them out.
    LockFreeQueue<LogStringItem*> _textQueue;
    LockFreeQueue<LogStringItem*> _itemPool;
    engine::AutoResetEvent _event;
    engine::AutoResetEvent writerEnded;
    std::ofstream _streamWriter;
    std::string _dateFormat;
    std::atomic<bool> _stopWhenFinish = false;
    std::atomic<bool> _started = false;
    std::atomic<bool> writerRunning = false;
    std::atomic<int> failedWrites = 0;
    std::atomic<int> stackTraceInFile = static_cast<int>(LogType::Error);
    std::atomic<int> filterInFile = static_cast<int>(LogType::Log);

    // A filter set to exception lets exceptions pass and nothing else. Before the start nothing
    // passes.
    bool TestFilterLogType(int filter, int logType) const {
        constexpr int kException = static_cast<int>(LogType::Exception);
        return _started && (logType == kException || (filter != kException && filter >= logType));
    }

    void HandleLog(std::string_view message, std::string_view stackTrace, int logType) {
        if (!_started) return;
        if (!TestFilterLogType(filterInFile, logType)) return;
        std::optional<std::string_view> trace;
        // The stack trace has a filter of its own, so a message can be written without its trace.
        if (TestFilterLogType(stackTraceInFile, logType) && !stackTrace.empty()) trace = stackTrace;
        HandleLogItem(message, trace, LogTypeTag(logType), true, true);
    }

    void HandleLogItem(std::string_view message, std::optional<std::string_view> stackTrace,
                       std::optional<std::string_view> tag, bool stamped, bool resume) {
        LogStringItem* item = nullptr;
        // A recycled item still carries its previous line, so the text and each optional field are
        // set or cleared below.
        if (!_itemPool.Dequeue(item)) item = new LogStringItem();
        item->logString.assign(message);
        item->stackTrace = stackTrace ? std::optional<std::string>(*stackTrace) : std::nullopt;
        item->logTypeTag = tag ? std::optional<std::string>(*tag) : std::nullopt;
        item->dateFormat = stamped ? std::optional<std::string>(_dateFormat) : std::nullopt;
        // The time is taken when the line is queued, not when it is written, and only if a format
        // is set.
        if (stamped && !_dateFormat.empty()) item->date = std::chrono::system_clock::now();
        // From here on the item belongs to the writer and must not be touched. The signal follows,
        // so that a woken writer finds the line.
        _textQueue.Enqueue(item);
        if (resume) _event.Set();
    }

    // Runs when the last holder lets go, so no other thread uses the queues any more.
    ~State() {
        for (LogStringItem* item = nullptr; _textQueue.Dequeue(item);) delete item;
        for (LogStringItem* item = nullptr; _itemPool.Dequeue(item);) delete item;
    }

    void WriterLoop() {
        while (_streamWriter.is_open()) {
            LogStringItem* item = nullptr;
            if (_textQueue.Dequeue(item)) {
                Write(*item);
                _itemPool.Enqueue(item);
                continue;
            }
            // Tested only when the queue came up empty, so that lines already waiting are written
            // before the writer ends.
            if (_stopWhenFinish) break;
            _event.Wait();
        }
        // The flag must fall before the signal. A waiter woken earlier would still see the writer
        // running and wait again, with no second signal to come.
        writerRunning = false;
        writerEnded.Set();
    }

    void Write(LogStringItem& item) {
        const std::string& text = item.ToString();
        _streamWriter.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing each line hands it to the system at once and lets the test below see a failed
        // write. The error state is then cleared, because a stream in that state refuses all later
        // writes.
        _streamWriter.flush();
        if (_streamWriter.good()) return;
        // Storage full or file gone: drop the line and go on. It is not logged, since that would feed this queue.
        _streamWriter.clear();
        ++failedWrites;
    }
};

// The two public filters are references into `State`, so `state_` has to be declared, and thus
// built, before them.
LogFileHandler::LogFileHandler(const std::filesystem::path& logFilePath, std::string dateFormat,
                               engine::ThreadPool& pool)
    : state_(std::make_shared<State>()),
      pool_(pool),
      stackTraceInFile(state_->stackTraceInFile),
      filterInFile(state_->filterInFile) {
    state_->_streamWriter.open(logFilePath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!state_->_streamWriter.is_open()) {
        throw std::runtime_error("cannot create the log file " + logFilePath.string());
    }
    state_->_dateFormat = std::move(dateFormat);
}

LogFileHandler::~LogFileHandler() {
    // The writer runs on another thread, so it must end before the file closes, disposed or not.
    Dispose();
}

void LogFileHandler::Start(bool listenToEngine) {
    if (state_->_started) return;
    std::shared_ptr<State> state = state_;
    // Set before posting, because the writer may run and clear it before `Post` returns.
    state->writerRunning = true;
    // The task holds `state` and not this handler. If the pool refuses it, the handler stays
    // unstarted and `Start` can be called again.
    if (!pool_.Post([state] { state->WriterLoop(); })) {
        state->writerRunning = false;
        return;
    }
    state->_started = true;
    if (!listenToEngine) return;
    Unsubscribe();
    listener_ = engine::AddLogListener([state](engine::LogLevel level, std::string_view text) {
        // Engine lines arrive without a stack trace, so an empty one is passed.
        state->HandleLog(text, {}, static_cast<int>(FromEngineLevel(level)));
    });
}

void LogFileHandler::Unsubscribe() {
    // Zero means that no listener is registered, which makes repeated calls harmless.
    if (listener_ == 0) return;
    engine::RemoveLogListener(listener_);
    listener_ = 0;
}

void LogFileHandler::StopWhenFinish(bool listenToEngine) {
    state_->_stopWhenFinish = true;
    if (listenToEngine) Unsubscribe();
    // Wakes a writer that waits on an empty queue; the flag is set first so that it sees it.
    state_->_event.Set();
}

void LogFileHandler::WaitForWriter() {
    if (!state_->_started) return;
    while (state_->writerRunning) state_->writerEnded.Wait();
}

bool LogFileHandler::Started() const {
    return state_->_started;
}
int LogFileHandler::FailedWrites() const {
    return state_->failedWrites;
}

bool LogFileHandler::TestFilterLogType(int filter, int logType) const {
    return state_->TestFilterLogType(filter, logType);
}

void LogFileHandler::HandleLog(std::string_view message, std::string_view stackTrace, int logType) {
    state_->HandleLog(message, stackTrace, logType);
}

void LogFileHandler::HandlePureLog(std::string_view message, bool resume) {
    state_->HandleLogItem(message, std::nullopt, std::nullopt, false, resume);
}

// The stream closes last, since the writer uses it until `WaitForWriter` returns.
void LogFileHandler::doDisposeManagedObjects() {
    Unsubscribe();
    StopWhenFinish(false);
    WaitForWriter();
    state_->_streamWriter.close();
}

}  // namespace Qv::RDCenter
