#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/text/FontSet.h"
#include "engine/text/GlyphAtlas.h"

typedef struct FT_StrokerRec_* FT_Stroker;

namespace engine {

/// A rendered glyph: where its bitmap sits in the atlas and where it sits against the pen.
struct GlyphImage {
    bool empty = true;
    GlyphAtlas::Place place;
    /// From the pen to the bitmap's left edge, and up from the baseline to its top edge.
    glm::ivec2 bearing{0};
};

/// Renders each glyph once per face, size and outline width into the atlas.
class GlyphCache {
public:
    GlyphCache(const FontSet& fonts, GlyphAtlas& atlas);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// The glyph's fill when `outline` is zero, else the glyph grown by `outline` pixels with round joins.
    const GlyphImage& Get(int face, unsigned index, int pixelSize, float outline);

private:
    GlyphImage Render(int face, unsigned index, int pixelSize, float outline);

    const FontSet& fonts_;
    GlyphAtlas& atlas_;
    FT_Stroker stroker_ = nullptr;
    std::unordered_map<std::uint64_t, GlyphImage> images_;
};

}  // namespace engine
