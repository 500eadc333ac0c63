#pragma once

#include "framework/concurrent/LockFreeLinkPool.h"

namespace Qv::RDCenter {

/// A last-in-first-out stack that any number of threads may use at once without locks.
template <LockFreeValue T>
class LockFreeStack {
public:
    using Node = SingleLinkNode<T>;

    void Push(T item) {
        Node* node = trash.Take();
        node->Item.store(item);
        for (;;) {
            const std::uint64_t top = head.load();
            node->Next.store(TaggedLink::Next(node->Next.load(), TaggedLink::Index(top)));
            if (SyncMethods::CAS(head, top, TaggedLink::Next(top, node->index))) return;
        }
    }

    /// Takes the newest value; false with `item` at its default when the stack is empty.
    bool Pop(T& item) {
        for (;;) {
            const std::uint64_t top = head.load();
            if (TaggedLink::Index(top) == TaggedLink::kNone) {
                item = T{};
                return false;
            }
            Node* node = trash.At(TaggedLink::Index(top));
            const std::uint64_t below = node->Next.load();
            if (SyncMethods::CAS(head, top, TaggedLink::Next(top, TaggedLink::Index(below)))) {
                item = node->Item.load();
                trash.Push(node);
                return true;
            }
        }
    }

    T Pop() {
        T item{};
        Pop(item);
        return item;
    }

private:
    std::atomic<std::uint64_t> head{0};
    LockFreeLinkPool<T> trash;
};

}  // namespace Qv::RDCenter
