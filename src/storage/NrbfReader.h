#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "storage/NrbfGraph.h"

namespace Kvt::Nrbf {

/// How much one stream may make: stored bytes must not choose how much is allocated.
struct ReadLimits {
    std::size_t maxRecords = 4096;
    std::size_t maxStringBytes = 64 * 1024;
    std::size_t maxMembers = 256;
    /// Elements of all arrays together.
    std::size_t maxElements = 64 * 1024;
    int maxDepth = 32;
};

/// Answers whether a class named in a stream may be built.
using ClassFilter = std::function<bool(const std::string& className, const std::string& library)>;

/// The graph of a stream. Throws std::runtime_error saying why when the stream is damaged, exceeds the limits,
/// refers in a circle, or names a class that `accept` refuses.
Value ReadStream(std::span<const std::uint8_t> bytes, const ClassFilter& accept, const ReadLimits& limits = {});

}  // namespace Kvt::Nrbf
