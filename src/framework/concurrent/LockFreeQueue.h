#pragma once

#include "framework/concurrent/LockFreeLinkPool.h"

namespace Qv::RDCenter {

/// A first-in-first-out queue that any number of threads may fill and empty at once without locks.
template <LockFreeValue T>
class LockFreeQueue {
public:
    using Node = SingleLinkNode<T>;

    LockFreeQueue() {
        Node* sentinel = trash.Take();
        head.store(TaggedLink::Make(sentinel->index, 0));
        tail.store(TaggedLink::Make(sentinel->index, 0));
    }

    void Enqueue(T item) {
        Node* node = trash.Take();
        node->Next.store(TaggedLink::Next(node->Next.load(), TaggedLink::kNone));
        node->Item.store(item);
        std::uint64_t oldTail = 0;
        for (;;) {
            oldTail = tail.load();
            Node* last = trash.At(TaggedLink::Index(oldTail));
            const std::uint64_t next = last->Next.load();
            if (tail.load() != oldTail) continue;
            if (TaggedLink::Index(next) != TaggedLink::kNone) {
                // Another enqueue has linked its node but not moved the tail yet: help it along.
                SyncMethods::CAS(tail, oldTail, TaggedLink::Next(oldTail, TaggedLink::Index(next)));
                continue;
            }
            if (SyncMethods::CAS(last->Next, next, TaggedLink::Next(next, node->index))) break;
        }
        // When this fails another thread has already moved the tail on.
        SyncMethods::CAS(tail, oldTail, TaggedLink::Next(oldTail, node->index));
    }

    /// Takes the oldest value; false with `item` at its default when the queue is empty.
    bool Dequeue(T& item) {
        item = T{};
        for (;;) {
            const std::uint64_t oldHead = head.load();
            const std::uint64_t oldTail = tail.load();
            Node* sentinel = trash.At(TaggedLink::Index(oldHead));
            const std::uint64_t first = sentinel->Next.load();
            if (head.load() != oldHead) continue;
            if (TaggedLink::Index(oldHead) == TaggedLink::Index(oldTail)) {
                if (TaggedLink::Index(first) == TaggedLink::kNone) return false;
                SyncMethods::CAS(tail, oldTail, TaggedLink::Next(oldTail, TaggedLink::Index(first)));
                continue;
            }
            // Read before the swap: once the head moves, the node may be recycled. A stale read loses the swap.
            const T value = trash.At(TaggedLink::Index(first))->Item.load();
            if (SyncMethods::CAS(head, oldHead, TaggedLink::Next(oldHead, TaggedLink::Index(first)))) {
                item = value;
                trash.Push(sentinel);
                return true;
            }
        }
    }

    T Dequeue() {
        T item{};
        Dequeue(item);
        return item;
    }

    /// Nodes made so far; in steady state the queue makes none.
    std::uint32_t NodesAllocated() const { return trash.Allocated(); }

private:
    std::atomic<std::uint64_t> head{0};
    std::atomic<std::uint64_t> tail{0};
    LockFreeLinkPool<T> trash;
};

}  // namespace Qv::RDCenter
