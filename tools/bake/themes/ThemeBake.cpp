/*
 * Bakes each level theme's JSON source into a box bottom and the bar's cells, and lays the results
 * out on a sheet for viewing. The order of ThemeTextures ties it together: MakeTheme writes its
 * pictures by position in that list, and the sheet picks cells from it the same way. The sheet
 * reads the PNGs back from the output folder, so the bake has to run first.
 */
#include "bake/themes/ThemeBake.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "bake/themes/ThemePainter.h"

namespace bake {
namespace {

constexpr const char* kThemes = "themes";
/// The bar's slots are numbered from 1; the last one also has the warning cell.
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 7;

// The theme sheet: two columns of themes, each a row of its bottom and its three cells, named above.
constexpr int kSheetColumns = 2;
constexpr int kBottomShown = 256;
constexpr int kLabel = 22;
constexpr int kGap = 12;
constexpr double kLabelFont = 15.0;
/// Toys laid on each bottom of the sheet, to judge whether they stay readable on it.
constexpr const char* kSampleToys[] = {"apple", "duck", "car", "donut", "teddy_bear"};

Path BottomOf(const std::string& theme) {
    return Path(kThemes) / theme / "bottom.png";
}
Path CellOf(const std::string& theme, const std::string& kind, int slot) {
    return Path(kThemes) / theme / fmt::format("ZCL_{}_{}_{}.png", kind, slot, theme);
}

// Expects the outputs in ThemeTextures order, 16 of them with seven slots. The bottom is painted
// once and passed to each cell, since a normal cell shows a miniature of it. Slots differ in file
// name only, so one normal and one filled picture serve them all.
void MakeTheme(const std::string& text, const std::vector<Path>& outputs) {
    const ThemeSource theme = ReadThemeSource(text);
    const Picture bottom = PaintBottom(theme);
    const Picture normal = PaintCell(theme, bottom, CellLook::Normal);
    const Picture filled = PaintCell(theme, bottom, CellLook::Filled);
    SavePng(bottom, outputs[0]);
    const std::size_t slots = kLastSlot - kFirstSlot + 1;
    for (std::size_t i = 0; i < slots; ++i) {
        // Index 0 is the bottom, so slot i takes 1 + 2i and 2 + 2i. The last, i = 6, takes 13 and
        // 14, which leaves 15 for the warning cell.
        SavePng(normal, outputs[1 + 2 * i]);
        SavePng(filled, outputs[2 + 2 * i]);
    }
    SavePng(PaintCell(theme, bottom, CellLook::Warning), outputs.back());
}

/// Paints a PNG scaled to the given width at (x, y); nothing when it cannot be read.
void PaintPng(cairo_t* cr, const Path& file, double x, double y, double width) {
    // On failure Cairo returns a surface in an error state, not null, so it is destroyed below in
    // either case.
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        const double scale = width / cairo_image_surface_get_width(image);
        cairo_save(cr);
        // Translating before scaling keeps x and y in sheet pixels.
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(image);
}

}  // namespace

const std::vector<std::string>& ThemeNames() {
    static const std::vector<std::string> names = {
        "BingHu",  "CaoDi",  "dessert",  "ShaTan", "TianPinDian",  "TianYuan",
        "WanJuWu", "WaWaJi", "WaWaJi_3", "ZhuoBu", "supermarket",  "Japanese",
        "fruit",   "sport",  "barbecue", "doll",   "jianshenfang", "ketingditan",
    };
    return names;
}

std::vector<Path> ThemeTextures(const std::string& theme) {
    std::vector<Path> textures = {BottomOf(theme)};
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        textures.push_back(CellOf(theme, "ZC", slot));
        textures.push_back(CellOf(theme, "LR", slot));
    }
    // The 7 in this name is the last slot and has to change together with kLastSlot.
    textures.push_back(Path(kThemes) / theme / ("ZCL_HS_7_" + theme + ".png"));
    return textures;
}

