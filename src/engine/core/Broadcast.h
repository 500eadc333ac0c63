#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {

/// Named events with up to five arguments, for game code that tells the interface about changes. A listener and a
/// broadcast of one name must agree on the argument types; a mismatch is a fault and that listener is skipped.
class Broadcast {
public:
    static constexpr std::size_t kMaxArguments = 5;

    template <class... Args>
    static ListenerId Listen(std::string_view name, std::type_identity_t<std::function<void(Args...)>> listener) {
        static_assert(sizeof...(Args) <= kMaxArguments);
        return AddEntry(name, typeid(void(Args...)), std::move(listener), {}, false);
    }
    /// Bound to `owner`: dropped with it.
    template <class... Args>
    static ListenerId Listen(std::string_view name, const Object& owner,
                             std::type_identity_t<std::function<void(Args...)>> listener) {
        static_assert(sizeof...(Args) <= kMaxArguments);
        return AddEntry(name, typeid(void(Args...)), std::move(listener), Handle<Object>(&owner), true);
    }
    static void Remove(std::string_view name, ListenerId id);
    static void RemoveAll(std::string_view name);
    static void Clear();
    static std::size_t Count(std::string_view name);
    /// The live listeners of every name.
    static std::size_t ListenerCount();

    /// Calls the listeners of `name` over a copy of the list, in the order they were added.
    template <class... Args>
    static void Send(std::string_view name, Args... args) {
        static_assert(sizeof...(Args) <= kMaxArguments);
        for (const Entry& entry : Snapshot(name)) {
            // A listener removed by an earlier one in this round is not called.
            if (!StillListening(name, entry.id)) continue;
            if (entry.signature != typeid(void(Args...))) {
                ReportFault("broadcast " + std::string(name), "a listener takes other arguments than were sent");
                continue;
            }
            const auto& listener = std::any_cast<const std::function<void(Args...)>&>(entry.listener);
            Guarded("broadcast listener", [&] { listener(args...); });
        }
    }

private:
    friend struct BroadcastTable;
    struct Entry {
        ListenerId id;
        std::type_index signature;
        std::any listener;
        Handle<Object> owner;
        bool bound;
    };
    static ListenerId AddEntry(std::string_view name, std::type_index signature, std::any listener,
                               Handle<Object> owner, bool bound);
    /// The live listeners of a name; those whose owner has gone are dropped on the way.
    static std::vector<Entry> Snapshot(std::string_view name);
    static bool StillListening(std::string_view name, ListenerId id);
};

}  // namespace engine
