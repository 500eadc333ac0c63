#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/render/SceneSprite.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer)

namespace {

// A sprite of no known size, such as plain white, is one unit square.
constexpr float kUnknownSize = 1;

}  // namespace

void SpriteRenderer::Collect(const Camera&, ScenePasses& out) {
    const SceneSprite look =
        renderTexture.empty() ? SceneSprite::Named(sprite) : SceneSprite::OfRenderTexture(renderTexture);
    glm::vec2 extent = size;
    if (extent.x <= 0 || extent.y <= 0) {
        extent = look.pixelSize.x > 0 && pixelsPerUnit > 0 ? look.pixelSize / pixelsPerUnit : glm::vec2(kUnknownSize);
    }
    const glm::mat4 frame = GetNode().WorldMatrix();
    const glm::vec2 low = -extent * pivot;
    const glm::vec2 high = extent * (glm::vec2(1) - pivot);
    const auto at = [&frame](float x, float y) { return glm::vec3(frame * glm::vec4(x, y, 0, 1)); };
    Quad quad;
    quad.corners = {at(low.x, high.y), at(high.x, high.y), at(high.x, low.y), at(low.x, low.y)};
    quad.uvRect = look.uvRect;
    if (flipX) std::swap(quad.uvRect.x, quad.uvRect.z);
    if (flipY) std::swap(quad.uvRect.y, quad.uvRect.w);
    quad.colours = {colour, colour, colour, colour};
    quad.texture = look.texture;
    QuadBatch batch;
    batch.Add(quad);
    out.Add(std::move(batch));
}

}  // namespace engine
