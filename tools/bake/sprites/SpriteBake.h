#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bake/Bakery.h"
#include "bake/toys/Picture.h"

namespace bake {

/// One source of a sprite: an SVG, or a picture already drawn at the atlas's scale (a toy's icon).
struct SpriteSource {
    /// "group/NAME": its path below sprites/ without the extension.
    std::string name;
    /// Named in errors.
    std::string file;
    std::string text;
    std::optional<Picture> drawn;
};

struct SpriteAtlasOptions {
    /// Sprites are drawn this many times their authored size; the index gives sizes and borders at 1x.
    int scale = 2;
    int pageSize = 2048;
    /// Pixels around each sprite, in page pixels, filled with copies of its edge so that sampling does not bleed.
    int padding = 2;
    /// Further names of sprites, each showing its target's picture: {"group/ALIAS": "group/NAME"}.
    std::map<std::string, std::string> aliases;
};

struct BakedSpriteAtlas {
    std::vector<Picture> pages;
    /// The text of sprites.json; page files are named atlas_N.png.
    std::string index;
};

/// The number of pages that the sources need, without drawing them. Throws as BakeSpriteAtlas does for sources.
int CountSpritePages(const std::vector<SpriteSource>& sources, const SpriteAtlasOptions& options = {});
/// Draws and packs the sprites. `slices` is the text of the slice table, {"group/NAME": [left, top, right, bottom]}
/// in pixels at 1x. Throws std::runtime_error naming the file for an SVG that does not parse, and naming the table
/// for an entry without a sprite or with borders that do not fit it.
BakedSpriteAtlas BakeSpriteAtlas(const std::vector<SpriteSource>& sources, const std::string& slices,
                                 const SpriteAtlasOptions& options = {});

/// Adds the job that bakes every SVG below sprites/, with the slice table sprites/slices.json, into
/// sprites/atlas_N.png and sprites/sprites.json. Every toy's icon joins them as the sprite "toys/NAME", so that
/// panels can show the toys themselves; the toys are baked first. Each collection card's model also answers to
/// "cards/card_icon_MODELID", the picture of the toy the card stands for, for the cards caught in a level.
void AddSpriteJobs(Bakery& bakery);

/// Lays every baked sprite out at 1x on a mid-grey sheet, each named under it; a sliced sprite is shown stretched too.
void WriteSpriteSheet(const Bakery& bakery, const Path& file);

}  // namespace bake
