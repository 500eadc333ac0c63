/*
 * Renders glyphs with FreeType and keeps the results by face, glyph index, pixel size and outline
 * width. Get answers from the map or calls Render, which loads the glyph, strokes it if asked,
 * turns it into a bitmap and copies that into the atlas. Failures come back as empty images and
 * are kept as well, so they are logged once per key and not on every draw.
 */
#include "engine/text/GlyphCache.h"

#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/core/Log.h"

namespace engine {
namespace {

/// FreeType's 26.6 and 16.16 fixed point.
constexpr float kFixedOne = 64;

/// Outline widths are kept to a quarter pixel, so that sizes that best fit scales to share glyphs.
constexpr float kOutlineSteps = 4;

std::uint64_t KeyOf(int face, unsigned index, int pixelSize, int outlineSteps) {
    // The fields keep to their own bits while outline steps and pixel size stay below 4096 and the
    // face id below 256.
    return (std::uint64_t(face) << 56) ^ (std::uint64_t(index) << 24) ^ (std::uint64_t(pixelSize) << 12) ^
           std::uint64_t(outlineSteps);
}

/// Owns an FT_Glyph for the span of one render.
struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    ~GlyphHolder() {
        if (glyph) FT_Done_Glyph(glyph);
    }
};

}  // namespace

GlyphCache::GlyphCache(const FontSet& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {
    if (FT_Stroker_New(fonts_.Library(), &stroker_) != 0) {
        throw std::runtime_error("FreeType has no stroker");
    }
}

GlyphCache::~GlyphCache() {
    // The stroker belongs to the font set's library, so the cache must be destroyed before the
    // FontSet.
    FT_Stroker_Done(stroker_);
}

const GlyphImage& GlyphCache::Get(int face, unsigned index, int pixelSize, float outline) {
    // A width of 1.3 pixels gives 5.2, rounded to 5 steps, and is rendered as 1.25.
    const int steps = int(std::nearbyint(outline * kOutlineSteps));
    const std::uint64_t key = KeyOf(face, index, pixelSize, steps);
    if (const auto found = images_.find(key); found != images_.end()) return found->second;
    // References handed out stay valid as the map grows, since rehashing does not move its
    // elements and none are erased.
    return images_.emplace(key, Render(face, index, pixelSize, steps / kOutlineSteps)).first->second;
}

GlyphImage GlyphCache::Render(int face, unsigned index, int pixelSize, float outline) {
    const FT_Face drawing = fonts_.GetFace(face).drawing;
    GlyphHolder holder;
    if (FT_Set_Pixel_Sizes(drawing, 0, pixelSize) != 0 ||
        FT_Load_Glyph(drawing, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(drawing->glyph, &holder.glyph) != 0) {
        LogWarning("text: glyph {} of face {} does not load at {} px", index, face, pixelSize);
        return {};
    }
    if (outline > 0) {
        FT_Stroker_Set(stroker_, FT_Fixed(outline * kFixedOne), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // On success the stroked glyph replaces the one in the holder and the old one is freed, as
        // with the bitmap below; the holder frees whichever is left.
        if (FT_Glyph_Stroke(&holder.glyph, stroker_, true) != 0) return {};
    }
    if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) return {};
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
    const FT_Bitmap& pixels = bitmap->bitmap;
    // A glyph without ink, such as a space, takes no room in the atlas.
    if (pixels.width == 0 || pixels.rows == 0 || pixels.pitch <= 0) return {};
    GlyphImage image{.empty = false, .bearing = {bitmap->left, bitmap->top}};
    try {
        image.place = atlas_.Add(int(pixels.width), int(pixels.rows), pixels.buffer, pixels.pitch);
    } catch (const std::invalid_argument& error) {
        LogError("text: {}", error.what());
        return {};
    }
    return image;
}

}  // namespace engine
