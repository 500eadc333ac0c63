#pragma once

#include <string>

#include "engine/core/Colour.h"
#include "engine/render/SceneDrawable.h"
#include "engine/render/SceneSprite.h"

namespace engine {

/// How a sprite fills its size: stretched whole, or nine-sliced, its borders keeping their size.
enum class SpriteDrawMode { Simple, Sliced };
ENGINE_ENUM_NAMES(SpriteDrawMode, Simple, Sliced)

/// A box in the world, along the axes: its centre and half its size on each axis.
struct WorldBounds {
    glm::vec3 centre{0};
    glm::vec3 extents{0};
};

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
    /// Sliced: the sprite's borders keep their size, `pixelsPerUnit` pixels to the unit, and the middle stretches.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Prints the picture on what lies below, which keeps its light and shadows, instead of covering it.
    bool multiply = false;
    /// Simple: the picture repeated this many times across and up its size.
    glm::vec2 tiles{1, 1};

    ENGINE_DERIVED_FIELDS(SceneDrawable, sprite, renderTexture, colour, flipX, flipY, size, pixelsPerUnit, pivot,
                          drawMode, multiply, tiles)

    /// The picture's size in world units before the node's transform: `size`, or the sprite's.
    glm::vec2 DrawnSize() const;
    /// The box the drawn picture takes in the world.
    WorldBounds Bounds() const;

    void Collect(const Camera& camera, ScenePasses& out) override;

private:
    SceneSprite Look() const;
    glm::vec2 ExtentOf(const SceneSprite& look) const;
    /// The nine parts of a sliced picture, between `low` and `high` in the node's plane.
    void AddSliced(const SceneSprite& look, glm::vec2 low, glm::vec2 high, QuadBatch& batch) const;
};

}  // namespace engine
