/*
 * Draws text as glyph quads standing in the world. Prepare lays the text out once per draw, and
 * Collect places that stored layout for each camera, so a change of text shows only after the next
 * Prepare.
 */
#include "engine/render/WorldText.h"

#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextService.h"

namespace engine {

ENGINE_COMPONENT(WorldText)

std::string WorldText::Shown() const {
    return TextService::Shown(text, key);
}

void WorldText::Prepare() {
    const std::string shown = Shown();
    // Dropping the old layout first makes emptied text disappear, as Collect skips a layout
    // without quads.
    layout_ = {};
    if (shown.empty()) return;
    const TextStyle style =
        TextService::Lettering(size, horizontal, vertical, fillTop, fillBottom, outlineColour, outlineWidth);
    layout_ = TextService::Setter().Layout(shown, style, box, StringTable::Get().Language());
}

void WorldText::Collect(const Camera& camera, ScenePasses& out) {
    if (layout_.quads.empty()) return;
    const Node& node = GetNode();
    glm::vec3 origin = node.Position();
    glm::vec3 right = node.Right();
    glm::vec3 up = node.Up();
    glm::vec2 scale = glm::vec2(node.LossyScale()) * worldPerPixel;
    // Only the axes come from the camera; position and scale remain the node's.
    if (faceCamera) {
        right = camera.rotation * glm::vec3(1, 0, 0);
        up = camera.rotation * glm::vec3(0, 1, 0);
    }
    // Text pixels count from the box's top left downwards; the box's middle sits on the node.
    const auto place = [&](glm::vec2 pixel) {
        // For a 200 by 100 box at scale 0.01, pixel (0, 0) lands 1 unit left of the node and 0.5
        // above it.
        return origin + right * ((pixel.x - box.x * 0.5f) * scale.x) + up * ((box.y * 0.5f - pixel.y) * scale.y);
    };
    QuadBatch batch;
    for (const GlyphQuad& glyph : layout_.quads) {
        Quad quad;
        quad.corners = {place(glyph.min), place({glyph.max.x, glyph.min.y}), place(glyph.max),
                        place({glyph.min.x, glyph.max.y})};
        quad.uvRect = {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y};
        // Multiplying corner by corner tints the glyph while keeping any gradient across it.
        for (std::size_t i = 0; i < 4; ++i) quad.colours[i] = glyph.colours[i] * colour;
        // Glyphs may lie on different atlas pages, so each quad names its own texture.
        quad.texture = TextureId{TextService::TextureOf(TextService::MarkerOf(glyph.page))};
        batch.Add(quad);
    }
    out.Add(std::move(batch), Clip());
}

}  // namespace engine
