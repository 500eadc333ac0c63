#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/Object.h"

namespace engine {

/// Identifies a listener so that it can be removed.
using ListenerId = std::uint64_t;

namespace detail {
ListenerId NextListenerId();
}

/// A typed event. It is raised over a copy of its listeners, so a listener may add or remove listeners, itself
/// included. A listener bound to an object is dropped once the object is gone. A listener that throws is a fault;
/// the others still run.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) { return AddEntry({detail::NextListenerId(), {}, false, std::move(listener)}); }
    /// Bound to `owner`: dropped with it.
    ListenerId Add(const Object& owner, Listener listener) {
        return AddEntry({detail::NextListenerId(), Handle<Object>(&owner), true, std::move(listener)});
    }
    void Remove(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) {
        const std::vector<Entry> copy = entries_;
        bool pruned = false;
        for (const Entry& entry : copy) {
            if (entry.bound && !entry.owner) {
                pruned = true;
                continue;
            }
            // A listener removed by an earlier one in this round is not called.
            if (!Contains(entry.id)) continue;
            Guarded("listener", [&] { entry.listener(args...); });
        }
        if (pruned) std::erase_if(entries_, [](const Entry& entry) { return entry.bound && !entry.owner; });
    }

private:
    struct Entry {
        ListenerId id;
        Handle<Object> owner;
        bool bound;
        Listener listener;
    };

    ListenerId AddEntry(Entry entry) {
        entries_.push_back(std::move(entry));
        return entries_.back().id;
    }
    bool Contains(ListenerId id) const {
        for (const Entry& entry : entries_) {
            if (entry.id == id) return true;
        }
        return false;
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
