#pragma once

#include <glm/vec4.hpp>

namespace engine {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// What happens to lines that do not fit the box's height.
enum class Overflow {
    /// They are laid out past the box's edge.
    Overflow,
    /// Whole lines past the box's bottom are dropped.
    Truncate,
};

/// How a text is set: its size, its lines, and the colours of its fill and outline.
struct TextStyle {
    /// Pixels per em. With best fit, the largest size tried.
    float size = 32;
    /// Best fit picks the largest whole pixel size from `minSize` to `size` at which the text fits its box.
    bool bestFit = false;
    float minSize = 12;
    /// A multiple of the font's own line height.
    float lineSpacing = 1;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    /// Wraps lines at the box's width; explicit line breaks always apply.
    bool wrap = true;
    Overflow overflow = Overflow::Overflow;
    /// The fill runs from the top colour at the letters' tops to the bottom colour at their baseline.
    glm::vec4 top{1, 1, 1, 1};
    glm::vec4 bottom{1, 1, 1, 1};
    glm::vec4 outlineColour{0, 0, 0, 1};
    /// Pixels at `size`; smaller sizes that best fit picks get a proportionally thinner outline. Zero for none.
    float outlineWidth = 0;
};

}  // namespace engine
