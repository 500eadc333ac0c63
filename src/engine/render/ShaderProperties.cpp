#include "engine/render/ShaderProperties.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

int ShaderProperties::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    // The mesh pass's own properties come first, so that their numbers are known in advance.
    static std::map<std::string, int, std::less<>> ids = {{std::string(kColorName), kColor}};
    const std::lock_guard lock(mutex);
    const auto found = ids.find(name);
    if (found != ids.end()) return found->second;
    const int id = static_cast<int>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

}  // namespace engine
