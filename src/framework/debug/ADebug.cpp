/*
 * Routes developer reports to three places: LogE to the engine's log through one shared
 * DebugHelper, LogOnScreen to the message window, and exception reports to the log file.
 * ProcessExceptionReport joins message and trace, then leaves the time stamp and type to
 * WriteToFile, which does nothing while logWriter is null.
 */
#include "framework/debug/ADebug.h"

#include <chrono>

#include "framework/debug/DebugToScreen.h"
#include "framework/logging/LogWriter.h"
#include "framework/util/DateFormat.h"

namespace Qv::RDCenter {
namespace {

std::string_view NameOf(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

}  // namespace

// Built on first use and shared by all callers, so a tag set by one LogE call stays for later
// calls that pass none.
DebugHelper& ADebug::_aDebugHelper() {
    static DebugHelper helper;
    return helper;
}

void ADebug::LogE(const std::optional<std::string>& tag, std::string_view message,
                  const std::vector<std::string>& args) {
    _aDebugHelper().Tag(tag).LogE(message, args);
}

void ADebug::LogOnScreen(std::string_view message) {
    if (!message.empty()) DebugToScreen::PostException(message);
}

void ADebug::ProcessExceptionReport(std::string_view message, std::string_view stackTrace, LogType type) {
    // The language keeps no stack trace of its own, so a report without one says so.
    const std::string_view trace = stackTrace.empty() ? std::string_view("(no stack trace)") : stackTrace;
    WriteToFile(fmt::format("{}:'\n'{}", message, trace), type);
}

void ADebug::WriteToFile(std::string_view message, LogType type) {
    if (!logWriter) return;
    const std::string now = FormatLocalTime("yyyy-MM-dd HH:mm:ss,fff", std::chrono::system_clock::now());
    // For an exception report the message is already in two quoted parts, so the entry runs over
    // three lines: time and type, message, trace.
    logWriter->WriteLog(fmt::format("[{}] {}:'\n'{}", now, NameOf(type), message));
}

}  // namespace Qv::RDCenter
