#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/debug/DebugHelper.h"
#include "framework/logging/LogType.h"

namespace Qv::RDCenter {

class LogWriter;

/// The game's developer log: silent in the builds that ship.
struct CustDebug {
    template <class... Any>
    static void Log(const Any&...) {}
    template <class... Any>
    static void LogError(const Any&...) {}
};

/// The tagged developer log: errors go to the engine's log with the seconds since start; the rest is silent.
struct ADebug {
    static void LogE(const std::optional<std::string>& tag, std::string_view message,
                     const std::vector<std::string>& args = {});
    static void Log(const std::optional<std::string>&, std::string_view, const std::vector<std::string>& = {}) {}
    static void LogW(const std::optional<std::string>&, std::string_view, const std::vector<std::string>& = {}) {}
    static void Assert(bool, std::string_view) {}
    static void Init() {}
    static void Release() {}
    static DebugHelper DebugCreater(std::string tag) { return DebugHelper(std::move(tag)); }
    static DebugHelper& _aDebugHelper();

    /// The daily log file that developer reports go to; none in the builds that ship, where they go nowhere.
    static inline LogWriter* logWriter = nullptr;
    /// Posts a message that is not empty to the on-screen message window.
    static void LogOnScreen(std::string_view message);
    /// Writes "message:'" line feed "'stackTrace" to the daily log file.
    static void ProcessExceptionReport(std::string_view message, std::string_view stackTrace, LogType type);
    /// Writes "[local time] type:'" line feed "'message" to the daily log file, when there is one.
    static void WriteToFile(std::string_view message, LogType type);
};

}  // namespace Qv::RDCenter
