#pragma once

#include <string>

#include "engine/core/Colour.h"
#include "engine/render/SceneDrawable.h"

namespace engine {

/// A flat picture in the node's xy plane: a sprite of the interface's registry, or a render texture by name.
class SpriteRenderer : public SceneDrawable {
public:
    std::string sprite;
    /// When set, shows what a camera draws into the render texture of this name instead of the sprite.
    std::string renderTexture;
    Colour colour = kWhite;
    bool flipX = false;
    bool flipY = false;
    /// World units; zero takes the sprite's pixel size over `pixelsPerUnit`.
    glm::vec2 size{0, 0};
    float pixelsPerUnit = 100;
    /// The point of the picture on the node, from its bottom left.
    glm::vec2 pivot{0.5f, 0.5f};

    ENGINE_DERIVED_FIELDS(SceneDrawable, sprite, renderTexture, colour, flipX, flipY, size, pixelsPerUnit, pivot)

    void Collect(const Camera& camera, ScenePasses& out) override;
};

}  // namespace engine
