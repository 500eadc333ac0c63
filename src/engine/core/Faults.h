#pragma once

#include <exception>
#include <string_view>

namespace engine {

/// A fault is a bug that the engine caught and survived: an exception at a hook, routine, timer, listener or promise
/// boundary, or a missing asset, string or glyph. It is logged as an error and counted.
void ReportFault(std::string_view where, std::string_view what);
/// Reports the exception that is being handled. Call it only inside a catch block.
void ReportCurrentException(std::string_view where);
int FaultCount();
void ResetFaults();

/// Runs `work`, reporting any exception as a fault at `where`. Answers whether it ran to the end.
template <class Work>
bool Guarded(std::string_view where, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        ReportCurrentException(where);
        return false;
    }
}

}  // namespace engine
