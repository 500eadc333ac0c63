#pragma once

namespace Qv::RDCenter::Vista {

/// Content of a window that needs sorting orders of its own; the window grows its capacity to the claim.
class ISortCapacityUser {
public:
    virtual ~ISortCapacityUser() = default;
    virtual int GetUsedSortCapacity() = 0;
};

/// Content of a window that needs depth of its own; the window grows its depth to the claim.
class IPlaneCapacityUser {
public:
    virtual ~IPlaneCapacityUser() = default;
    virtual float GetUsedPlaneCapacity() = 0;
};

}  // namespace Qv::RDCenter::Vista
