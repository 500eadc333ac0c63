#pragma once

#include <typeindex>

namespace Qv::RDCenter {

/// A pool of objects of one type, as the hooks see it.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual std::type_index objectType() const = 0;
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

}  // namespace Qv::RDCenter
