#pragma once

#include <functional>
#include <map>

#include "engine/core/Routine.h"

namespace Qv::RDCenter {

/// Shared waits for routines: frames, physics steps, cached millisecond waits, and conditions.
struct Awaiters {
    static const engine::WaitFor& NextFrame();
    static const engine::WaitFor& NextPhysicsStep();
    static const engine::WaitFor& EndOfFrame();
    /// The same wait object for the same count: scaled time.
    static const engine::WaitFor& MilliSeconds(int count);
    /// Real time, passing while the game is frozen.
    static const engine::WaitFor& MilliSecondsRealtime(int count);
    /// Ends once the predicate holds, tested once a frame. The predicate must outlive the wait.
    static engine::WaitFor Until(const std::function<bool()>& predicate) { return engine::Until(predicate); }
    /// Ends once the predicate fails, tested once a frame.
    static engine::WaitFor While(const std::function<bool()>& predicate) { return engine::While(predicate); }

private:
    /// The engine's end-of-frame wait, shared by every routine that asks for the end of the frame.
    static const engine::WaitFor waitForEndOfFrame;
    /// Waits by millisecond count, made on first request and kept.
    static std::map<int, engine::WaitFor> milliSeconds;
    static std::map<int, engine::WaitFor> realMilliSeconds;
};

}  // namespace Qv::RDCenter
