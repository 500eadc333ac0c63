#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "framework/pool/PoolHooks.h"

namespace Qv::RDCenter {

/// Keeps idle objects of one type and hands out the most recently released first. The pool owns its idle objects;
/// a caller owns an object from `GetObject` until it gives it back with `ReleaseObject` (or deletes it).
template <class T>
class ObjectPool final : public IObjectPool {
public:
    /// The process-wide pool of T; never destroyed.
    static ObjectPool& Instance() {
        static ObjectPool* instance = new ObjectPool();
        return *instance;
    }

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* GetObject() {
        std::unique_ptr<T> object;
        if (!m_Stack.empty()) {
            object = std::move(m_Stack.back());
            m_Stack.pop_back();
        } else {
            object = std::make_unique<T>();
            ++countAll;
        }
        if (auto* hook = dynamic_cast<IGetFromPool*>(object.get())) hook->onGetFromPool(this);
        return object.release();
    }

    /// Takes the object back; null is ignored. Nothing checks where it came from.
    void ReleaseObject(T* element) {
        if (!element) return;
        if (auto* hook = dynamic_cast<IReleaseToPool*>(element)) hook->onReleaseToPool(this);
        m_Stack.emplace_back(element);
    }
    void ReleaseObject(std::any obj) override {
        if (T* const* element = std::any_cast<T*>(&obj)) ReleaseObject(*element);
    }
    /// Releases the object held in the variable and empties the variable.
    void ReleaseAndClear(T*& element) {
        ReleaseObject(element);
        element = nullptr;
    }

    std::any GetObjectUntyped() override { return GetObject(); }

    void ClearCache() {
        countAll -= static_cast<int>(m_Stack.size());
        m_Stack.clear();
    }

    void PreloadCache(int count) {
        for (int i = 0; i < count; ++i) {
            m_Stack.push_back(std::make_unique<T>());
            ++countAll;
        }
    }

    int CountAll() const { return countAll; }
    int countActive() const { return countAll - countInactive(); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    std::type_index objectType() const override { return typeid(T); }

private:
    std::vector<std::unique_ptr<T>> m_Stack;
    int countAll = 0;
};

}  // namespace Qv::RDCenter
