/*
 * Maps engine log levels to the log file's own numbering, and that numbering to three-character
 * tags.
 */
#include "framework/logging/LogType.h"

namespace Qv::RDCenter {

std::string_view LogTypeTag(int logType) {
    // The enum has a fixed underlying type, so casting any int is well defined; 7, for example,
    // reaches the default and gives "[?]".
    switch (static_cast<LogType>(logType)) {
        case LogType::Error:
            return "[e]";
        case LogType::Assert:
            return "[a]";
        case LogType::Warning:
            return "[w]";
        case LogType::Log:
            return "[i]";
        case LogType::Exception:
            return "[!]";
        default:
            return "[?]";
    }
}

LogType FromEngineLevel(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Assert:
            return LogType::Assert;
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Info:
            return LogType::Log;
    }
    return LogType::Log;
}

}  // namespace Qv::RDCenter
