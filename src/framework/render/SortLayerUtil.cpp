/*
 * Turns sorting layer names into identifiers through one map shared by the whole program, asking
 * the engine for names not yet in it.
 */
#include "framework/render/SortLayerUtil.h"

#include "engine/ui/SortingLayers.h"

namespace Qv::RDCenter {

std::unordered_map<std::string, int>& SortLayerUtil::NameToId() {
    static std::unordered_map<std::string, int> name_to_ID = [] {
        std::unordered_map<std::string, int> made;
        made.reserve(kInitialCapacity);
        return made;
    }();
    return name_to_ID;
}

bool SortLayerUtil::ConvertNameToID(const std::string& sortLayerName, int& ID) {
    auto& cache = NameToId();
    if (const auto it = cache.find(sortLayerName); it != cache.end()) {
        ID = it->second;
        return true;
    }
    // Written even when the lookup fails. A failed name is not stored, so the next call asks the
    // engine again.
    ID = engine::SortingLayers::NameToID(sortLayerName);
    if (!engine::SortingLayers::IsValid(ID)) return false;
    cache.emplace(sortLayerName, ID);
    return true;
}

void SortLayerUtil::ClearCache() {
    NameToId().clear();
}

}  // namespace Qv::RDCenter
