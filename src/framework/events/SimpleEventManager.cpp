/*
 * Keeps one handler list per message type and changes it by copying, editing the copy and putting
 * it in place, so handlers may subscribe or unsubscribe during a dispatch.
 */
#include "framework/events/SimpleEventManager.h"

#include <algorithm>

namespace Qv::RDCenter {

void SimpleEventManager::On(MessageType messageType, MessageCallback callback) {
    auto& entry = subscribers[messageType];
    auto changed = entry ? std::make_shared<Handlers>(*entry) : std::make_shared<Handlers>();
    changed->push_back(std::move(callback));
    entry = std::move(changed);
}

void SimpleEventManager::Off(MessageType messageType, const MessageCallback& callback) {
    const auto found = subscribers.find(messageType);
    if (found == subscribers.end() || !found->second) return;
    auto changed = std::make_shared<Handlers>(*found->second);
    const auto last = std::find(changed->rbegin(), changed->rend(), callback);
    if (last == changed->rend()) return;
    // A reverse iterator's `base()` lies one past its element, so it is advanced first: for the
    // last of three handlers this erases index 2.
    changed->erase(std::next(last).base());
    found->second = std::move(changed);
}

void SimpleEventManager::DispatchMsg(MessageType messageType, const std::any& parameter) {
    const auto found = subscribers.find(messageType);
    if (found == subscribers.end() || !found->second) return;
    // This own reference keeps the list alive if a handler calls `On`, `Off` or `Dispose`.
    const std::shared_ptr<const Handlers> handlers = found->second;
    for (const MessageCallback& handler : *handlers) handler(parameter);
}

void SimpleEventManager::Dispose() {
    subscribers.clear();
}

}  // namespace Qv::RDCenter
