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

/// Sprites that share pages, apart from the rest: a screen that draws a few of them uploads their pages only.
struct SpritePageSet {
    /// Named in errors.
    std::string name;
    /// Folders below sprites/ ("buttons") and single sprites ("backgrounds/level_room"). A sprite named itself goes
    /// with its own set, whatever set its folder is in.
    std::vector<std::string> members;
};

struct SpriteAtlasOptions {
    /// Sprites are drawn this many times their authored size; the index gives sizes and borders at 1x.
    int scale = 2;
    /// The side of a page. Small pages keep what a screen uploads close to what it draws, and a first upload short.
    int pageSize = 1024;
    /// A sprite too big for a page takes a page of its own, of its size, up to this side.
    int largestPage = 2048;
    /// Each set is packed on pages of its own, in the order given; every sprite that no set takes shares pages with
    /// the others of its folder only, folder by folder in name order.
    std::vector<SpritePageSet> pageSets;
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

/// Reads the page sets table, {"SET": ["FOLDER", "FOLDER/NAME", ...]}. Throws std::runtime_error naming the table
/// and the set for a malformed entry or a member given twice; members that name no sprite fail the bake itself.
std::vector<SpritePageSet> ReadPageSets(const std::string& text);

/// Adds the job that bakes every SVG below sprites/, with the slice table sprites/slices.json and the page sets of
/// sprites/pages.json, into sprites/atlas_N.png and sprites/sprites.json. Every toy's icon joins them as the sprite
/// "toys/NAME", so that panels can show the toys themselves; the toys are baked first. Each collection card's model
/// also answers to "cards/card_icon_MODELID", the picture of the toy the card stands for, for the cards caught in a
/// level.
void AddSpriteJobs(Bakery& bakery);

/// Lays every baked sprite out at 1x on a mid-grey sheet, each named under it; a sliced sprite is shown stretched too.
void WriteSpriteSheet(const Bakery& bakery, const Path& file);

}  // namespace bake
