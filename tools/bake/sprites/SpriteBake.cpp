/*
 * Bakes the SVG sprites and the toys' icons into atlas pages with a JSON index, and can draw the
 * finished atlas as a labelled sheet. AddSpriteJobs reads the sources and tables, works out how
 * many pages there will be, and hands the bakery a job that does the drawing. Counting and drawing
 * share PackSprites and the same options, because the page files are declared before the job runs.
 * Lists of sources, sizes, names, pictures and placements run in parallel by index. Sizes come in
 * two units: authored pixels, and page pixels, which are authored pixels times the scale.
 */
#include "bake/sprites/SpriteBake.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "bake/sprites/AtlasPacker.h"
#include "bake/sprites/SvgPicture.h"
#include "engine/fields/Json.h"

namespace bake {
namespace {

constexpr const char* kSprites = "sprites";
constexpr const char* kSlices = "sprites/slices.json";
constexpr const char* kIndex = "sprites/sprites.json";
constexpr const char* kPageSets = "sprites/pages.json";
constexpr const char* kModels = "models";
constexpr const char* kIcons = "icons";
constexpr std::string_view kToyGroup = "toys/";
constexpr const char* kCardTable = "tables/Collection_card.json";
constexpr std::string_view kCardIcon = "cards/card_icon_";

using Borders = std::array<int, 4>;

Path PageFile(int page) {
    return Path(kSprites) / fmt::format("atlas_{}.png", page);
}

// Gets a sprite's authored size without drawing it. A ready picture is already at page scale, so
// its size is divided: 256 pixels at scale 2 are 128 authored ones. The picture in the result is
// left empty in that case.
SvgPicture Measure(const SpriteSource& source, int scale = 2) {
    if (source.drawn) return {Picture(), source.drawn->width / scale, source.drawn->height / scale};
    try {
        return MeasureSvg(source.text);
    } catch (const std::exception& error) {
        throw std::runtime_error(source.file + ": " + error.what());
    }
}

// Page-pixel sizes for packing, taken from measurements alone. Appends the source files to names,
// so that a sprite too big for a page is reported by its file.
std::vector<glm::ivec2> PageSizes(const std::vector<SpriteSource>& sources, int scale,
                                  std::vector<std::string>& names) {
    std::vector<glm::ivec2> sizes;
    for (const SpriteSource& source : sources) {
        const SvgPicture measured = Measure(source, scale);
        sizes.push_back(glm::ivec2(measured.width, measured.height) * scale);
        names.push_back(source.file);
    }
    return sizes;
}

/// The folder a sprite is in: its name up to the first slash.
std::string FolderOf(const std::string& name) {
    // A name without a slash is its own folder, as find then returns npos and substr keeps
    // everything: "ui/button" gives "ui", "logo" gives "logo".
    return name.substr(0, name.find('/'));
}

/// The group of pages each sprite goes on: its page set's, or after the sets, its folder's.
std::vector<std::size_t> PageGroups(const std::vector<SpriteSource>& sources, const std::vector<SpritePageSet>& sets,
                                    std::size_t& groupCount) {
    // Maps a member, either a sprite or a folder, to its set. A name in two sets would leave its
    // page undecided, so that is an error.
    std::map<std::string, std::size_t> setOf;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        for (const std::string& member : sets[set].members) {
            if (!setOf.emplace(member, set).second) {
                throw std::runtime_error(
                    fmt::format("{}: '{}': '{}' is in another set too", kPageSets, sets[set].name, member));
            }
        }
    }
    // Folders are numbered once all are known, in name order, so that the order of the sources does not matter.
    std::set<std::string> named;
    std::map<std::string, std::size_t> folderGroups;
    std::vector<std::optional<std::size_t>> inSet(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string& name = sources[i].name;
        // The sprite's own name is tried before its folder, so one sprite can be set apart from
        // the rest of a folder.
        auto set = setOf.find(name);
        if (set == setOf.end()) set = setOf.find(FolderOf(name));
        if (set == setOf.end()) {
            folderGroups.emplace(FolderOf(name), 0);
            continue;
        }
        inSet[i] = set->second;
        named.insert(set->first);
    }
    // Members that no sprite matched are refused, so a misspelt name in the table does not go
    // unnoticed.
    for (const auto& [member, set] : setOf) {
        if (!named.contains(member)) {
            throw std::runtime_error(
                fmt::format("{}: '{}': there is no sprite or folder '{}'", kPageSets, sets[set].name, member));
        }
    }
    groupCount = sets.size();
    // Folder groups are numbered after the sets, in the map's name order: with two sets, the
    // folders cards and ui become groups 2 and 3.
    for (auto& [folder, group] : folderGroups) group = groupCount++;
    std::vector<std::size_t> groups(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        groups[i] = inSet[i] ? *inSet[i] : folderGroups.at(FolderOf(sources[i].name));
    return groups;
}

/// Packs each group of sprites onto pages of its own; pages are numbered group by group.
PackedAtlas PackSprites(const std::vector<SpriteSource>& sources, const std::vector<glm::ivec2>& sizes,
                        const std::vector<std::string>& names, const SpriteAtlasOptions& options) {
    std::size_t groupCount = 0;
    const std::vector<std::size_t> groups = PageGroups(sources, options.pageSets, groupCount);
    PackedAtlas atlas;
    atlas.placements.resize(sources.size());
    for (std::size_t group = 0; group < groupCount; ++group) {
        std::vector<std::size_t> members;
        std::vector<glm::ivec2> memberSizes;
        std::vector<std::string> memberNames;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (groups[i] != group) continue;
            members.push_back(i);
            memberSizes.push_back(sizes[i]);
            memberNames.push_back(names[i]);
        }
        if (members.empty()) continue;
        const PackedAtlas packed =
            PackAtlas(memberSizes, memberNames, options.pageSize, options.padding, options.largestPage);
        const int firstPage = int(atlas.pages.size());
        for (std::size_t m = 0; m < members.size(); ++m) {
            // PackAtlas numbers the group's pages from 0 and knows the sprites by their place in
            // the group, so both are translated: after two pages of earlier groups, the group's
            // page 0 becomes page 2, and members gives back the source index.
            atlas.placements[members[m]] = {firstPage + packed.placements[m].page, packed.placements[m].position};
        }
        atlas.pages.insert(atlas.pages.end(), packed.pages.begin(), packed.pages.end());
    }
    return atlas;
}

/// Checks every entry of the slice table against the sprites' authored sizes.
std::map<std::string, Borders> ReadSlices(const std::string& text, const std::map<std::string, glm::ivec2>& sizes) {
    std::map<std::string, Borders> slices;
    if (text.empty()) return slices;
    engine::Json table;
    try {
        table = engine::Json::Parse(text);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", kSlices, error.what()));
    }
    if (!table.IsObject()) throw std::runtime_error(fmt::format("{}: is not an object", kSlices));
    for (const auto& [name, value] : table.Members()) {
        const std::string place = fmt::format("{}: '{}'", kSlices, name);
        const auto sprite = sizes.find(name);
        if (sprite == sizes.end()) throw std::runtime_error(place + ": there is no sprite of that name");
        if (!value.IsList() || value.Items().size() != 4) {
            throw std::runtime_error(place + ": borders are four numbers: left, top, right, bottom");
        }
        Borders borders{};
        for (std::size_t side = 0; side < 4; ++side) {
            const engine::Json& number = value.Items()[side];
            // A fraction such as 1.5 differs from its floor and is refused, rather than being cut
            // to 1.
            if (!number.IsNumber() || number.AsDouble() < 0 || number.AsDouble() != std::floor(number.AsDouble())) {
                throw std::runtime_error(place + ": borders are whole pixels, not negative");
            }
            borders[side] = int(number.AsInteger());
        }
        const glm::ivec2 size = sprite->second;
        // Borders are in authored pixels. At least one pixel must remain between them: in a sprite
        // 20 wide, 9 and 10 pass, 10 and 10 do not.
        if (borders[0] + borders[2] >= size.x || borders[1] + borders[3] >= size.y) {
            throw std::runtime_error(fmt::format("{}: borders {} {} {} {} leave no middle in a sprite of {}x{}", place,
                                                 borders[0], borders[1], borders[2], borders[3], size.x, size.y));
        }
        slices[name] = borders;
    }
    return slices;
}

/// Copies the picture into the page at `at`, and its edge pixels outwards into the padding.
void Blit(const Picture& picture, Picture& page, glm::ivec2 at, int padding) {
    // The loops run past the picture on all sides and the clamps bring the source back to its
    // nearest edge pixel, so a corner's padding fills with the corner pixel. Texture filtering at
    // the rim then finds the sprite's own colour, not a neighbour's. PackAtlas keeps exactly this
    // padding free around the position, so the same padding must be passed to both.
    for (int y = -padding; y < picture.height + padding; ++y) {
        const int sourceY = std::clamp(y, 0, picture.height - 1);
        for (int x = -padding; x < picture.width + padding; ++x) {
            const int sourceX = std::clamp(x, 0, picture.width - 1);
            const std::uint8_t* from = picture.At(sourceX, sourceY);
            std::copy_n(from, 4, page.At(at.x + x, at.y + y));
        }
    }
}

void MakeAtlas(const std::vector<SpriteSource>& sources, const std::string& slices, const SpriteAtlasOptions& options,
               const Path& outputFolder) {
    const BakedSpriteAtlas atlas = BakeSpriteAtlas(sources, slices, options);
    for (std::size_t page = 0; page < atlas.pages.size(); ++page) {
        SavePng(atlas.pages[page], outputFolder / PageFile(int(page)));
    }
    WriteFile(outputFolder / kIndex, atlas.index);
}

/// A PNG as straight RGBA; cairo keeps it premultiplied.
Picture ReadPng(const Path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports failure through the surface's status, not with a null pointer, and the failed
    // surface is still destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(file.string() + ": cannot be read as a PNG");
    }
    cairo_surface_flush(surface);
    Picture picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t argb;
            // Cairo stores a pixel as a 32-bit number in the machine's byte order, so it is read
            // whole and split by shifts: alpha on top, then red, green and blue.
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const std::uint8_t a = argb >> 24;
            std::uint8_t* to = picture.At(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                const std::uint8_t premultiplied = (argb >> (16 - 8 * channel)) & 0xff;
                // Undoes the premultiplying, rounding to nearest: alpha 128 and a stored 64 give
                // (64 * 255 + 64) / 128 = 128. Fully transparent pixels become black, as their
                // colour is lost and an alpha of 0 cannot divide. The cap covers a stored value
                // above its alpha.
                to[channel] = a == 0 ? 0 : std::uint8_t(std::min(255, (premultiplied * 255 + a / 2) / a));
            }
            to[3] = a;
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

std::vector<SpriteSource> ReadSources(Bakery& bakery) {
    std::vector<SpriteSource> sources;
    for (const Path& file : bakery.List(kSprites, ".svg")) {
        // The file sprites/ui/button.svg becomes ui/button, with forward slashes whatever the
        // platform, as the tables and the index spell it.
        const Path name = file.lexically_relative(kSprites).replace_extension();
        sources.push_back({name.generic_string(), file.string(), ReadFile(bakery.Source(file)), std::nullopt});
    }
    // The toys' icons are the toy bake's output: let it finish first.
    std::vector<Path> recipes;
    for (const Path& file : bakery.List(kModels, ".json"))
        if (file.parent_path() == kModels) recipes.push_back(file);
    if (recipes.empty()) return sources;
    bakery.Flush();
    for (const Path& recipe : recipes) {
        const std::string name = recipe.stem().string();
        const Path icon = bakery.Output(Path(kIcons) / (name + ".png"));
        const std::string bytes = ReadFile(icon);
        // The PNG's bytes are kept as the source's text, so that a changed icon also changes the
        // job's inputs in AddSpriteJobs; the drawing uses the decoded picture.
        sources.push_back({std::string(kToyGroup) + name, icon.string(), bytes, ReadPng(icon)});
    }
    return sources;
}

/// "cards/card_icon_MODELID" for each collection card whose toy has an icon: the card's picture is its toy's.
std::map<std::string, std::string> CardIconAliases(const std::string& cardTable,
                                                   const std::vector<SpriteSource>& sources) {
    std::map<std::string, std::string> aliases;
    if (cardTable.empty()) return aliases;
    std::set<std::string> names;
    for (const SpriteSource& source : sources) names.insert(source.name);
    engine::Json rows;
    try {
        rows = engine::Json::Parse(cardTable);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", kCardTable, error.what()));
    }
    for (const engine::Json& row : rows.Items()) {
        const engine::Json* model = row.Find("ModelID");
        const engine::Json* picture = row.Find("PictureName");
        if (!model || !picture || !picture->IsText()) continue;
        const std::string toy = std::string(kToyGroup) + picture->AsText();
        // A card whose toy has no icon gets no alias, as BakeSpriteAtlas throws for an alias to a
        // sprite it does not know. Model 7 with the picture bear gives cards/card_icon_7, pointing
        // at toys/bear.
        if (names.contains(toy)) aliases.emplace(fmt::format("{}{}", kCardIcon, model->AsInteger()), toy);
    }
    return aliases;
}

}  // namespace

