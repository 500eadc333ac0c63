#pragma once

#include <exception>

#include "engine/core/Faults.h"
#include "engine/core/Promise.h"

namespace Qv::RDCenter {

/// Tasks that their starter does not wait for.
struct AwaitExtensions {
    /// Lets `task` run on while the caller goes on at once. A task that fails is counted as a fault the moment it
    /// fails, with its message, rather than when its last copy happens to go or never.
    template <class T>
    static void WrapErrors(const engine::Promise<T>& task) {
        task.Catch(
            [](const std::exception_ptr& error) { engine::ReportFault("detached task", engine::MessageOf(error)); });
    }
};

}  // namespace Qv::RDCenter
