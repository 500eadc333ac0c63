#pragma once

#include <atomic>

namespace Qv::RDCenter {

/// The one compare-and-swap that the lock-free structures are built on.
struct SyncMethods {
    /// Stores `newValue` if the location still holds `comparand`; fully ordered.
    template <class U>
    static bool CAS(std::atomic<U>& location, U comparand, U newValue) {
        return location.compare_exchange_strong(comparand, newValue, std::memory_order_seq_cst);
    }
};

}  // namespace Qv::RDCenter
