#pragma once

#include <cstdint>
#include <vector>

#include "storage/NrbfGraph.h"

namespace Kvt::Nrbf {

/// The stream of a graph whose root is an object or an array, laid out record by record as the platform's own
/// serialiser lays it out. Throws std::invalid_argument when a value does not fit its declared type.
std::vector<std::uint8_t> WriteStream(const Value& root);

}  // namespace Kvt::Nrbf
