#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Qv::RDCenter {

/// What a heap element offers: its rank against another element, and whether it is the element another stands for.
template <class T>
concept ICompareFind = requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
    { a.FindTo(b) } -> std::convertible_to<bool>;
};

/// A binary heap over a list; the element that ranks highest (`CompareTo` > 0 against the others) is on top.
template <ICompareFind T>
class HydraHeap {
public:
    HydraHeap() = default;
    explicit HydraHeap(std::vector<T> items) : _dataArray(std::move(items)) { Rebuild(); }
    virtual ~HydraHeap() = default;

    void push(T item) {
        _dataArray.push_back(std::move(item));
        SiftUp(_dataArray.size() - 1);
    }

    /// Removes the top; read it first with `getTop`.
    void pop() {
        if (_dataArray.empty()) return;
        std::swap(_dataArray.front(), _dataArray.back());
        _dataArray.pop_back();
        SiftDown(0);
    }

    /// Removes the first element, in array order, that `item` stands for. (`delete` is a C++ keyword.)
    bool Delete(const T& item) {
        for (std::size_t i = 0; i < _dataArray.size(); ++i) {
            if (!_dataArray[i].FindTo(item)) continue;
            std::swap(_dataArray[i], _dataArray.back());
            _dataArray.pop_back();
            // The moved element may belong higher or lower; rebuilding settles it either way.
            Rebuild();
            return true;
        }
        return false;
    }

    T* getTop() { return _dataArray.empty() ? nullptr : &_dataArray.front(); }
    bool isEmpty() const { return _dataArray.empty(); }
    std::size_t size() const { return _dataArray.size(); }
    const std::vector<T>& data() const { return _dataArray; }

    virtual void print() const {
        static constexpr const char* kRule = "Data-------------Heap data-------------";
        engine::Log(engine::LogLevel::Info, kRule);
        for (std::size_t i = 0; i < _dataArray.size(); ++i)
            engine::Log(engine::LogLevel::Info, fmt::format("Data {0}:{1}", i, Describe(_dataArray[i])));
        engine::Log(engine::LogLevel::Info, kRule);
    }

protected:
    std::vector<T> _dataArray;

    void Clear() { _dataArray.clear(); }

private:
    static std::string Describe(const T& item) {
        if constexpr (requires { item.ToString(); })
            return item.ToString();
        else
            return "?";
    }

    void Rebuild() {
        const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(_dataArray.size());
        for (std::ptrdiff_t i = (count - 2) / 2; i >= 0; --i) SiftDown(static_cast<std::size_t>(i));
    }

    void SiftUp(std::size_t child) {
        while (child > 0) {
            const std::size_t parent = (child - 1) / 2;
            if (_dataArray[parent].CompareTo(_dataArray[child]) >= 0) return;
            std::swap(_dataArray[parent], _dataArray[child]);
            child = parent;
        }
    }

    void SiftDown(std::size_t parent) {
        for (;;) {
            const std::size_t left = 2 * parent + 1;
            if (left >= _dataArray.size()) return;
            const std::size_t right = left + 1;
            std::size_t pick = left;
            if (right < _dataArray.size() && _dataArray[left].CompareTo(_dataArray[right]) < 0) pick = right;
            if (_dataArray[pick].CompareTo(_dataArray[parent]) <= 0) return;
            std::swap(_dataArray[pick], _dataArray[parent]);
            parent = pick;
        }
    }
};

}  // namespace Qv::RDCenter