// Runs the packing on measured sizes and throws the placements away; the SVGs are not drawn.
int CountSpritePages(const std::vector<SpriteSource>& sources, const SpriteAtlasOptions& options) {
    std::vector<std::string> names;
    const std::vector<glm::ivec2> sizes = PageSizes(sources, options.scale, names);
    return int(PackSprites(sources, sizes, names, options).pages.size());
}

// Draws, packs, copies and writes the index as text, in source order with the aliases last. In the
// index, rect is in page pixels without the padding, while size and borders are in authored
// pixels.
BakedSpriteAtlas BakeSpriteAtlas(const std::vector<SpriteSource>& sources, const std::string& slices,
                                 const SpriteAtlasOptions& options) {
    std::vector<SvgPicture> pictures;
    std::map<std::string, glm::ivec2> authored;
    std::vector<glm::ivec2> sizes;
    std::vector<std::string> names;
    for (const SpriteSource& source : sources) {
        try {
            if (source.drawn) {
                pictures.push_back(
                    {*source.drawn, source.drawn->width / options.scale, source.drawn->height / options.scale});
            } else {
                pictures.push_back(DrawSvg(source.text, options.scale));
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(source.file + ": " + error.what());
        }
        // The index is keyed by name, so two sources with one name, such as an SVG and a toy's
        // icon, cannot both go in.
        if (!authored.emplace(source.name, glm::ivec2(pictures.back().width, pictures.back().height)).second) {
            throw std::runtime_error(source.file + ": another sprite is named " + source.name);
        }
        sizes.push_back({pictures.back().picture.width, pictures.back().picture.height});
        names.push_back(source.file);
    }
    const std::map<std::string, Borders> borders = ReadSlices(slices, authored);
    const PackedAtlas packed = PackSprites(sources, sizes, names, options);

    BakedSpriteAtlas atlas;
    for (glm::ivec2 size : packed.pages) atlas.pages.emplace_back(size.x, size.y);
    std::string index = fmt::format("{{\n\"scale\": {},\n\"pages\": [", options.scale);
    for (std::size_t page = 0; page < packed.pages.size(); ++page) {
        // The bare file name is written, as the index lies in the same folder as the pages.
        index += fmt::format("{}\n  {{\"file\": \"{}\", \"size\": [{}, {}]}}", page ? "," : "",
                             PageFile(int(page)).filename().string(), packed.pages[page].x, packed.pages[page].y);
    }
    index += "\n],\n\"sprites\": {";
    std::map<std::string, std::size_t> entries;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Placement& place = packed.placements[i];
        Blit(pictures[i].picture, atlas.pages[std::size_t(place.page)], place.position, options.padding);
        const auto sliced = borders.find(sources[i].name);
        const Borders sides = sliced == borders.end() ? Borders{} : sliced->second;
        index += fmt::format(
            "{}\n  \"{}\": {{\"page\": {}, \"rect\": [{}, {}, {}, {}], \"size\": [{}, {}], \"borders\": [{}, {}, {}, "
            "{}]}}",
            i ? "," : "", sources[i].name, place.page, place.position.x, place.position.y, sizes[i].x, sizes[i].y,
            pictures[i].width, pictures[i].height, sides[0], sides[1], sides[2], sides[3]);
        entries.emplace(sources[i].name, i);
    }
    // An alias repeats its target's entry under another name and adds no pixels. Targets are
    // looked up among the real sprites, so an alias of an alias is refused. The leading comma
    // needs no test, because a found target means that a sprite entry was written before.
    for (const auto& [alias, target] : options.aliases) {
        const auto found = entries.find(target);
        if (found == entries.end())
            throw std::runtime_error(fmt::format("sprite alias {}: no sprite {}", alias, target));
        if (authored.contains(alias))
            throw std::runtime_error(fmt::format("sprite alias {}: a sprite has that name", alias));
        const std::size_t i = found->second;
        const Placement& place = packed.placements[i];
        const auto sliced = borders.find(target);
        const Borders sides = sliced == borders.end() ? Borders{} : sliced->second;
        index += fmt::format(
            ",\n  \"{}\": {{\"page\": {}, \"rect\": [{}, {}, {}, {}], \"size\": [{}, {}], \"borders\": [{}, {}, "
            "{}, {}]}}",
            alias, place.page, place.position.x, place.position.y, sizes[i].x, sizes[i].y, pictures[i].width,
            pictures[i].height, sides[0], sides[1], sides[2], sides[3]);
    }
    index += "\n}\n}\n";
    atlas.index = std::move(index);
    return atlas;
}

