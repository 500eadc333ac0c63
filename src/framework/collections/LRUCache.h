#pragma once

#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/collections/EventArgs.h"

namespace Qv::RDCenter {

/// An ordered set that remembers which item was added or refreshed least recently, and discards that one, with an
/// event, when a full cache takes a new item.
template <class T>
class LRUCache {
public:
    using Handler = std::function<void(const LRUCache& sender, const EventArgs_TObject<T>& args)>;
    static constexpr int DefaultCapacity = 1000;

    LRUCache() : LRUCache(DefaultCapacity) {}
    /// 0 means no limit; a negative capacity is refused.
    explicit LRUCache(int capacity) : Capacity(capacity) {
        if (capacity < 0) throw std::invalid_argument("LRUCache capacity must be positive.");
    }
    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    int capacity() const { return Capacity; }
    int Count() const { return static_cast<int>(List.size()); }
    bool IsReadOnly() const { return false; }
    /// The least recently added or refreshed item; the cache must not be empty.
    const T& Oldest() const {
        if (List.empty()) throw std::out_of_range("the cache is empty");
        return List.front();
    }

    /// Adds the item, or refreshes it when present. A full cache first discards its oldest item, then announces it
    /// once the new item is in.
    void Add(const T& item) {
        if (auto found = Index.find(item); found != Index.end()) {
            List.splice(List.end(), List, found->second);
            return;
        }
        bool discarded = false;
        if (Capacity != 0 && Count() >= Capacity) {
            _discardingOldestItemEventArgs.arg = List.front();
            Remove(List.front());
            discarded = true;
        }
        List.push_back(item);
        Index.emplace(item, std::prev(List.end()));
        if (discarded) {
            const std::vector<Handler> handlers = DiscardingOldestItem;
            for (const Handler& handler : handlers) handler(*this, _discardingOldestItemEventArgs);
        }
    }

    bool Contains(const T& item) const { return Index.contains(item); }
    bool Remove(const T& item) {
        const auto found = Index.find(item);
        if (found == Index.end()) return false;
        List.erase(found->second);
        Index.erase(found);
        return true;
    }
    void Clear() {
        List.clear();
        Index.clear();
    }
    void CopyTo(std::vector<T>& array, std::size_t start) const {
        if (array.size() < start + List.size()) throw std::out_of_range("the array is too small");
        std::copy(List.begin(), List.end(), array.begin() + static_cast<std::ptrdiff_t>(start));
    }
    /// Oldest first; walking does not refresh.
    auto begin() const { return List.cbegin(); }
    auto end() const { return List.cend(); }

    /// Subscribers of the discard event, called in order.
    std::vector<Handler> DiscardingOldestItem;

private:
    std::list<T> List;
    std::unordered_map<T, typename std::list<T>::iterator> Index;
    EventArgs_TObject<T> _discardingOldestItemEventArgs;
    int Capacity;
};

}  // namespace Qv::RDCenter
