#pragma once

#include <chrono>

namespace Kvt {

/// A rectangle of the typed store: corner and size, as four floats.
struct VltRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const VltRect&) const = default;
};

/// A date and time of the typed store: one instant, kept to a millisecond when stored.
using VltDateTime = std::chrono::system_clock::time_point;

}  // namespace Kvt
