#pragma once

#include <string>

#include "engine/core/Promise.h"

namespace engine::testing {

/// The text a promise was rejected with.
template <class Settled>
std::string Rejection(const Settled& promise) {
    return MessageOf(promise.Error());
}

}  // namespace engine::testing
