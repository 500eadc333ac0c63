/*
 * Looks sprites up by name, reports missing ones, and turns a whole picture into a sprite.
 */
#include "engine/ui/SpriteRegistry.h"

#include "engine/core/Faults.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

namespace engine {

void SpriteRegistry::Clear() {
    sprites_.clear();
    // Forgetting the reports lets a name that is still missing be reported again.
    reported_.clear();
}

const SpriteInfo* SpriteRegistry::Find(const std::string& name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return &found->second;
    // The insert succeeds only for a name not yet in the set.
    if (reported_.insert(name).second) ReportFault("sprite", "no sprite named '" + name + "'");
    return nullptr;
}

SpriteInfo UploadSprite(Renderer& renderer, const Bitmap& picture) {
    SpriteInfo sprite;
    sprite.texture = renderer.UploadTexture(picture).value;
    sprite.pixelSize = {picture.width, picture.height};
    // The pivot is the centre: (32, 16) for a 64 by 32 picture.
    sprite.pivot = sprite.pixelSize / 2.0f;
    return sprite;
}

}  // namespace engine
