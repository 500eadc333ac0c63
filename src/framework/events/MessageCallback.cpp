/*
 * Builds, calls and compares handlers; the stored address bytes serve equality only, while calls
 * go through `function_`.
 */
#include "framework/events/MessageCallback.h"

namespace Qv::RDCenter {

MessageCallback MessageCallback::Free(void (*function)(const std::any&)) {
    MethodBytes bytes{};
    std::memcpy(bytes.data(), &function, sizeof(function));
    return MessageCallback(nullptr, typeid(function), bytes, function);
}

void MessageCallback::operator()(const std::any& parameter) const {
    // `hasOwner_` tells a destroyed owner from a handler that never had one and must still run.
    if (hasOwner_ && !owner_) return;
    function_(parameter);
}

bool MessageCallback::operator==(const MessageCallback& other) const {
    return target_ == other.target_ && method_ == other.method_ && bytes_ == other.bytes_;
}

}  // namespace Qv::RDCenter
