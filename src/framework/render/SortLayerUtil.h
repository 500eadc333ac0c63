#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Qv::RDCenter {

/// Remembers the identifiers of the sorting layers met by name.
struct SortLayerUtil {
    static constexpr std::string_view kDefault = "Default";
    static constexpr std::size_t kInitialCapacity = 4;

    /// True with the layer's identifier in `ID` for a sorting layer's name, which is then remembered; false, with
    /// nothing remembered, for a name that is none. Callers use `ID` only on true.
    static bool ConvertNameToID(const std::string& sortLayerName, int& ID);
    static void ClearCache();

private:
    static std::unordered_map<std::string, int>& NameToId();
};

}  // namespace Qv::RDCenter
