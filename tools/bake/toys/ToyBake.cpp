/*
 * Bakes toy recipes into mesh files and icons, and draws a sheet of the finished icons. One
 * listing of the recipe files feeds both entry points, so the sheet has a cell for each recipe
 * that gets a job. A job holds the recipe's text and, when run, parses it, builds the mesh once,
 * and writes and renders that same mesh. The sheet reads the icons back from the output folder, so
 * the jobs must have run before it is drawn.
 */
#include "bake/toys/ToyBake.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>

#include "bake/toys/IconRenderer.h"
#include "bake/toys/ToyBuilder.h"

namespace bake {
namespace {

constexpr const char* kModels = "models";
constexpr const char* kIcons = "icons";

// The contact sheet's grid.
constexpr int kColumns = 12;
constexpr int kCell = 128;
constexpr int kLabel = 18;
constexpr double kLabelFont = 12.0;

void MakeToy(const std::string& text, const Path& mesh, const Path& icon) {
    const ToyRecipe recipe = ReadToyRecipe(text);
    const ToyMesh built = BuildToy(recipe);
    WriteFile(mesh, SerialiseMesh(built));
    SavePng(RenderIcon(built, {.yawDegrees = recipe.iconYaw, .pitchDegrees = recipe.iconPitch}), icon);
}

std::vector<Path> Recipes(const Bakery& bakery) {
    std::vector<Path> recipes;
    for (const Path& file : bakery.List(kModels, ".json")) {
        // A recipe lies directly in the models folder; a .json file in a subfolder is passed over.
        if (file.parent_path() == kModels) recipes.push_back(file);
    }
    return recipes;
}

}  // namespace

void AddToyJobs(Bakery& bakery) {
    for (const Path& file : Recipes(bakery)) {
        const std::string name = file.stem().string();
        const Path mesh = Path(kModels) / (name + ".mesh");
        const Path icon = Path(kIcons) / (name + ".png");
        std::string text = ReadFile(bakery.Source(file));
        // The closure keeps its own copies of the text and output paths, so it can run after this
        // loop's locals are gone. It must be made before the next line moves `text` away.
        auto make = [text, mesh = bakery.Output(mesh), icon = bakery.Output(icon)] { MakeToy(text, mesh, icon); };
        bakery.Add({file.string(), std::move(text), {mesh, icon}, std::move(make)});
    }
}

void WriteContactSheet(const Bakery& bakery, const Path& file) {
    const std::vector<Path> recipes = Recipes(bakery);
    // Rounds up, so a part-filled row still gets its height: 13 recipes give (13 + 11) / 12 = 2
    // rows.
    const int rows = (int(recipes.size()) + kColumns - 1) / kColumns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * kCell, rows * (kCell + kLabel));
    cairo_t* cr = cairo_create(sheet);
    // A light card colour, like the panels that show icons in the game.
    cairo_set_source_rgb(cr, 0.98, 0.93, 0.82);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelFont);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const std::string name = recipes[i].stem().string();
        // Fills row by row: icon 13 falls in column 1 of row 1, at x = 128 and y = 146.
        const double x = double(int(i) % kColumns * kCell), y = double(int(i) / kColumns * (kCell + kLabel));
        cairo_surface_t* icon =
            cairo_image_surface_create_from_png(bakery.Output(Path(kIcons) / (name + ".png")).c_str());
        // An icon that can't be read leaves its cell blank, but the name is still drawn below.
        if (cairo_surface_status(icon) == CAIRO_STATUS_SUCCESS) {
            const double scale = double(kCell) / cairo_image_surface_get_width(icon);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, icon, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(icon);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, name.c_str(), &extents);
        cairo_set_source_rgb(cr, 0.25, 0.15, 0.1);
        // Text starts at its bearing, not at the pen, so the bearing is taken off to centre the
        // inked width.
        cairo_move_to(cr, x + (kCell - extents.width) / 2 - extents.x_bearing, y + kCell + kLabel - 5);
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    // Thrown only now, once the surface has been freed.
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace bake
