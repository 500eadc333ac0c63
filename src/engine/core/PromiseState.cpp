#include "engine/core/Faults.h"
#include "engine/core/Promise.h"

namespace engine {

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

namespace detail {

PromiseStateBase::~PromiseStateBase() {
    if (status == Status::Rejected && !handled && !caught)
        ReportFault("promise", "unhandled rejection: " + MessageOf(error));
}

void PromiseStateBase::Settle(Status result) {
    // A handler may drop the last outside copy of this promise; the rest of the handlers still run.
    const auto keepAlive = shared_from_this();
    status = result;
    const std::vector<std::function<void()>> due = std::exchange(callbacks, {});
    for (const auto& callback : due) Guarded("promise handler", callback);
}

}  // namespace detail
}  // namespace engine
