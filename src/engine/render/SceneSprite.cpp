#include "engine/render/SceneSprite.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

SceneSprite SceneSprite::Named(const std::string& name) {
    if (name.empty()) return {};
    UiSystem* ui = UiSystem::Current();
    const SpriteInfo* info = ui ? ui->Sprites().Find(name) : nullptr;
    if (!info) return {};
    // The registry counts v up from the bottom; a quad's uv rectangle counts it down from the top.
    return {.texture = TextureId{info->texture},
            .uvRect = {info->uv.min.x, 1 - info->uv.max.y, info->uv.max.x, 1 - info->uv.min.y},
            .pixelSize = info->pixelSize,
            .borders = info->borders};
}

SceneSprite SceneSprite::OfRenderTexture(const std::string& name) {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return {};
    const TextureId colour = system->RenderTextureNamed(name);
    return {.texture = colour};
}

}  // namespace engine
