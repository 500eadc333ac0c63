#pragma once

#include <chrono>
#include <functional>

namespace engine::testing {

/// Drains the main-thread queue, as frames do, until `done` answers true or `limit` has passed. Answers `done()`.
bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

/// Drains the main-thread queue for `duration`, to show that nothing (more) arrives.
void DrainFor(std::chrono::milliseconds duration);

}  // namespace engine::testing
