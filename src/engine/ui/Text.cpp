/*
 * Turns a string into textured glyph quads in the node's local space. Measuring and drawing both
 * go through Shown and Style, so they agree on the string and the lettering; the language is read
 * from the string table on each call.
 */
#include "engine/ui/Text.h"

#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/TextService.h"

namespace engine {

ENGINE_COMPONENT(Text)

std::string Text::Shown() const {
    return TextService::Shown(text, key);
}

TextStyle Text::Style() const {
    TextStyle style =
        TextService::Lettering(size, horizontal, vertical, fillTop, fillBottom, outlineColour, outlineWidth);
    style.bestFit = bestFit;
    style.minSize = minSize;
    style.lineSpacing = lineSpacing;
    style.wrap = wrap;
    return style;
}

glm::vec2 Text::PreferredSize() {
    return TextService::Setter().Measure(Shown(), Style(), StringTable::Get().Language());
}

void Text::Emit(const UiBox& box, UiEmitContext&, std::vector<UiLocalQuad>& out) {
    const std::string shown = Shown();
    if (shown.empty()) return;
    const TextLayout layout = TextService::Setter().Layout(shown, Style(), box.Size(), StringTable::Get().Language());
    for (const GlyphQuad& glyph : layout.quads) {
        // The layout counts from the box's top left downwards; the interface's local space has y up.
        const glm::vec2 topLeft{box.min.x + glyph.min.x, box.max.y - glyph.min.y};
        const glm::vec2 bottomRight{box.min.x + glyph.max.x, box.max.y - glyph.max.y};
        UiLocalQuad quad;
        // Corners run top left, top right, bottom right, bottom left; the texture coordinates
        // below must keep the same order.
        quad.position = {topLeft, glm::vec2(bottomRight.x, topLeft.y), bottomRight,
                         glm::vec2(topLeft.x, bottomRight.y)};
        // The atlas counts v down its rows; the interface's texture space has v up, like its positions.
        const glm::vec2 uvTopLeft{glyph.uvMin.x, 1 - glyph.uvMin.y};
        const glm::vec2 uvBottomRight{glyph.uvMax.x, 1 - glyph.uvMax.y};
        quad.uv = {uvTopLeft, glm::vec2(uvBottomRight.x, uvTopLeft.y), uvBottomRight,
                   glm::vec2(uvTopLeft.x, uvBottomRight.y)};
        quad.colour = glyph.colours;
        quad.texture = TextService::MarkerOf(glyph.page);
        out.push_back(quad);
    }
}

}  // namespace engine
