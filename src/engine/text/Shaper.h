#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontSet.h"
#include "engine/text/Utf8.h"

namespace engine {

/// One glyph of a shaped paragraph. Lengths are fractions of the em, so one shaping serves every size.
struct ShapedGlyph {
    int face = 0;
    /// Zero for a character that no face has: it takes no room and is not drawn.
    unsigned index = 0;
    /// The character, counted in the paragraph, where the glyph's cluster starts.
    int cluster = 0;
    float advance = 0;
    float xOffset = 0;
    /// Upwards, as fonts measure it.
    float yOffset = 0;
};

/// A paragraph shaped once with fallback faces, bidirectional reordering and joining.
struct ShapedParagraph {
    DecodedText text;
    /// The whole paragraph in visual order, left to right. A line's glyphs are those of its characters, in this order.
    std::vector<ShapedGlyph> glyphs;
    /// Per character: the width of the cluster that starts there, and zero elsewhere.
    std::vector<float> advances;
    std::vector<bool> opportunities;
    bool rightToLeft = false;
};

/// Shapes paragraphs and keeps them, since texts are laid out again at each size that best fit tries.
class Shaper {
public:
    explicit Shaper(const FontSet& fonts) : fonts_(fonts) {}

    /// `paragraph` holds no line feed. A character that no face of the language has is reported once as a fault.
    std::shared_ptr<const ShapedParagraph> Shape(std::string_view paragraph, std::string_view language);

    /// More paragraphs than this empty the cache, which keeps memory bounded for texts that change every frame.
    static constexpr std::size_t kCachedParagraphs = 2048;

private:
    std::vector<int> PickFaces(std::u32string_view text, const FontTable::Language& language);
    ShapedParagraph Run(std::string_view paragraph, std::string_view language);

    const FontSet& fonts_;
    std::unordered_map<std::string, std::shared_ptr<const ShapedParagraph>> cache_;
    std::set<char32_t> reported_;
};

}  // namespace engine
