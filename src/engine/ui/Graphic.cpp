/*
 * Builds a graphic's quads in two steps: the virtual Emit supplies shapes and texture coordinates,
 * then BuildQuads applies the material's texture movement, the gradient and the tint to whatever
 * was emitted.
 */
#include "engine/ui/Graphic.h"

namespace engine {

UiLocalQuad Graphic::RectQuad(const UiBox& box, const UiBox& uv, std::uint32_t texture) {
    UiLocalQuad quad;
    // Top left, top right, bottom right, bottom left: the order screens read in.
    quad.position = {glm::vec2(box.min.x, box.max.y), box.max, glm::vec2(box.max.x, box.min.y), box.min};
    // Must list corners in the same order as the positions.
    quad.uv = {glm::vec2(uv.min.x, uv.max.y), uv.max, glm::vec2(uv.max.x, uv.min.y), uv.min};
    quad.texture = texture;
    return quad;
}

void Graphic::Emit(const UiBox& box, UiEmitContext&, std::vector<UiLocalQuad>& out) {
    out.push_back(RectQuad(box, {{0, 0}, {1, 1}}, 0));
}

std::vector<UiLocalQuad> Graphic::BuildQuads(const UiBox& box, UiEmitContext& context) {
    std::vector<UiLocalQuad> quads;
    Emit(box, context, quads);
    const float height = box.Size().y;
    const bool moved = material && material->MovesTexture();
    for (UiLocalQuad& quad : quads) {
        if (moved) {
            for (glm::vec2& uv : quad.uv) uv = uv * material->mainTextureScale + material->mainTextureOffset;
            quad.wrap = true;
        }
        for (std::size_t corner = 0; corner < quad.position.size(); ++corner) {
            Colour base = colour;
            if (gradient && height > 0) {
                // Measured against the whole box, not the quad, so a graphic of several quads
                // shows one continuous gradient. A corner 10 above the bottom of a 40 high box
                // gives 0.25.
                const float up = (quad.position[corner].y - box.min.y) / height;
                base = bottomColour + (colour - bottomColour) * up;
            }
            // Multiplies, so corner colours set by Emit survive.
            quad.colour[corner] *= base * tint_;
        }
    }
    return quads;
}

}  // namespace engine
