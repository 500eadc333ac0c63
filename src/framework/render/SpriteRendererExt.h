#pragma once

#include <glm/vec2.hpp>

#include "engine/render/SpriteRenderer.h"

namespace Qv::RDCenter {

/// The drawn size of a sprite renderer. (0, 0) for one that is missing or destroyed.
struct SpriteRendererExt {
    /// Half the drawn size: sliced, half the renderer's size; else the x and y extents of its bounds in the world.
    static glm::vec2 GetExtends(const engine::SpriteRenderer* spriteRenderer);
    /// Sliced, the renderer's size; else twice the x and y extents of its bounds in the world.
    static glm::vec2 GetSize(const engine::SpriteRenderer* spriteRenderer);
};

}  // namespace Qv::RDCenter
