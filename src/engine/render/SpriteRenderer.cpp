/*
 * Turns a named sprite or render texture into textured quads in the node's xy plane. Look picks
 * the picture, ExtentOf gives its size and the pivot places its low and high corners; Collect then
 * fills that rectangle with a grid of whole pictures or hands it to AddSliced. Bounds uses the
 * same corners, so it has to change together with Collect.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer)

namespace {

// A sprite of no known size, such as plain white, is one unit square.
constexpr float kUnknownSize = 1;

}  // namespace

SceneSprite SpriteRenderer::Look() const {
    return renderTexture.empty() ? SceneSprite::Named(sprite) : SceneSprite::OfRenderTexture(renderTexture);
}

// Both axes of `size` must be positive for it to count; setting one alone falls back to the
// picture's own size. A 200 by 100 pixel sprite at 100 pixels per unit measures 2 by 1.
glm::vec2 SpriteRenderer::ExtentOf(const SceneSprite& look) const {
    if (size.x > 0 && size.y > 0) return size;
    return look.pixelSize.x > 0 && pixelsPerUnit > 0 ? look.pixelSize / pixelsPerUnit : glm::vec2(kUnknownSize);
}

glm::vec2 SpriteRenderer::DrawnSize() const {
    return ExtentOf(Look());
}

WorldBounds SpriteRenderer::Bounds() const {
    const glm::vec2 extent = DrawnSize();
    // With an extent of 2 by 1 and a centred pivot, the corners are (-1, -0.5) and (1, 0.5).
    const glm::vec2 low = -extent * pivot;
    const glm::vec2 high = extent * (glm::vec2(1) - pivot);
    const glm::mat4 frame = GetNode().WorldMatrix();
    glm::vec3 min(0);
    glm::vec3 max(0);
    // The first corner replaces the zeros, which would otherwise pull the world's origin into the
    // box.
    bool first = true;
    // All four corners are needed, since a turned node can put any of them outermost on a world
    // axis.
    for (const glm::vec2 corner : {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}) {
        const glm::vec3 at(frame * glm::vec4(corner, 0, 1));
        min = first ? at : glm::min(min, at);
        max = first ? at : glm::max(max, at);
        first = false;
    }
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void SpriteRenderer::Collect(const Camera&, ScenePasses& out) {
    const SceneSprite look = Look();
    const glm::vec2 extent = ExtentOf(look);
    const glm::vec2 low = -extent * pivot;
    const glm::vec2 high = extent * (glm::vec2(1) - pivot);
    QuadBatch batch;
    if (multiply) batch.Blend(BlendMode::Multiply);
    if (drawMode == SpriteDrawMode::Sliced) {
        AddSliced(look, low, high, batch);
        out.Add(std::move(batch), Clip());
        return;
    }
    const glm::mat4 frame = GetNode().WorldMatrix();
    const auto at = [&frame](float x, float y) { return glm::vec3(frame * glm::vec4(x, y, 0, 1)); };
    // Only whole pictures are drawn, at least one each way: 2.4 tiles become 2, and 0 becomes 1.
    const glm::ivec2 count = glm::max(glm::ivec2(glm::round(tiles)), glm::ivec2(1));
    const glm::vec2 step = (high - low) / glm::vec2(count);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const glm::vec2 a = low + step * glm::vec2(column, row);
            const glm::vec2 b = a + step;
            Quad quad;
            // Corners go round from the top left, matching a uv rectangle whose v runs downwards.
            quad.corners = {at(a.x, b.y), at(b.x, b.y), at(b.x, a.y), at(a.x, a.y)};
            quad.uvRect = look.uvRect;
            // Swapping uv edges mirrors the picture inside each tile and leaves the tile where it
            // is.
            if (flipX) std::swap(quad.uvRect.x, quad.uvRect.z);
            if (flipY) std::swap(quad.uvRect.y, quad.uvRect.w);
            quad.colours = {colour, colour, colour, colour};
            quad.texture = look.texture;
            batch.Add(quad);
        }
    }
    out.Add(std::move(batch), Clip());
}

void SpriteRenderer::AddSliced(const SceneSprite& look, glm::vec2 low, glm::vec2 high, QuadBatch& batch) const {
    const glm::vec2 extent = high - low;
    // Borders in world units; borders wider than the picture shrink together so that the corners still meet.
    const float perUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    // `first` holds the left and bottom insets, `last` the right and top ones.
    glm::vec2 first = glm::vec2(look.borders.x, look.borders.y) / perUnit;
    glm::vec2 last = glm::vec2(look.borders.z, look.borders.w) / perUnit;
    for (int axis = 0; axis < 2; ++axis) {
        const float total = first[axis] + last[axis];
        if (total > extent[axis] && total > 0) {
            // Borders of 0.3 and 0.5 in a width of 0.4 are halved to 0.15 and 0.25, leaving no
            // middle.
            first[axis] *= extent[axis] / total;
            last[axis] *= extent[axis] / total;
        }
    }
    // The uv rectangle runs from the top left, v down; the picture's borders in it.
    const glm::vec4 uv = look.uvRect;
    // A picture of unknown size has zero pixels here; the floor of one avoids dividing by zero.
    const glm::vec2 pixels = glm::max(look.pixelSize, glm::vec2(1));
    // A 20 pixel border on a 100 pixel picture whose u runs from 0 to 0.5 ends at u 0.1.
    const float uLeft = uv.x + look.borders.x / pixels.x * (uv.z - uv.x);
    const float uRight = uv.z - look.borders.z / pixels.x * (uv.z - uv.x);
    const float vBottom = uv.w - look.borders.y / pixels.y * (uv.w - uv.y);
    const float vTop = uv.y + look.borders.w / pixels.y * (uv.w - uv.y);
    // Each entry pairs a position with its uv coordinate; rows go from the bottom up, so their v
    // falls.
    const glm::vec2 xs[4] = {{low.x, uv.x}, {low.x + first.x, uLeft}, {high.x - last.x, uRight}, {high.x, uv.z}};
    const glm::vec2 ys[4] = {{low.y, uv.w}, {low.y + first.y, vBottom}, {high.y - last.y, vTop}, {high.y, uv.y}};
    // Flipping mirrors the places of the parts, so that the borders stay at the edges.
    const glm::mat4 frame = GetNode().WorldMatrix();
    const auto at = [&](float x, float y) {
        if (flipX) x = low.x + high.x - x;
        if (flipY) y = low.y + high.y - y;
        return glm::vec3(frame * glm::vec4(x, y, 0, 1));
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = xs[column].x;
            const float x1 = xs[column + 1].x;
            const float y0 = ys[row].x;
            const float y1 = ys[row + 1].x;
            // Parts without area are dropped: a sprite with no borders comes out as the middle
            // quad alone.
            if (x1 <= x0 || y1 <= y0) continue;
            Quad quad;
            quad.corners = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
            quad.uvRect = {xs[column].y, ys[row + 1].y, xs[column + 1].y, ys[row].y};
            quad.colours = {colour, colour, colour, colour};
            quad.texture = look.texture;
            batch.Add(quad);
        }
    }
}

}  // namespace engine
