#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>

#include "engine/core/Object.h"

namespace Qv::RDCenter {

/// A message handler that knows its target and method, so that it can be unsubscribed by identity; a handler bound
/// to a scene object or component is skipped once that object is destroyed.
class MessageCallback {
public:
    using Function = std::function<void(const std::any& parameter)>;

    /// Calls `method` on `target`.
    template <class T>
    static MessageCallback Bind(T* target, void (T::*method)(const std::any&));

    /// A free function, identified by its address.
    static MessageCallback Free(void (*function)(const std::any&));

    /// Calls the handler unless its target is gone.
    void operator()(const std::any& parameter) const;

    /// Equal when both call the same method on the same target.
    bool operator==(const MessageCallback& other) const;

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    MessageCallback(const void* target, std::type_index method, MethodBytes bytes, Function function)
        : target_(target), method_(method), bytes_(bytes), function_(std::move(function)) {}

    const void* target_;
    std::type_index method_;
    MethodBytes bytes_{};
    Function function_;
    engine::Handle<engine::Object> owner_;
    bool hasOwner_ = false;
};

template <class T>
MessageCallback MessageCallback::Bind(T* target, void (T::*method)(const std::any&)) {
    using Method = decltype(method);
    static_assert(sizeof(Method) <= sizeof(MethodBytes));
    MethodBytes bytes{};
    std::memcpy(bytes.data(), &method, sizeof(Method));
    MessageCallback callback(target, typeid(Method), bytes,
                             [target, method](const std::any& parameter) { (target->*method)(parameter); });
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        callback.owner_ = engine::Handle<engine::Object>(target);
        callback.hasOwner_ = true;
    }
    return callback;
}

}  // namespace Qv::RDCenter
