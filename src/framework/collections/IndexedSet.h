/*
 * Keeps the items in a vector and, beside it, a hash map from each item to its position, so
 * membership tests go through the map while walking and indexing go through the vector. Each
 * change must leave the two in step: Remove looks up the position and hands it to RemoveAt, and
 * RemoveAll works through Remove. A position is good only until the next removal, Sort or Clear.
 * Nothing here locks, so threads that share a set must do so themselves.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Qv::RDCenter {

/// A list without duplicates whose lookups and removals take constant time: a removal moves the last item into
/// the gap, so the order of the items is not kept.
template <class T, class Hash = std::hash<T>>
class IndexedSet {
public:
    IndexedSet() = default;
    explicit IndexedSet(int capacity) {
        m_List.reserve(static_cast<std::size_t>(capacity));
        m_Dictionary.reserve(static_cast<std::size_t>(capacity));
    }

    bool AddUnique(const T& item) {
        if (m_Dictionary.contains(item)) return false;
        m_Dictionary.emplace(item, static_cast<int>(m_List.size()));
        m_List.push_back(item);
        return true;
    }
    // Drops the result, so adding a duplicate is silently ignored.
    void Add(const T& item) { AddUnique(item); }

    bool Remove(const T& item) {
        auto found = m_Dictionary.find(item);
        if (found == m_Dictionary.end()) return false;
        RemoveAt(found->second);
        return true;
    }

    void RemoveAt(int index) {
        CheckIndex(index);
        // The map entry goes first, while the slot still holds the item to look it up by. Removing
        // index 1 from {A, B, C, D} erases B, moves D into slot 1, records D at 1 and leaves {A,
        // D, C}.
        m_Dictionary.erase(m_List[index]);
        const int last = static_cast<int>(m_List.size()) - 1;
        // For the last item there is no gap to fill, and writing to the map here would bring back
        // the entry just erased.
        if (index != last) {
            m_List[index] = std::move(m_List[last]);
            m_Dictionary[m_List[index]] = index;
        }
        m_List.pop_back();
    }

    void RemoveAll(const std::function<bool(const T&)>& match) {
        int i = 0;
        while (i < Count()) {
            if (match(m_List[i]))
                Remove(T(m_List[i]));  // the position now holds the former last item
            else
                ++i;
        }
    }

    bool Contains(const T& item) const { return m_Dictionary.contains(item); }
    int IndexOf(const T& item) const {
        auto found = m_Dictionary.find(item);
        return found == m_Dictionary.end() ? -1 : found->second;
    }

    const T& operator[](int index) const {
        CheckIndex(index);
        return m_List[index];
    }

    /// The indexer's write. A value the set holds at another position is refused and the set stays as it was.
    void Set(int index, const T& value) {
        CheckIndex(index);
        auto held = m_Dictionary.find(value);
        if (held != m_Dictionary.end()) {
            if (held->second == index) return;
            throw std::invalid_argument("the set already holds this item at another position");
        }
        m_Dictionary.erase(m_List[index]);
        m_List[index] = value;
        m_Dictionary.emplace(value, index);
    }

    [[noreturn]] void Insert(int, const T&) {
        throw std::logic_error(
            "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }

    void Sort(const std::function<bool(const T&, const T&)>& less) {
        std::stable_sort(m_List.begin(), m_List.end(), less);
        for (int i = 0; i < Count(); ++i) m_Dictionary[m_List[i]] = i;
    }

    void Clear() {
        m_List.clear();
        m_Dictionary.clear();
    }

    void CopyTo(std::vector<T>& array, int arrayIndex) const {
        if (array.size() < static_cast<std::size_t>(arrayIndex) + m_List.size())
            array.resize(static_cast<std::size_t>(arrayIndex) + m_List.size());
        std::copy(m_List.begin(), m_List.end(), array.begin() + arrayIndex);
    }

    int Count() const { return static_cast<int>(m_List.size()); }
    bool IsReadOnly() const { return false; }
    int Capacity() const { return static_cast<int>(m_List.capacity()); }
    // Only ever grows the vector's storage: a value below the current capacity changes nothing,
    // and the map is not resized.
    void Capacity(int value) { m_List.reserve(static_cast<std::size_t>(value)); }

    auto begin() const { return m_List.begin(); }
    auto end() const { return m_List.end(); }

private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("index outside the set");
    }

    // For every position i, m_Dictionary[m_List[i]] equals i, and both hold the same number of
    // entries.
    std::vector<T> m_List;
    std::unordered_map<T, int, Hash> m_Dictionary;
};

}  // namespace Qv::RDCenter
