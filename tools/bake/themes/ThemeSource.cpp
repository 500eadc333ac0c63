/*
 * Turns JSON theme text into a ThemeSource whose colours parse and whose numbers lie in range, and
 * turns its colour texts into float channels. Reading fills the struct first, then the palette is
 * tried, then the numbers are checked one by one. The first bad value throws a runtime_error that
 * starts with the field's path, so later faults stay unreported until it is mended.
 */
#include "bake/themes/ThemeSource.h"

#include <fmt/format.h>

#include <stdexcept>

#include "bake/toys/Colour.h"
#include "engine/fields/Json.h"

namespace bake {
namespace {

constexpr float kMinSize = 4.0f;
constexpr float kMaxSize = 512.0f;
constexpr float kMaxGap = 32.0f;
constexpr float kMaxAspect = 16.0f;
constexpr float kMaxDensity = 64.0f;

[[noreturn]] void Fail(const std::string& place, const std::string& problem) {
    throw std::runtime_error(place + ": " + problem);
}

glm::vec3 ColourAt(const std::string& text, const std::string& place) {
    const std::optional<Colour> colour = ParseColour(text);
    if (!colour) Fail(place, fmt::format("\"{}\" is no #rrggbb colour", text));
    // Dividing by 255 maps "#ff4a4a" to about (1, 0.29, 0.29).
    return glm::vec3((*colour)[0], (*colour)[1], (*colour)[2]) / 255.0f;
}

void CheckRange(float value, float least, float most, const std::string& place) {
    // The negated test also rejects NaN, which fails both comparisons; the limits themselves pass.
    if (!(value >= least && value <= most)) Fail(place, fmt::format("{} is not from {} to {}", value, least, most));
}

}  // namespace

ThemeSource ReadThemeSource(std::string_view text) {
    ThemeSource theme;
    engine::ReadValue(engine::Json::Parse(text), engine::RefTo(theme), {.strict = true});
    // The result is dropped: the call is here to throw on a bad colour, and callers convert again
    // through PaletteOf.
    PaletteOf(theme.palette);
    const PatternSource& p = theme.pattern;
    CheckRange(p.size, kMinSize, kMaxSize, "pattern.size");
    CheckRange(p.width, 0, 1, "pattern.width");
    // The limits mirror each other, 1/16 to 16, and keep zero out.
    CheckRange(p.aspect, 1 / kMaxAspect, kMaxAspect, "pattern.aspect");
    CheckRange(p.offset, 0, 1, "pattern.offset");
    CheckRange(p.gap, 0, kMaxGap, "pattern.gap");
    CheckRange(p.density, 0, kMaxDensity, "pattern.density");
    CheckRange(p.flecks, 0, kMaxDensity, "pattern.flecks");
    CheckRange(p.mottle, 0, 1, "pattern.mottle");
    CheckRange(p.grain, 0, 1, "pattern.grain");
    CheckRange(p.contrast, 0, 1, "pattern.contrast");
    CheckRange(theme.cellPattern, 0, 1, "cellPattern");
    return theme;
}

ThemePalette PaletteOf(const PaletteSource& source) {
    ThemePalette palette{
        .ground = ColourAt(source.ground, "palette.ground"),
        .pattern = ColourAt(source.pattern, "palette.pattern"),
        .accent = ColourAt(source.accent, "palette.accent"),
        .cell = ColourAt(source.cell, "palette.cell"),
        .edge = ColourAt(source.edge, "palette.edge"),
        .glow = ColourAt(source.glow, "palette.glow"),
        .warning = ColourAt(source.warning, "palette.warning"),
        .all = {},
    };
    // With no extra colours the list still holds these two.
    palette.all = {palette.pattern, palette.accent};
    for (std::size_t i = 0; i < source.more.size(); ++i) {
        palette.all.push_back(ColourAt(source.more[i], fmt::format("palette.more[{}]", i)));
    }
    return palette;
}

}  // namespace bake
