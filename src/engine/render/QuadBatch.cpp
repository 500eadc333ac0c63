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

Quad& Quad::VerticalGradient(glm::vec4 top, glm::vec4 bottom) {
    colours = {top, top, bottom, bottom};
    return *this;
}

}  // namespace engine
