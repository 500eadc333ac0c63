/*
 * Logs each fault and counts it in an atomic, so that threads can report at once.
 */
#include "engine/core/Faults.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<int> faults = 0;

}  // namespace

void ReportFault(std::string_view where, std::string_view what) {
    ++faults;
    LogError("fault at {}: {}", where, what);
}

void ReportCurrentException(std::string_view where) {
    try {
        // Rethrowing recovers the exception's type; with none being handled, this would end the
        // program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        ReportFault(where, error.what());
    } catch (...) {
        ReportFault(where, "an exception that is no std::exception");
    }
}

int FaultCount() {
    return faults;
}

void ResetFaults() {
    faults = 0;
}

}  // namespace engine
