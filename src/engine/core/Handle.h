#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

/// Thrown by `->` on a handle whose object is gone.
class DeadHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

/// The table that handles look objects up in. A slot's generation changes when its object is destroyed, so every
/// handle to it tests false from then on, even before the memory is freed at the end of the frame.
class ObjectTable {
public:
    static std::uint32_t Register(Object* object);
    /// Ends every handle to the slot. The slot is reused later with a new generation.
    static void Release(std::uint32_t index);
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
    static std::uint32_t GenerationOf(std::uint32_t index);
    static std::size_t LiveCount();
};

[[noreturn]] void ThrowDeadHandle(const char* typeName);

}  // namespace detail

/// A generation-checked reference to a scene object or component: the only kind of reference that may be kept
/// across frames. It tests false once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object);
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other)
        : index_(other.Index()), generation_(other.Generation()) {}

    /// Null once the object is destroyed.
    T* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    /// A handle to the same object as a more derived type, empty when it is not one.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<const U*>(Get()));
    }

    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }
    /// Handles are equal when they were made from the same object, dead or alive.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return index_ == other.Index() && generation_ == other.Generation();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* Checked() const {
        T* object = Get();
        if (!object) detail::ThrowDeadHandle(typeid(T).name());
        return object;
    }

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

#include "engine/fields/Fields.h"

namespace engine {

/// Handles are fields too: templates bind them by path, and clones remap those that point inside the copy.
template <class T>
struct TypeDescriber<Handle<T>> {
    static constexpr void Describe(TypeInfo& info) {
        info.kind = TypeInfo::Kind::Reference;
        info.target = &typeid(T);
        info.accepts = [](const void* object) {
            return dynamic_cast<const T*>(static_cast<const Object*>(object)) != nullptr;
        };
        info.getReference = [](const void* handle) -> const void* {
            const Object* object = static_cast<const Handle<T>*>(handle)->Get();
            return object;
        };
        info.setReference = [](void* handle, const void* object) {
            *static_cast<Handle<T>*>(handle) = Handle<T>(dynamic_cast<const T*>(static_cast<const Object*>(object)));
        };
    }
};

}  // namespace engine
