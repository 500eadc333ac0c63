/*
 * Fills in plain rectangles and gradients, and swaps textures inside an already recorded command
 * list.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

Quad Quad::Rect(const ScreenRect& rect, glm::vec4 colour, TextureId texture) {
    Quad quad;
    float right = rect.x + rect.width;
    float bottom = rect.y + rect.height;
    quad.corners = {glm::vec3(rect.x, rect.y, 0), glm::vec3(right, rect.y, 0), glm::vec3(right, bottom, 0),
                    glm::vec3(rect.x, bottom, 0)};
    quad.colours = {colour, colour, colour, colour};
    quad.texture = texture;
    return quad;
}

// Replaces all four colours, relying on the corner order with the top two first; returning the
// quad lets the call be chained.
Quad& Quad::VerticalGradient(glm::vec4 top, glm::vec4 bottom) {
    colours = {top, top, bottom, bottom};
    return *this;
}

}  // namespace engine

namespace engine {

void QuadBatch::MapTextures(const std::function<TextureId(TextureId)>& map) {
    for (Command& command : commands_) {
        if (auto* quad = std::get_if<Quad>(&command)) quad->texture = map(quad->texture);
        // A mask's shape sits inside its own command type, so the Quad test above does not find
        // it.
        if (auto* mask = std::get_if<PushMask>(&command)) mask->shape.texture = map(mask->shape.texture);
    }
}

}  // namespace engine
