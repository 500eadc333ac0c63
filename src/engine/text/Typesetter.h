#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

/// Sets UTF-8 text into boxes with the content's fonts, and keeps the atlas that its quads point into. It caches
/// shaped paragraphs and rendered glyphs. Use it from one thread.
class Typesetter {
public:
    /// Reads fonts/fonts.json and its fonts from a content folder. Throws std::runtime_error naming what is wrong.
    explicit Typesetter(const std::filesystem::path& contentFolder);
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    /// Sets the text into a box of `box` pixels. "\n" breaks lines; `language` picks the fonts and their order, and an
    /// unknown one gets the table's default. Sizes are whole pixels. Throws std::runtime_error only when shaping fails.
    TextLayout Layout(std::string_view text, const TextStyle& style, glm::vec2 box, std::string_view language);

    /// The size the text asks for at the style's size, outline included: its widest line and the height of its lines.
    /// With wrapping on, lines break at `maxWidth`.
    glm::vec2 Measure(std::string_view text, const TextStyle& style, std::string_view language,
                      float maxWidth = std::numeric_limits<float>::infinity());

    const GlyphAtlas& Atlas() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
