#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/concurrent/LockFreeQueue.h"

namespace Qv::RDCenter {

/// The framework's three priorities, served in this order.
enum class EnumPriority : int { high = 0, medium = 1, low = 2, count = 3 };

/// Maps a priority onto a level of a `LimitedPriorityQueue`; level 0 is served first.
template <class P>
class IPriorityConverter {
public:
    virtual ~IPriorityConverter() = default;
    virtual int Convert(P priority) const = 0;
    virtual int PriorityCount() const = 0;
};

class EnumPriorityConverter : public IPriorityConverter<EnumPriority> {
public:
    int Convert(EnumPriority priority) const override { return static_cast<int>(priority); }
    int PriorityCount() const override { return static_cast<int>(EnumPriority::count); }
};

/// A fixed number of first-in-first-out levels, served from the highest priority down; any thread may use it.
template <LockFreeValue T, class P>
class LimitedPriorityQueue {
public:
    explicit LimitedPriorityQueue(std::shared_ptr<const IPriorityConverter<P>> converter)
        : converter(std::move(converter)), queueList(static_cast<std::size_t>(this->converter->PriorityCount())) {}

    void Enqueue(T item, P priority) { queueList.at(Level(priority)).Enqueue(item); }

    bool Dequeue(T& item) {
        for (auto& queue : queueList)
            if (queue.Dequeue(item)) return true;
        item = T{};
        return false;
    }

    T Dequeue() {
        T item{};
        Dequeue(item);
        return item;
    }

private:
    std::size_t Level(P priority) const {
        const int level = converter->Convert(priority);
        if (level < 0 || level >= static_cast<int>(queueList.size()))
            throw std::out_of_range("priority outside the queue's levels");
        return static_cast<std::size_t>(level);
    }

    std::shared_ptr<const IPriorityConverter<P>> converter;
    std::vector<LockFreeQueue<T>> queueList;
};

}  // namespace Qv::RDCenter
