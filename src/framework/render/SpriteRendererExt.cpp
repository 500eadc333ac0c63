/*
 * Measures a sprite renderer from its own size when sliced, otherwise from its world bounds.
 */
#include "framework/render/SpriteRendererExt.h"

namespace Qv::RDCenter {

glm::vec2 SpriteRendererExt::GetExtends(const engine::SpriteRenderer* spriteRenderer) {
    if (!spriteRenderer || !spriteRenderer->IsAlive()) return glm::vec2(0);
    if (spriteRenderer->drawMode == engine::SpriteDrawMode::Sliced) return spriteRenderer->DrawnSize() * 0.5f;
    return glm::vec2(spriteRenderer->Bounds().extents);
}

glm::vec2 SpriteRendererExt::GetSize(const engine::SpriteRenderer* spriteRenderer) {
    if (!spriteRenderer || !spriteRenderer->IsAlive()) return glm::vec2(0);
    if (spriteRenderer->drawMode == engine::SpriteDrawMode::Sliced) return spriteRenderer->DrawnSize();
    // Extents reach from the centre to the edge, so extents of (2, 1, 0) give a size of (4, 2); z
    // is dropped.
    return glm::vec2(spriteRenderer->Bounds().extents) * 2.0f;
}

}  // namespace Qv::RDCenter
