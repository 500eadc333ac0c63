#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "framework/concurrent/SingleLinkNode.h"
#include "framework/concurrent/SyncMethods.h"

namespace Qv::RDCenter {

/// The free list through which a lock-free queue or stack recycles its nodes. It also owns every node of its
/// structure, so that a node is never freed while a late reader may still look at it.
template <LockFreeValue T>
class LockFreeLinkPool {
public:
    using Node = SingleLinkNode<T>;

    LockFreeLinkPool() = default;
    ~LockFreeLinkPool() {
        for (auto& chunk : chunks_) delete[] chunk.load();
    }
    LockFreeLinkPool(const LockFreeLinkPool&) = delete;
    LockFreeLinkPool& operator=(const LockFreeLinkPool&) = delete;

    /// Clears the node's value and puts it first in the list.
    void Push(Node* node) {
        node->Item.store(T{});
        for (;;) {
            const std::uint64_t first = head_.load();
            node->Next.store(TaggedLink::Next(node->Next.load(), TaggedLink::Index(first)));
            if (SyncMethods::CAS(head_, first, TaggedLink::Next(first, node->index))) return;
        }
    }

    /// Takes the first free node; false with `node` null when the list is empty.
    bool Pop(Node*& node) {
        for (;;) {
            const std::uint64_t first = head_.load();
            if (TaggedLink::Index(first) == TaggedLink::kNone) {
                node = nullptr;
                return false;
            }
            Node* candidate = At(TaggedLink::Index(first));
            const std::uint64_t after = candidate->Next.load();
            if (SyncMethods::CAS(head_, first, TaggedLink::Next(first, TaggedLink::Index(after)))) {
                node = candidate;
                return true;
            }
        }
    }

    /// A free node, or a new one when none is free.
    Node* Take() {
        Node* node = nullptr;
        if (Pop(node)) return node;
        return Allocate();
    }

    Node* At(std::uint32_t index) const { return &chunks_[index / kChunkNodes].load()[index % kChunkNodes]; }

    /// Nodes made so far, for tests of recycling.
    std::uint32_t Allocated() const { return next_.load() - 1; }

private:
    static constexpr std::uint32_t kChunkNodes = 1024;
    static constexpr std::uint32_t kMaxChunks = 4096;

    Node* Allocate() {
        const std::uint32_t index = next_.fetch_add(1);
        const std::uint32_t chunk = index / kChunkNodes;
        if (chunk >= kMaxChunks) throw std::length_error("a lock-free structure holds too many values");
        if (!chunks_[chunk].load()) {
            Node* made = new Node[kChunkNodes];
            Node* expected = nullptr;
            if (!chunks_[chunk].compare_exchange_strong(expected, made)) delete[] made;
        }
        Node* node = At(index);
        node->index = index;
        return node;
    }

    std::atomic<std::uint64_t> head_{0};
    // Index 0 stands for none, so numbering starts at 1.
    std::atomic<std::uint32_t> next_{1};
    std::array<std::atomic<Node*>, kMaxChunks> chunks_{};
};

}  // namespace Qv::RDCenter
