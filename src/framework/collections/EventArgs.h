#pragma once

#include <any>
#include <memory>

namespace Qv::RDCenter {

/// Objects that can copy themselves member by member.
class IShallowCloneable {
public:
    virtual ~IShallowCloneable() = default;
    virtual std::unique_ptr<IShallowCloneable> ShallowClone() const = 0;
};

/// Event arguments carrying one untyped value.
class EventArgs_object : public IShallowCloneable {
public:
    std::any arg;
    std::unique_ptr<IShallowCloneable> ShallowClone() const override {
        return std::make_unique<EventArgs_object>(*this);
    }
};

/// Event arguments carrying one value of type T; a clone shares a pointer value rather than copying its target.
template <class T>
class EventArgs_TObject : public IShallowCloneable {
public:
    T arg{};
    std::unique_ptr<IShallowCloneable> ShallowClone() const override {
        return std::make_unique<EventArgs_TObject>(*this);
    }
};

}  // namespace Qv::RDCenter
