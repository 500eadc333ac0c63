#include "framework/debug/DebugToScreen.h"

#include <fmt/format.h>

namespace Qv::RDCenter {

namespace {

struct MessageList {
    std::mutex mutex;
    std::vector<std::string> messages;
    bool paused = false;
};

MessageList& TheList() {
    static MessageList list;
    return list;
}

}  // namespace

void DebugToScreen::PostException(std::string_view message) {
    MessageList& list = TheList();
    const std::lock_guard lock(list.mutex);
    if (list.paused) return;
    list.messages.push_back(fmt::format(" i = {} {}", list.messages.size(), message));
}

std::vector<std::string> DebugToScreen::Messages() {
    const std::lock_guard lock(TheList().mutex);
    return TheList().messages;
}

void DebugToScreen::Clear() {
    const std::lock_guard lock(TheList().mutex);
    TheList().messages.clear();
}

void DebugToScreen::TogglePause() {
    const std::lock_guard lock(TheList().mutex);
    TheList().paused = !TheList().paused;
}

bool DebugToScreen::IsPaused() {
    const std::lock_guard lock(TheList().mutex);
    return TheList().paused;
}

void DebugToScreen::OnDestroy() {
    const std::lock_guard lock(TheList().mutex);
    TheList().paused = true;
    TheList().messages.clear();
}

}  // namespace Qv::RDCenter
