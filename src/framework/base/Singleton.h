#pragma once

#include <memory>
#include <vector>

namespace Qv::RDCenter {

/// Base of the plain services: one shared instance per type, made on first access and initialised once.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& instance();
    static T& Inst() { return instance(); }
    /// Unbinds the service without disposing it, so that the next access builds a fresh one.
    static void Release();

    virtual void Init() {}
    /// Every service says how it lets go of what it holds.
    virtual void Dispose() = 0;

private:
    static inline std::unique_ptr<T> m_instance;
    // A released service may still be referenced by its callers, so it lives on until the process ends.
    static inline std::vector<std::unique_ptr<T>> m_released;
};

template <class T>
void Singleton<T>::Release() {
    if (m_instance) m_released.push_back(std::move(m_instance));
}

template <class T>
T& Singleton<T>::instance() {
    if (!m_instance) {
        m_instance = std::make_unique<T>();
        m_instance->Init();
    }
    return *m_instance;
}

}  // namespace Qv::RDCenter
