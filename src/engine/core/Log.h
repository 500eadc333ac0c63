#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

/// How much a log line matters. The letters are the tags that log files carry.
enum class LogLevel { Info, Warning, Error, Assert };

/// The tag of a level in log files: "[i]", "[w]", "[e]" or "[a]".
std::string_view LogTag(LogLevel level);

using LogListener = std::function<void(LogLevel level, std::string_view text)>;

/// Raises the log event. Any thread may call it; listeners run on the calling thread, so they must be thread-safe.
/// Lines also go to standard error unless `SetLogEcho(false)`.
void Log(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Returns an id for RemoveLogListener.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);
void SetLogEcho(bool toStandardError);

}  // namespace engine
