#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace Qv::RDCenter {

/// The numbering of log messages on which the log file's filters compare.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// "[e]", "[a]", "[w]", "[i]", "[!]", or "[?]" for any other value.
std::string_view LogTypeTag(int logType);
LogType FromEngineLevel(engine::LogLevel level);

}  // namespace Qv::RDCenter