void AddThemeJobs(Bakery& bakery) {
    const std::vector<Path> sources = bakery.List(kThemes, ".json");
    // Stray sources are looked for before any job is added, so a misspelt file name is reported as
    // such and not as a missing theme.
    for (const Path& file : sources) {
        const std::string name = file.stem().string();
        if (std::find(ThemeNames().begin(), ThemeNames().end(), name) == ThemeNames().end()) {
            throw std::runtime_error(file.string() + ": no level theme is called \"" + name + "\"");
        }
    }
    for (const std::string& name : ThemeNames()) {
        const Path file = Path(kThemes) / (name + ".json");
        if (std::find(sources.begin(), sources.end(), file) == sources.end()) {
            throw std::runtime_error(file.string() + ": missing; every level theme needs one");
        }
        const std::vector<Path> textures = ThemeTextures(name);
        std::vector<Path> outputs;
        for (const Path& texture : textures) outputs.push_back(bakery.Output(texture));
        std::string text = ReadFile(bakery.Source(file));
        // Text and outputs are captured by value because both are locals of this iteration. The
        // capture must also come before the text is moved into the job below.
        auto make = [text, outputs] { MakeTheme(text, outputs); };
        bakery.Add({file.string(), std::move(text), textures, std::move(make)});
    }
}

void WriteThemeSheet(const Bakery& bakery, const Path& file) {
    const int count = int(ThemeNames().size());
    const int cell = kBottomShown / 2;
    // With cells of 128 a tile is 256 + 3 * 140 + 12 = 688 wide and 290 high. Rows round up, so 18
    // themes fill 9 and a 19th would open a tenth.
    const int tileWidth = kBottomShown + 3 * (cell + kGap) + kGap;
    const int tileHeight = kLabel + kBottomShown + kGap;
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetColumns * tileWidth + kGap, rows * tileHeight + kGap);
    cairo_t* cr = cairo_create(sheet);
    // A muted blue like the level screen round the box and the bar.
    cairo_set_source_rgb(cr, 0.36, 0.45, 0.6);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelFont);
    for (int i = 0; i < count; ++i) {
        const std::string& name = ThemeNames()[std::size_t(i)];
        const std::vector<Path> textures = ThemeTextures(name);
        // Tiles fill row by row: i = 3 lands in the second column of the second row, at (700,
        // 302).
        const double x = kGap + i % kSheetColumns * tileWidth, y = kGap + i / kSheetColumns * tileHeight;
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Cairo places text by its baseline, so 6 pixels are left below it for descenders.
        cairo_move_to(cr, x, y + kLabel - 6);
        cairo_show_text(cr, name.c_str());
        const double top = y + kLabel;
        PaintPng(cr, bakery.Output(textures.front()), x, top, kBottomShown);
        const double toy = kBottomShown / 4.0;
        for (std::size_t t = 0; t < std::size(kSampleToys); ++t) {
            // Three toys go in the upper row and two in the lower, which is shifted by half of the
            // 1.3 step. With toys of 64 the upper ones start 12.8, 96 and 179.2 from the left, the
            // lower ones 54.4 and 137.6.
            const double tx = x + double(t % 3) * toy * 1.3 + (t >= 3 ? toy * 0.65 : 0) + toy * 0.2;
            const double ty = top + (t >= 3 ? toy * 1.9 : toy * 0.6);
            PaintPng(cr, bakery.Output(Path("icons") / (std::string(kSampleToys[t]) + ".png")), tx, ty, toy);
        }
        // The first slot's normal and filled cells stand for those of every slot.
        const Path cells[] = {textures[1], textures[2], textures.back()};
        for (int c = 0; c < 3; ++c) {
            const double cx = x + kBottomShown + kGap + c * (cell + kGap);
            PaintPng(cr, bakery.Output(cells[c]), cx, top + (kBottomShown - cell) / 2.0, cell);
        }
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    // The status is checked after the surface is released, so a failed write does not leak it.
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace bake
