#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/fields/Fields.h"

namespace bake {

/// How a theme's box bottom is drawn.
enum class PatternKind {
    Stripes,
    Checks,
    Gingham,
    Dots,
    Diamonds,
    Waves,
    Tiles,
    Planks,
    Patchwork,
    Grass,
    Sand,
    Ice,
    Sprinkles,
    Tatami,
    Weave
};
ENGINE_ENUM_NAMES(PatternKind, stripes, checks, gingham, dots, diamonds, waves, tiles, planks, patchwork, grass, sand,
                  ice, sprinkles, tatami, weave)

/// The colours of a theme, as "#rrggbb" texts.
struct PaletteSource {
    /// The bottom's main colour and the pattern's two colours.
    std::string ground;
    std::string pattern;
    std::string accent;
    /// More pattern colours, for the kinds that pick among many (patchwork, sprinkles, dots).
    std::vector<std::string> more;
    /// The slot cell's light colour, its rim, the glow of a filled cell and the tint of the warning cell.
    std::string cell;
    std::string edge;
    std::string glow;
    std::string warning = "#ff4a4a";

    ENGINE_FIELDS(ground, pattern, accent, more, cell, edge, glow, warning)
};

/// The pattern's parameters. Which ones a kind reads is listed in the folder's README.
struct PatternSource {
    PatternKind kind = PatternKind::Stripes;
    /// Pixels of one repeat; rounded so that a whole number of repeats spans the texture.
    float size = 64.0f;
    /// Share of a repeat taken by the stripe, dot, line or border, 0 to 1.
    float width = 0.5f;
    /// A tile's width over its height.
    float aspect = 1.0f;
    /// How far each row of tiles is shifted, as a share of a tile.
    float offset = 0.0f;
    /// Pixels of the gap between tiles, planks and patches.
    float gap = 3.0f;
    /// Stripes, checks and gingham run at 45 degrees.
    bool diagonal = false;
    /// How many blades, grains or sprinkles per 64 x 64 pixels.
    float density = 4.0f;
    /// How many small specks in the accent per 64 x 64 pixels, over any pattern.
    float flecks = 0.0f;
    /// Strength of the soft large blotches and of the fine per-pixel grain, 0 to 1.
    float mottle = 0.15f;
    float grain = 0.04f;
    /// How much of the pattern shows over the ground colour, 0 to 1: lower is calmer.
    float contrast = 1.0f;
    std::uint32_t seed = 1;

    ENGINE_FIELDS(kind, size, width, aspect, offset, gap, diagonal, density, flecks, mottle, grain, contrast, seed)
};

struct ThemeSource {
    PaletteSource palette;
    PatternSource pattern;
    /// How strongly a faint copy of the bottom's pattern shows inside the normal cell, 0 to 1.
    float cellPattern = 0.08f;

    ENGINE_FIELDS(palette, pattern, cellPattern)
};

/// A theme's colours, checked and turned into 0-1 channels.
struct ThemePalette {
    glm::vec3 ground, pattern, accent, cell, edge, glow, warning;
    /// The pattern colour, the accent and the extra colours, in that order.
    std::vector<glm::vec3> all;
};

/// Reads and checks a theme source. Throws naming the field at fault.
ThemeSource ReadThemeSource(std::string_view text);

ThemePalette PaletteOf(const PaletteSource& source);

}  // namespace bake
