/*
 * Opens the day's file in append mode and writes messages to it line by line, on a pool when there
 * is one. Each queued write holds a share of the stream object, and putting the open stream in
 * place, writing and closing all happen under one process-wide lock. The stream pointer tells
 * whether the file is open: it is null before opening, after a failed open and after Release().
 */
#include "framework/logging/LogWriter.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "framework/util/DateFormat.h"

namespace Qv::RDCenter {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::mutex& LogWriter::Locker() {
    static std::mutex locker;
    return locker;
}

LogWriter::LogWriter(const std::filesystem::path& persistentDataFolder, engine::ThreadPool* pool) : pool_(pool) {
    logPath = persistentDataFolder / "log";
    const std::string today = FormatLocalTime("yyyyMMdd", std::chrono::system_clock::now());
    std::string fileName(logFileName);
    fileName.replace(fileName.find("{0}"), 3, today);
    logFilePath = logPath / fileName;
    std::string outcome = "success";
    try {
        std::filesystem::create_directories(logPath);
        stream_ = std::make_shared<Stream>(Stream{logFilePath, nullptr});
        // Set once the folder exists but before the file opens: without a folder WriteLog() stops
        // at the empty function, without an open file Write() stops at the null stream.
        logWriter = [stream = stream_](const std::string& msg) { Write(*stream, msg); };
        // Checked before opening, since append mode creates a missing file; an existing empty file
        // counts as fresh too, and a file with content gets no second mark.
        const bool fresh = !std::filesystem::exists(logFilePath) || std::filesystem::file_size(logFilePath) == 0;
        auto stream = std::make_unique<std::ofstream>(logFilePath, std::ios::binary | std::ios::app);
        if (!*stream) throw std::runtime_error("cannot open " + logFilePath.string());
        if (fresh) *stream << kUtf8ByteOrderMark;
        const std::lock_guard lock(Locker());
        stream_->streamWriter = std::move(stream);
    } catch (const std::exception& error) {
        engine::LogError("{}, data dir:{}, log path:{}", error.what(), persistentDataFolder.string(), logPath.string());
        outcome = error.what();
    }
    WriteLog(
        fmt::format("--------------------------------- start game : {} ---------------------------------", outcome));
}

LogWriter::~LogWriter() {
    Release();
}

void LogWriter::WriteLog(std::string msg) {
    if (!logWriter) return;
    if (pool_ && pool_->Post([write = logWriter, msg = std::move(msg)] { write(msg); })) return;
    logWriter(msg);
}

void LogWriter::Write(Stream& stream, const std::string& msg) {
    const std::lock_guard lock(Locker());
    if (!stream.streamWriter) return;
    try {
        *stream.streamWriter << msg << '\n';
        stream.streamWriter->flush();
        // Stream failures set flags rather than throw by default, so the state is looked at after
        // the flush.
        if (!*stream.streamWriter) throw std::runtime_error("cannot write " + stream.path.string());
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
    }
}

void LogWriter::Release() {
    if (!stream_) return;
    const std::lock_guard lock(Locker());
    if (stream_->streamWriter) stream_->streamWriter->close();
    stream_->streamWriter.reset();
}

}  // namespace Qv::RDCenter
