#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace Qv::RDCenter {

/// A link of the lock-free structures, named by its index in its structure's node store. A link is the index in
/// the low half of a 64-bit word and a version count in the high half; the count changes with every store, so a
/// compare-and-swap that read a link before the node was recycled fails instead of acting on stale data.
struct TaggedLink {
    static constexpr std::uint32_t kNone = 0;
    static std::uint32_t Index(std::uint64_t link) { return static_cast<std::uint32_t>(link); }
    static std::uint32_t Version(std::uint64_t link) { return static_cast<std::uint32_t>(link >> 32); }
    static std::uint64_t Make(std::uint32_t index, std::uint32_t version) {
        return (static_cast<std::uint64_t>(version) << 32) | index;
    }
    /// `index` with the version after that of `previous`.
    static std::uint64_t Next(std::uint64_t previous, std::uint32_t index) {
        return Make(index, Version(previous) + 1);
    }
};

/// Values travel in atomics so that a late reader of a recycled node races with nobody: the lock-free structures
/// carry small copyable values, such as pointers and numbers.
template <class T>
concept LockFreeValue =
    std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && std::atomic<T>::is_always_lock_free;

/// One node of a lock-free queue, stack or free list.
template <LockFreeValue T>
struct SingleLinkNode {
    std::atomic<std::uint64_t> Next{0};
    std::atomic<T> Item{T{}};
    std::uint32_t index = TaggedLink::kNone;
};

}  // namespace Qv::RDCenter
