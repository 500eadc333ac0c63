#pragma once

#include <deque>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/pool/ObjectPool.h"

namespace Qv::RDCenter {

/// A standard container that empties itself when a pool hands it out or takes it back, and goes back to the
/// pool that handed it out on `Dispose`.
template <class Self, class Container>
class PooledCollection : public Container, public IGetFromPool, public IReleaseToPool, public IDisposable {
public:
    using Container::Container;

    static ObjectPool<Self>& InstancePool() { return ObjectPool<Self>::Instance(); }

    void onGetFromPool(IObjectPool* pool) override {
        _pool = pool;
        Clear();
    }
    void onReleaseToPool(IObjectPool*) override {
        Clear();
        _pool = nullptr;
    }
    /// Goes back to the pool that handed it out; a second call, or one on a collection never pooled, does nothing.
    void Dispose() override {
        if (auto* pool = dynamic_cast<ObjectPool<Self>*>(_pool)) pool->ReleaseObject(static_cast<Self*>(this));
    }
    IObjectPool* Pool() const { return _pool; }

private:
    /// Empties the container; vectors and maps keep their capacity.
    void Clear() {
        if constexpr (requires(Container & c) { c.clear(); }) {
            this->clear();
        } else {
            while (!this->empty()) this->pop();
        }
    }

    IObjectPool* _pool = nullptr;
};

template <class T>
class ListFromPool : public PooledCollection<ListFromPool<T>, std::vector<T>> {};

template <class TKey, class TValue>
class DictionaryFromPool : public PooledCollection<DictionaryFromPool<TKey, TValue>, std::unordered_map<TKey, TValue>> {
};

template <class T>
class HashSetFromPool : public PooledCollection<HashSetFromPool<T>, std::unordered_set<T>> {};

template <class T>
class QueueFromPool : public PooledCollection<QueueFromPool<T>, std::deque<T>> {};

}  // namespace Qv::RDCenter
