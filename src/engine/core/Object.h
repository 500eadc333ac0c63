#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

/// The base of scene objects and components: a name and a slot in the handle table.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// False from the moment the object is destroyed.
    bool IsAlive() const { return alive_; }
    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t SlotGeneration() const { return generation_; }

    /// Ends the object's handles. Only the destruction of the frame calls it; the memory stays until the frame ends.
    void MarkDestroyed();

private:
    std::string name_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool alive_ = true;
};

template <class T>
Handle<T>::Handle(const T* object) {
    if (!object) return;
    const Object* base = object;
    if (!base->IsAlive()) return;
    index_ = base->SlotIndex();
    generation_ = base->SlotGeneration();
}

template <class T>
T* Handle<T>::Get() const {
    if (generation_ == 0) return nullptr;
    Object* object = detail::ObjectTable::Resolve(index_, generation_);
    if constexpr (std::is_same_v<std::remove_const_t<T>, Object>) {
        return object;
    } else {
        return static_cast<T*>(object);
    }
}

}  // namespace engine
