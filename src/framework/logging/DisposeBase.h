#pragma once

namespace Qv::RDCenter {

/// Base of framework objects that release what they hold explicitly, once.
class DisposeBase {
public:
    virtual ~DisposeBase() = default;
    DisposeBase() = default;
    DisposeBase(const DisposeBase&) = delete;
    DisposeBase& operator=(const DisposeBase&) = delete;

    bool disposed() const { return _disposed; }
    /// Releases managed objects, then unmanaged resources; later calls do nothing.
    void Dispose() { Dispose(true); }

protected:
    void Dispose(bool disposing) {
        if (_disposed) return;
        _disposed = true;
        if (disposing) doDisposeManagedObjects();
        doFreeUnmanagedResources();
    }
    /// For a derived destructor of an object that was never disposed: frees the unmanaged resources only.
    void Finalise() { Dispose(false); }

    virtual void doDisposeManagedObjects() {}
    virtual void doFreeUnmanagedResources() {}

private:
    bool _disposed = false;
};

}  // namespace Qv::RDCenter
