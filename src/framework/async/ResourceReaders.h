#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "framework/async/AssetObject.h"

namespace Qv::RDCenter {

/// How a built-in resource's bytes become an asset of each loadable type: plain text (std::string) and parsed JSON
/// (engine::Json). Stands in for loading by a type known only at run time.
class ResourceReaders {
public:
    using Read = std::function<AssetObject(const std::string& bytes)>;

    /// Null for a type that cannot be loaded.
    static const Read* Find(std::type_index type);
    /// Reads the resource at `path` now; none when it is missing or not of the type.
    static AssetObject ReadNow(const std::string& path, std::type_index type);
};

}  // namespace Qv::RDCenter
