#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// One textured rectangle of a laid-out text, in pixels from the box's top left corner with y growing downwards.
struct GlyphQuad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    /// Texture coordinates on the atlas page, from 0 to 1; `uvMin` belongs to `min`.
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
    int page = 0;
    /// Corner colours: top left, top right, bottom right, bottom left. The page gives the coverage.
    std::array<glm::vec4, 4> colours{};
    bool outline = false;
};

/// One line of a laid-out text.
struct TextLine {
    /// Byte range in the text given to the layout; the break's spaces and line feed are not in it.
    int begin = 0;
    int end = 0;
    /// Left edge and width of its letters in the box, and its baseline, all in pixels with y down.
    float x = 0;
    float width = 0;
    float baseline = 0;
    /// Whether the line was cut inside a word because the word alone is wider than the box.
    bool brokenWord = false;
};

/// A text set into a box: its lines and the quads that draw it, outline quads before fill quads.
struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;
    /// The pixel size used, which best fit may have made smaller than the style's.
    float size = 0;
    /// Width of the widest line and height of all lines, outline included.
    glm::vec2 extent{0};
    /// Whether every line fits the box's width without breaking a word and all lines fit its height.
    bool fits = true;
    /// Whether the first paragraph reads right to left.
    bool rightToLeft = false;
};

}  // namespace engine
