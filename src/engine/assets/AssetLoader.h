#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Promise.h"

namespace engine {

/// Reads content by address: a path below the content folder, such as "models/duck.mesh". A load completes on a
/// later frame, never inside the call; a missing asset is a load that fails, and counts as a fault.
class AssetLoader {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    static bool Exists(const std::string& address);
    static Promise<Bytes> LoadBytes(const std::string& address);
    static Promise<std::string> LoadText(const std::string& address);
    /// The blocking wait: reads at once. Throws std::runtime_error naming the address when it cannot.
    static Bytes LoadBytesNow(const std::string& address);
    static std::string LoadTextNow(const std::string& address);
};

}  // namespace engine
