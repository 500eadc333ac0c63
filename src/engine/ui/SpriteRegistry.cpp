#include "engine/ui/SpriteRegistry.h"

#include "engine/core/Faults.h"

namespace engine {

void SpriteRegistry::Clear() {
    sprites_.clear();
    reported_.clear();
}

const SpriteInfo* SpriteRegistry::Find(const std::string& name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return &found->second;
    if (reported_.insert(name).second) ReportFault("sprite", "no sprite named '" + name + "'");
    return nullptr;
}

}  // namespace engine
