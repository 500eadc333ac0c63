#pragma once

#include <any>
#include <typeindex>

namespace Qv::RDCenter {

/// A pool of objects of one type, for callers that do not know the type: objects travel as a `std::any` holding a
/// pointer to the pooled type.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual std::type_index objectType() const = 0;
    /// Hands out an object as `GetObject` does, held as a pointer to the pooled type.
    virtual std::any GetObjectUntyped() = 0;
    /// Takes the object back; anything that does not hold a pointer to the pooled type counts as none and is ignored.
    virtual void ReleaseObject(std::any obj) = 0;
};

/// Implemented by pooled objects that reset themselves when a pool hands them out.
class IGetFromPool {
public:
    virtual ~IGetFromPool() = default;
    virtual void onGetFromPool(IObjectPool* pool) = 0;
};

/// Implemented by pooled objects that reset themselves when they go back to a pool.
class IReleaseToPool {
public:
    virtual ~IReleaseToPool() = default;
    virtual void onReleaseToPool(IObjectPool* pool) = 0;
};

/// Something that gives back what it holds when its user is done with it, without waiting for its destruction.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// Hooks over an untyped pool. No pool calls them and no object implements them; pooled objects use the two
/// interfaces above.
class IObjectPoolGet {
public:
    virtual ~IObjectPoolGet() = default;
    virtual void onGetFromPool(std::any pool) = 0;
};

class IObjectPoolRelease {
public:
    virtual ~IObjectPoolRelease() = default;
    virtual void onReleaseToPool(std::any pool) = 0;
};

}  // namespace Qv::RDCenter
