#pragma once

#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// A picture on the CPU that text quads are blended onto, as the renderer would draw them, to look at in tests.
class TextPicture {
public:
    TextPicture(int width, int height, glm::vec4 background);

    /// Blends each quad in order: the atlas gives coverage, the corner colours blend across the quad.
    void Draw(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 at);
    glm::vec4 At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void WritePng(const std::filesystem::path& file) const;

private:
    void DrawQuad(const GlyphQuad& quad, const GlyphAtlas& atlas, glm::vec2 at);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace engine