// The order of the sets matters: PageGroups numbers the groups by it, and so the pages.
std::vector<SpritePageSet> ReadPageSets(const std::string& text) {
    std::vector<SpritePageSet> sets;
    if (text.empty()) return sets;
    engine::Json table;
    try {
        table = engine::Json::Parse(text);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", kPageSets, error.what()));
    }
    if (!table.IsObject()) throw std::runtime_error(fmt::format("{}: is not an object", kPageSets));
    for (const auto& [name, members] : table.Members()) {
        const std::string place = fmt::format("{}: '{}'", kPageSets, name);
        if (!members.IsList() || members.Items().empty()) {
            throw std::runtime_error(place + ": a set is a list of folders and sprites");
        }
        SpritePageSet set{name, {}};
        for (const engine::Json& member : members.Items()) {
            if (!member.IsText() || member.AsText().empty())
                throw std::runtime_error(place + ": members are names of folders or sprites");
            // PageGroups would report a repeat as belonging to another set, so it is caught here
            // with its own message.
            if (std::ranges::find(set.members, member.AsText()) != set.members.end())
                throw std::runtime_error(fmt::format("{}: '{}' is named twice", place, member.AsText()));
            set.members.push_back(member.AsText());
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

// Mistakes in the card table or the page sets surface here, when the job is added, since both are
// read for the options; those in the slice table surface when the job runs.
void AddSpriteJobs(Bakery& bakery) {
    std::vector<SpriteSource> sources = ReadSources(bakery);
    if (sources.empty()) return;
    const std::string slices = std::filesystem::exists(bakery.Source(kSlices)) ? ReadFile(bakery.Source(kSlices)) : "";
    const std::string cards =
        std::filesystem::exists(bakery.Source(kCardTable)) ? ReadFile(bakery.Source(kCardTable)) : "";
    const std::string pageSets =
        std::filesystem::exists(bakery.Source(kPageSets)) ? ReadFile(bakery.Source(kPageSets)) : "";
    SpriteAtlasOptions options;
    options.aliases = CardIconAliases(cards, sources);
    options.pageSets = ReadPageSets(pageSets);
    std::string inputs = slices + cards + pageSets;
    // Names go in with the contents, so a renamed sprite changes the inputs as well.
    for (const SpriteSource& source : sources) inputs += fmt::format("\n{}\n{}", source.name, source.text);
    std::vector<Path> outputs{kIndex};
    for (int page = 0, pages = CountSpritePages(sources, options); page < pages; ++page)
        outputs.push_back(PageFile(page));
    // The sources are moved into the job, so whatever else reads them, such as the inputs and the
    // page count above, has to come first. The job holds its own copies of the slices, options and
    // folder, since it may run after this function has returned.
    auto make = [sources = std::move(sources), slices, options, folder = bakery.Output("")] {
        MakeAtlas(sources, slices, options, folder);
    };
    bakery.Add({kSprites, std::move(inputs), std::move(outputs), std::move(make)});
}

namespace {

// The sprite sheet's layout, in pixels.
constexpr int kSheetWidth = 1600;
constexpr int kGap = 14;
constexpr int kLabel = 16;
constexpr double kLabelFont = 11.0;
// How far a sliced sprite is stretched for its second showing.
constexpr double kStretch = 1.9;

// One index entry: rect in page pixels as x, y, width, height; size and borders in authored
// pixels, which the sheet shows one to one.
struct SheetSprite {
    std::string name;
    int page = 0;
    glm::dvec4 rect{0};
    glm::dvec2 size{0};
    glm::dvec4 borders{0};
};

/// Draws `source` (page pixels) into `target` (sheet pixels).
void DrawPart(cairo_t* cr, cairo_surface_t* page, glm::dvec4 source, glm::dvec4 target) {
    // A sprite without a border on some side has empty parts there, and a scale of 0 would put the
    // cairo context into an error state.
    if (source.z <= 0 || source.w <= 0 || target.z <= 0 || target.w <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, target.x, target.y, target.z, target.w);
    cairo_clip(cr);
    cairo_translate(cr, target.x, target.y);
    cairo_scale(cr, target.z / source.z, target.w / source.w);
    // The offset is in source pixels, as the scale is already in force: it brings the part's
    // top-left corner to the target's, and the clip hides the rest of the page.
    cairo_set_source_surface(cr, page, -source.x, -source.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

/// Draws the sprite as a nine-slice image filling `target`.
void DrawSliced(cairo_t* cr, cairo_surface_t* page, const SheetSprite& sprite, double scale, glm::dvec4 target) {
    // The cuts on the page are scaled and those on the sheet are not, so corners keep their
    // authored size and the middle takes up the stretch. A sprite 40 wide with borders of 10, at
    // scale 2, is cut at 20 and 60 of its 80 page pixels; drawn 76 wide, its middle covers 56.
    const double sx[4] = {sprite.rect.x, sprite.rect.x + sprite.borders.x * scale,
                          sprite.rect.x + sprite.rect.z - sprite.borders.z * scale, sprite.rect.x + sprite.rect.z};
    const double sy[4] = {sprite.rect.y, sprite.rect.y + sprite.borders.y * scale,
                          sprite.rect.y + sprite.rect.w - sprite.borders.w * scale, sprite.rect.y + sprite.rect.w};
    // Whole pixels, so that the parts meet without a seam.
    const double tx[4] = {std::round(target.x), std::round(target.x + sprite.borders.x),
                          std::round(target.x + target.z - sprite.borders.z), std::round(target.x + target.z)};
    const double ty[4] = {std::round(target.y), std::round(target.y + sprite.borders.y),
                          std::round(target.y + target.w - sprite.borders.w), std::round(target.y + target.w)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            DrawPart(cr, page, {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]},
                     {tx[column], ty[row], tx[column + 1] - tx[column], ty[row + 1] - ty[row]});
        }
    }
}

}  // namespace

// Reads the index and pages back from the output folder, so the bake must have finished. Layout
// comes before drawing, because the sheet's height has to be known when its surface is made.
void WriteSpriteSheet(const Bakery& bakery, const Path& file) {
    const engine::Json index = engine::Json::Parse(ReadFile(bakery.Output(kIndex)));
    const double scale = index["scale"].AsDouble();
    std::vector<cairo_surface_t*> pages;
    for (const engine::Json& page : index["pages"].Items()) {
        pages.push_back(
            cairo_image_surface_create_from_png(bakery.Output(Path(kSprites) / page["file"].AsText()).c_str()));
    }
    std::vector<SheetSprite> sprites;
    for (const auto& [name, entry] : index["sprites"].Members()) {
        const auto& r = entry["rect"].Items();
        const auto& s = entry["size"].Items();
        const auto& b = entry["borders"].Items();
        sprites.push_back({name,
                           int(entry["page"].AsInteger()),
                           {r[0].AsDouble(), r[1].AsDouble(), r[2].AsDouble(), r[3].AsDouble()},
                           {s[0].AsDouble(), s[1].AsDouble()},
                           {b[0].AsDouble(), b[1].AsDouble(), b[2].AsDouble(), b[3].AsDouble()}});
    }
    // Sorting by name brings the sprites of a group together, which the row breaks below count on.
    std::ranges::sort(sprites, {}, &SheetSprite::name);

    // Rows fill left to right; each group starts a new row.
    struct Slot {
        glm::dvec2 at;
        double width;
    };
    std::vector<Slot> slots;
    glm::dvec2 cursor{kGap, kGap};
    double rowHeight = 0;
    std::string group;
    for (const SheetSprite& sprite : sprites) {
        const bool sliced = sprite.borders != glm::dvec4(0);
        // A sliced sprite is shown twice, plain and stretched, with a gap between: one 40 wide
        // takes 40 + 76 + 14 = 130. The minimum of 60 leaves some room for the label.
        const double width = std::max(sprite.size.x * (sliced ? 1 + kStretch : 1) + (sliced ? kGap : 0), 60.0);
        const std::string spriteGroup = sprite.name.substr(0, sprite.name.find('/'));
        // The test on cursor.x keeps a row from being closed while it is empty, as at the first
        // sprite or with one wider than the sheet.
        if ((cursor.x + width > kSheetWidth || spriteGroup != group) && cursor.x > kGap) {
            cursor = {kGap, cursor.y + rowHeight + kLabel + kGap};
            rowHeight = 0;
        }
        group = spriteGroup;
        slots.push_back({cursor, width});
        cursor.x += width + kGap;
        // The 1.3 is the height to which sliced sprites are stretched when drawn below; the two
        // must agree, or rows could overlap.
        rowHeight = std::max(rowHeight, sprite.size.y * (sliced ? 1.3 : 1.0));
    }
    const int height = int(cursor.y + rowHeight + kLabel + kGap);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelFont);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SheetSprite& sprite = sprites[i];
        const glm::dvec2 at = slots[i].at;
        cairo_surface_t* page = pages[std::size_t(sprite.page)];
        DrawPart(cr, page, sprite.rect, {at.x, at.y, sprite.size.x, sprite.size.y});
        double labelY = at.y + sprite.size.y;
        if (sprite.borders != glm::dvec4(0)) {
            const glm::dvec4 stretched{at.x + sprite.size.x + kGap, at.y, sprite.size.x * kStretch,
                                       sprite.size.y * 1.3};
            DrawSliced(cr, page, sprite, scale, stretched);
            labelY = at.y + stretched.w;
        }
        // Without a slash find returns npos, and adding 1 wraps it to 0, so the whole name is
        // shown.
        const std::string name = sprite.name.substr(sprite.name.find('/') + 1);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, at.x, labelY + kLabel - 4);
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    for (cairo_surface_t* page : pages) cairo_surface_destroy(page);
    // The status is kept until the surface is freed, so that a failed write does not leak it.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace bake
