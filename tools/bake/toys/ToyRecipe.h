#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/fields/Fields.h"

namespace bake {

/// Copies of a part, each turned, moved and scaled by one more step than the last.
struct RepeatRecipe {
    int count = 1;
    /// Degrees about x, y and z per step (applied as for a part's rotation), about the toy's origin.
    std::vector<float> rotate;
    std::vector<float> offset;
    float scale = 1.0f;

    ENGINE_FIELDS(count, rotate, offset, scale)
};

/// One coloured primitive of a toy, as written in its recipe. Which fields apply depends on `shape`.
struct PartRecipe {
    std::string shape;
    std::string colour;
    float gloss = 0.5f;
    std::vector<float> position;
    /// Degrees, applied about z, then x, then y.
    std::vector<float> rotation;
    /// One number for all three axes, or three.
    std::vector<float> scale;
    /// Letters of the planes to mirror in, such as "x": each adds a mirrored copy of all copies so far.
    std::string mirror;
    std::optional<RepeatRecipe> repeat;
    /// Positions to place one copy each at, in place of `position`.
    std::vector<std::vector<float>> at;
    /// "auto", "own", "none" or the name of a group of parts that share one hull.
    std::string hull = "auto";

    // superellipsoid
    std::vector<float> radii;
    std::vector<float> exponents;
    // ring
    float major = 0.0f;
    float minor = 0.0f;
    float arc = 360.0f;
    // lathe: [radius, y] or [radius, y, 1] for a crease, from bottom to top
    std::vector<std::vector<float>> profile;
    // extrusion: [x, y] around the shape, extruded along z
    std::vector<std::vector<float>> outline;
    float depth = 0.0f;
    float bevel = 0.0f;
    /// Whether a lathe profile or an outline is drawn as a curve through its points.
    bool smooth = true;

    ENGINE_FIELDS(shape, colour, gloss, position, rotation, scale, mirror, repeat, at, hull, radii, exponents, major,
                  minor, arc, profile, outline, depth, bevel, smooth)
};

/// A toy: its family and the parts it is made of.
struct ToyRecipe {
    std::string family;
    std::vector<PartRecipe> parts;
    /// Degrees: how far the icon's camera turns about y and looks down.
    float iconYaw = -30.0f;
    float iconPitch = 25.0f;

    ENGINE_FIELDS(family, parts, iconYaw, iconPitch)
};

/// Reads and checks a recipe. Throws naming the field at fault.
ToyRecipe ReadToyRecipe(std::string_view text);

}  // namespace bake
