#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/VltBaseType.h"

namespace Kvt {

/// One decoded typed-store entry: its kind, the caller's key and the value bytes in their first order.
struct VltItem {
    VltBaseType type;
    std::string key;
    std::vector<std::uint8_t> value;
    /// The text form of the value; empty unless the reader asked for it.
    std::string stringValue;
    bool isCrypted = false;

    /// "[VltItem] key:…, type:…, isCrypted:True" for logs.
    std::string ToString() const;
};

}  // namespace Kvt
