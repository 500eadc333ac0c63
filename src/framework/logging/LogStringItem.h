#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Qv::RDCenter {

/// One log line waiting for the log file writer; items are recycled, and so is their text buffer.
class LogStringItem {
public:
    static constexpr const char* kStackTraceHeader = "Stack trace:";

    std::optional<std::string> dateFormat;
    std::chrono::system_clock::time_point date;
    std::string logString;
    std::optional<std::string> stackTrace;
    std::optional<std::string> logTypeTag;

    /// The entry as it goes into the file: stamp, tag, message and line end, then any stack trace.
    const std::string& ToString();

private:
    std::string _sb;
};

}  // namespace Qv::RDCenter
