#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <vector>

#include "engine/core/Log.h"

namespace Sarnow::Memories {

/// A stack of idle objects with an action on every get and every release; the last released is handed out first.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    int countAll() const { return m_countAll; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return m_countAll - countInactive(); }

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (m_Stack.empty()) {
            element = std::make_shared<T>();
            ++m_countAll;
        } else {
            element = std::move(m_Stack.top());
            m_Stack.pop();
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    /// Only the top of the stack is checked, so a double release with others in between goes unnoticed.
    void Release(std::shared_ptr<T> element) {
        if (!element) return;
        if (!m_Stack.empty() && m_Stack.top() == element) {
            engine::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push(std::move(element));
    }

private:
    std::stack<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int m_countAll = 0;
};

}  // namespace Sarnow::Memories

namespace Sarnow::Memories::CollectionPools {

/// Empty lists of one element type, handed back empty.
template <class T>
class ListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() { return s_ListPool.Get(); }
    static void Release(std::shared_ptr<std::vector<T>> toRelease) { s_ListPool.Release(std::move(toRelease)); }
    static void Recycle(std::shared_ptr<std::vector<T>> toRelease) { Release(std::move(toRelease)); }

private:
    static inline ObjectPool<std::vector<T>> s_ListPool{{}, [](std::vector<T>& list) { list.clear(); }};
};

}  // namespace Sarnow::Memories::CollectionPools
