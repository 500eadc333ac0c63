#pragma once

namespace Sarnow::Memories {

/// An object that releases what it holds once: through `Dispose`, or, when it was never disposed, as it is
/// destroyed, which then frees only its unmanaged resources.
class DisposeBase {
public:
    DisposeBase() = default;
    DisposeBase(const DisposeBase&) = delete;
    DisposeBase& operator=(const DisposeBase&) = delete;
    /// Derived classes call `Finalise()` first in their own destructors, while their hooks can still run.
    virtual ~DisposeBase() = default;

    bool disposed() const { return _disposed; }
    void Dispose() { Dispose(true); }

protected:
    void Dispose(bool disposing) {
        if (_disposed) return;
        _disposed = true;
        if (disposing) doDisposeManagedObjects();
        doFreeUnmanagedResources();
    }
    /// Finalisation of an object never disposed: a failing hook does not stop the destruction.
    void Finalise() noexcept {
        try {
            Dispose(false);
        } catch (...) {
        }
    }

    virtual void doDisposeManagedObjects() {}
    virtual void doFreeUnmanagedResources() {}

private:
    bool _disposed = false;
};

}  // namespace Sarnow::Memories
