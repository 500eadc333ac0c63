/*
 * Writes a line to standard error while echo is on, then hands it to each registered listener. The
 * listener list is shared behind a mutex; the echo switch is an atomic, read without it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> list;
    int nextId = 1;
};

Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

std::atomic<bool> echo = true;

}  // namespace

std::string_view LogTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[i]";
        case LogLevel::Warning:
            return "[w]";
        case LogLevel::Error:
            return "[e]";
        case LogLevel::Assert:
            return "[a]";
    }
    // Reached only by a value outside the enumeration.
    return "[?]";
}

void Log(LogLevel level, std::string_view text) {
    if (echo) {
        // Built whole and written in one call, so that lines from several threads do not mix.
        const std::string line = fmt::format("{} {}\n", LogTag(level), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    std::vector<std::pair<int, LogListener>> copy;
    {
        const std::lock_guard lock(TheListeners().mutex);
        // Listeners run from a copy after the lock is released, so they may log or add and remove
        // listeners without deadlock. One removed meanwhile by another thread can still get this
        // line.
        copy = TheListeners().list;
    }
    for (const auto& [id, listener] : copy) listener(level, text);
}

int AddLogListener(LogListener listener) {
    const std::lock_guard lock(TheListeners().mutex);
    const int id = TheListeners().nextId++;
    TheListeners().list.emplace_back(id, std::move(listener));
    return id;
}

void RemoveLogListener(int id) {
    const std::lock_guard lock(TheListeners().mutex);
    std::erase_if(TheListeners().list, [id](const auto& entry) { return entry.first == id; });
}

void SetLogEcho(bool toStandardError) {
    echo = toStandardError;
}

}  // namespace engine
