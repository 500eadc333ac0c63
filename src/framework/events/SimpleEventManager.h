#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "framework/base/Singleton.h"
#include "framework/events/MessageCallback.h"
#include "framework/events/MessageType.h"

namespace Qv::RDCenter {

/// A synchronous message bus keyed by `MessageType`: a message reaches every subscriber at once, in order.
class SimpleEventManager : public Singleton<SimpleEventManager> {
public:
    /// Appends the handler; a handler subscribed twice is called twice.
    void On(MessageType messageType, MessageCallback callback);
    /// Removes the last subscription of the handler, if any.
    void Off(MessageType messageType, const MessageCallback& callback);
    /// Calls the kind's handlers as they stood when the dispatch began. A handler's exception reaches the sender.
    void DispatchMsg(MessageType messageType, const std::any& parameter = {});
    /// Forgets every subscriber; the bus then starts afresh.
    void Dispose() override;
    /// The subscriptions of every kind.
    std::size_t HandlerCount() const {
        std::size_t count = 0;
        for (const auto& [type, handlers] : subscribers) count += handlers ? handlers->size() : 0;
        return count;
    }

private:
    using Handlers = std::vector<MessageCallback>;
    // Each change replaces the list, so that a dispatch under way keeps walking the list it took.
    std::map<MessageType, std::shared_ptr<const Handlers>> subscribers;
};

}  // namespace Qv::RDCenter
