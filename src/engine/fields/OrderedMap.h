#pragma once

#include <tsl/ordered_map.h>

namespace engine {

/// A map that is walked in insertion order. Its iterators give constant pairs: change a value through `it.value()`.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

}  // namespace engine
