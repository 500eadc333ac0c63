/*
 * Parses a toy recipe from JSON and refuses one the builder could not use, naming the field at
 * fault. The JSON is adjusted first, then read into the recipe's fields, and then both forms are
 * checked side by side: the JSON for which fields were written, the recipe for their values. The
 * first problem found throws, so a recipe that is returned has passed every check here.
 */
#include "bake/toys/ToyRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "bake/toys/Colour.h"
#include "engine/fields/Json.h"

namespace bake {
namespace {

/// Fields every part may have, whatever its shape.
constexpr std::string_view kCommonFields[] = {"shape", "colour", "gloss",  "position", "rotation",
                                              "scale", "mirror", "repeat", "at",       "hull"};

// A shape's name and the fields that it alone, or it and some other shapes, may have besides the
// common ones.
struct ShapeFields {
    std::string_view shape;
    std::vector<std::string_view> fields;
};

const std::vector<ShapeFields>& Shapes() {
    static const std::vector<ShapeFields> shapes = {
        {"superellipsoid", {"radii", "exponents"}},
        {"ring", {"major", "minor", "arc"}},
        {"lathe", {"profile", "smooth"}},
        {"extrusion", {"outline", "depth", "bevel", "smooth"}},
    };
    return shapes;
}

/// The smallest and largest exponents that keep a superellipsoid's normals finite.
constexpr float kMinExponent = 0.05f;
constexpr float kMaxExponent = 1.9f;
constexpr int kMaxRepeat = 64;

[[noreturn]] void Fail(const std::string& place, const std::string& problem) {
    throw std::runtime_error(place + ": " + problem);
}

// Works on the JSON because the filled-in recipe can't tell a field that was written from one left
// at its default, such as an `arc` of 360 on a lathe.
void CheckFieldsOfShape(const engine::Json& part, const std::string& place) {
    // A shape that is missing or not text becomes an empty name, which matches no entry and fails
    // as unknown.
    const std::string shape = part["shape"].IsText() ? part["shape"].AsText() : "";
    const auto known = std::find_if(Shapes().begin(), Shapes().end(), [&](auto& s) { return s.shape == shape; });
    if (known == Shapes().end()) Fail(place + ".shape", fmt::format("unknown shape \"{}\"", shape));
    for (const auto& [key, value] : part.Members()) {
        const bool common =
            std::find(std::begin(kCommonFields), std::end(kCommonFields), key) != std::end(kCommonFields);
        const bool own = std::find(known->fields.begin(), known->fields.end(), key) != known->fields.end();
        if (!common && !own) Fail(place + "." + key, fmt::format("not a field of a {}", shape));
    }
}

void CheckCount(const std::vector<float>& values, std::initializer_list<std::size_t> counts, const std::string& place) {
    // Empty stands for a field left out, for which the builder has a default.
    if (values.empty()) return;
    if (std::find(counts.begin(), counts.end(), values.size()) == counts.end()) {
        Fail(place, fmt::format("has {} numbers", values.size()));
    }
}

void CheckPoints(const std::vector<std::vector<float>>& points, std::size_t least, const std::string& place) {
    if (points.size() < least) Fail(place, fmt::format("needs at least {} points", least));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The builder reads the first two numbers of a point unasked and the third if it is there.
        if (points[i].size() < 2 || points[i].size() > 3) Fail(fmt::format("{}[{}]", place, i), "is no point");
    }
}

// The last branch takes every other name for an extrusion, so CheckFieldsOfShape must have
// accepted the shape before this runs.
void CheckShape(const PartRecipe& part, const std::string& place) {
    if (part.shape == "superellipsoid") {
        // Radii have to be written: an empty list fails here, while empty exponents pass below.
        if (part.radii.size() != 3) Fail(place + ".radii", "needs three numbers");
        if (std::any_of(part.radii.begin(), part.radii.end(), [](float r) { return r <= 0; })) {
            Fail(place + ".radii", "must be positive");
        }
        CheckCount(part.exponents, {2}, place + ".exponents");
        for (float e : part.exponents) {
            if (e < kMinExponent || e > kMaxExponent) Fail(place + ".exponents", fmt::format("{} is out of range", e));
        }
    } else if (part.shape == "ring") {
        if (part.major <= 0 || part.minor <= 0) Fail(place + ".minor", "major and minor radii must be positive");
        if (part.arc <= 0 || part.arc > 360) Fail(place + ".arc", "must be above 0 and at most 360");
    } else if (part.shape == "lathe") {
        CheckPoints(part.profile, 2, place + ".profile");
        for (std::size_t i = 0; i < part.profile.size(); ++i) {
            if (part.profile[i][0] < 0) Fail(fmt::format("{}.profile[{}]", place, i), "radius below 0");
        }
    } else {
        CheckPoints(part.outline, 3, place + ".outline");
        if (part.depth <= 0) Fail(place + ".depth", "must be positive");
        // The bevel has to leave some straight side: at a depth of 1, a bevel of 0.4 passes and
        // 0.5 does not.
        if (part.bevel < 0 || part.bevel * 2 >= part.depth) Fail(place + ".bevel", "must be under half the depth");
    }
}

void CheckPart(const PartRecipe& part, const std::string& place) {
    if (!ParseColour(part.colour)) Fail(place + ".colour", fmt::format("\"{}\" is no #rrggbb colour", part.colour));
    // Keeps the value within one byte when the builder multiplies it by 255.
    if (part.gloss < 0 || part.gloss > 1) Fail(place + ".gloss", "must be from 0 to 1");
    CheckCount(part.position, {3}, place + ".position");
    CheckCount(part.rotation, {3}, place + ".rotation");
    CheckCount(part.scale, {1, 3}, place + ".scale");
    // The builder turns each letter into an axis index by subtracting 'x', so another letter would
    // index outside the vector. An empty string passes and means no mirroring.
    if (part.mirror.find_first_not_of("xyz") != std::string::npos) Fail(place + ".mirror", "takes only x, y and z");
    for (std::size_t i = 0; i < part.at.size(); ++i) {
        // Unlike `position`, an entry of `at` may not be empty, since each one stands for a copy.
        if (part.at[i].size() != 3) Fail(fmt::format("{}.at[{}]", place, i), "needs three numbers");
    }
    if (part.repeat) {
        // At least one step is needed, because step 0 is the part itself and a count of 0 would
        // remove it.
        if (part.repeat->count < 1 || part.repeat->count > kMaxRepeat) Fail(place + ".repeat.count", "out of range");
        CheckCount(part.repeat->rotate, {3}, place + ".repeat.rotate");
        CheckCount(part.repeat->offset, {3}, place + ".repeat.offset");
    }
    if (part.hull.empty()) Fail(place + ".hull", "is empty");
    CheckShape(part, place);
}

}  // namespace

ToyRecipe ReadToyRecipe(std::string_view text) {
    engine::Json json = engine::Json::Parse(text);
    // A scale may be one number for all three axes.
    if (engine::Json* parts = json.Find("parts"); parts && parts->IsList()) {
        for (engine::Json& part : parts->Items()) {
            if (engine::Json* scale = part.Find("scale"); scale && scale->IsNumber())
                *scale = engine::Json::List({*scale});
        }
    }
    ToyRecipe recipe;
    engine::ReadValue(json, engine::RefTo(recipe), {.strict = true});
    if (recipe.family.empty()) Fail("family", "is missing");
    if (recipe.parts.empty()) Fail("parts", "is empty");
    // The JSON list and recipe.parts are in the same order, so one index finds both forms of a
    // part.
    const auto& parts = json["parts"].Items();
    for (std::size_t i = 0; i < recipe.parts.size(); ++i) {
        const std::string place = fmt::format("parts[{}]", i);
        // Comes before CheckPart, which relies on the shape being a known one.
        CheckFieldsOfShape(parts[i], place);
        CheckPart(recipe.parts[i], place);
    }
    return recipe;
}

}  // namespace bake
