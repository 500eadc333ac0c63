#pragma once

#include <algorithm>
#include <memory>
#include <ranges>
#include <vector>

#include "engine/core/Handle.h"

namespace Qv::RDCenter {

/// Adding without duplicates, adding ranges and dropping missing entries.
struct CollectionExt {
    template <class T>
    static bool AddUnique(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        list.push_back(element);
        return true;
    }
    /// Adds each element not yet present, in order; a missing range adds nothing.
    template <class T>
    static int AddUniqueRange(std::vector<T>& list, const std::vector<T>* collection) {
        if (!collection) return 0;
        int added = 0;
        for (const T& element : *collection) added += AddUnique(list, element) ? 1 : 0;
        return added;
    }
    template <class T>
    static void AddRange(std::vector<T>& list, const std::vector<T>& range) {
        list.insert(list.end(), range.begin(), range.end());
    }
    /// Drops null entries and handles whose object is gone, keeping the order of the rest.
    template <class T>
    static void RemoveAllNulls(std::vector<T>& list) {
        std::erase_if(list, [](const T& entry) { return !entry; });
    }
};

/// Null-or-empty tests and list reuse.
struct CollectionUtil {
    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return !collection || collection->empty();
    }
    /// The same test for a collection known only by its count: any sized range, plain arrays and maps included.
    template <std::ranges::sized_range Collection>
    static bool IsNullOrEmptyTypeless(const Collection* collection) {
        return !collection || std::ranges::size(*collection) == 0;
    }
    /// Empties the list in the variable, or makes one there.
    template <class T>
    static std::vector<T>& ClearOrNewList(std::unique_ptr<std::vector<T>>& list) {
        if (list) {
            list->clear();
        } else {
            list = std::make_unique<std::vector<T>>();
        }
        return *list;
    }
};

}  // namespace Qv::RDCenter
