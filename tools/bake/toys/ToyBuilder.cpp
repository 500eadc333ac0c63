/*
 * Turns a checked recipe into a fitted mesh, a coarser mesh and a set of hulls. Each part is first
 * laid out as a list of transforms and weighed by a rough trial mesh; the weights then share out a
 * triangle budget. The fine pieces set the fit that scales the toy, and the coarse mesh and hulls
 * reuse it so that all three line up. Hulls come before the coarse mesh, because making them
 * decides which parts the coarse mesh includes. Values are used as ReadToyRecipe left them,
 * without checking them again.
 */
#include "bake/toys/ToyBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <numbers>
#include <stdexcept>

#include "bake/toys/Colour.h"
#include "bake/toys/Primitives.h"

namespace bake {
namespace {

/// Triangles of the trial mesh that measures a part's size.
constexpr int kProbeTriangles = 96;
constexpr int kLeastPartTriangles = 48;
/// Detail grows a little slower than area, so small parts keep their shape.
constexpr float kDetailByArea = 0.8f;
/// A part whose hull is "auto" gets one when it spans at least this much of the fitted cube's side of 2.
constexpr float kAutoHullSpan = 0.3f;
constexpr float kFitSize = 2.0f;
constexpr float kDegenerate = 1e-12f;
constexpr float kGlossScale = 255.0f;

// An empty list means the field was not given. One number fills all three axes; any other list
// must hold at least three.
glm::vec3 Vec3(const std::vector<float>& values, glm::vec3 otherwise) {
    if (values.empty()) return otherwise;
    if (values.size() == 1) return glm::vec3(values[0]);
    return {values[0], values[1], values[2]};
}

glm::mat4 Rotation(glm::vec3 degrees) {
    // About z, then x, then y: a part is tipped first and turned to its heading last.
    glm::mat4 m(1);
    // Each glm::rotate multiplies on the right, so the last call acts on a point first. Reordering
    // these lines changes how every recipe with more than one angle looks.
    m = glm::rotate(m, glm::radians(degrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(degrees.x), {1, 0, 0});
    return glm::rotate(m, glm::radians(degrees.z), {0, 0, 1});
}

/// Where each copy of a part goes: its placements, then repeats, then mirrors.
std::vector<glm::mat4> Copies(const PartRecipe& part) {
    // Scales along the part's own axes before turning it; the placement is multiplied on the left
    // below, so it is neither scaled nor turned.
    const glm::mat4 local =
        Rotation(Vec3(part.rotation, glm::vec3(0))) * glm::scale(glm::mat4(1), Vec3(part.scale, glm::vec3(1)));
    std::vector<glm::mat4> copies;
    if (part.at.empty()) {
        copies.push_back(glm::translate(glm::mat4(1), Vec3(part.position, glm::vec3(0))) * local);
    }
    for (const auto& at : part.at) copies.push_back(glm::translate(glm::mat4(1), Vec3(at, glm::vec3(0))) * local);
    if (part.repeat) {
        const RepeatRecipe& repeat = *part.repeat;
        // The step is multiplied on the left of a placed copy, so it scales and turns about the
        // toy's origin and not about the part's centre.
        const glm::mat4 step = glm::translate(glm::mat4(1), Vec3(repeat.offset, glm::vec3(0))) *
                               Rotation(Vec3(repeat.rotate, glm::vec3(0))) *
                               glm::scale(glm::mat4(1), glm::vec3(repeat.scale));
        // The list is emptied first because step 0 puts each placement back unchanged. Two
        // placements with a count of 3 give 6 copies, not 8.
        const std::vector<glm::mat4> placed = std::exchange(copies, {});
        for (const glm::mat4& base : placed) {
            glm::mat4 m = base;
            for (int k = 0; k < repeat.count; ++k, m = step * m) copies.push_back(m);
        }
    }
    for (const char axis : part.mirror) {
        glm::vec3 flip(1);
        flip[axis - 'x'] = -1;
        // The count is fixed before the list grows, so a letter mirrors just the copies made
        // before it: "xz" turns one copy into 2, then 4.
        const std::size_t count = copies.size();
        for (std::size_t i = 0; i < count; ++i) copies.push_back(glm::scale(glm::mat4(1), flip) * copies[i]);
    }
    return copies;
}

std::vector<glm::vec3> Points(const std::vector<std::vector<float>>& points) {
    std::vector<glm::vec3> out;
    for (const auto& p : points) out.emplace_back(p[0], p[1], p.size() > 2 ? p[2] : 0.0f);
    return out;
}

// Anything that is not one of the first three shapes is built as an extrusion, so unknown shape
// names must have been refused earlier.
Surface MakeSurface(const PartRecipe& part, int triangles) {
    if (part.shape == "superellipsoid") {
        const glm::vec2 exponents =
            part.exponents.empty() ? glm::vec2(1) : glm::vec2(part.exponents[0], part.exponents[1]);
        return MakeSuperellipsoid(Vec3(part.radii, glm::vec3(1)), exponents, triangles);
    }
    if (part.shape == "ring") return MakeRing(part.major, part.minor, part.arc, triangles);
    if (part.shape == "lathe") return MakeLathe(Points(part.profile), part.smooth, triangles);
    std::vector<glm::vec2> outline;
    for (const glm::vec3 p : Points(part.outline)) outline.emplace_back(p);
    return MakeExtrusion(outline, part.depth, part.bevel, part.smooth, triangles);
}

/// A copy of a part, placed in the toy.
struct Piece {
    Surface surface;
    const PartRecipe* part;
    std::string hullKey;  ///< empty for none
};

Surface Placed(const Surface& local, const glm::mat4& transform) {
    Surface placed = local;
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
    // where the plain matrix would tilt them. It also changes their length, hence the normalising
    // below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < placed.positions.size(); ++i) {
        placed.positions[i] = glm::vec3(transform * glm::vec4(local.positions[i], 1));
        placed.normals[i] = glm::normalize(normalMatrix * local.normals[i]);
    }
    return placed;
}

float Area(const Surface& surface) {
    float area = 0;
    for (std::size_t t = 0; t < surface.indices.size(); t += 3) {
        const glm::vec3 a = surface.positions[surface.indices[t]], b = surface.positions[surface.indices[t + 1]],
                        c = surface.positions[surface.indices[t + 2]];
        // The cross product's length is twice the triangle's area.
        area += glm::length(glm::cross(b - a, c - a)) / 2;
    }
    return area;
}

/// A part with all its copies and its share of the detail.
struct Layout {
    // Points into the recipe, which must outlive the layout.
    const PartRecipe* part;
    std::vector<glm::mat4> copies;
    // Sum over the copies of each one's area raised to kDetailByArea.
    float weight = 0;
};

std::vector<Layout> Lay(const ToyRecipe& recipe) {
    std::vector<Layout> layouts;
    for (const PartRecipe& part : recipe.parts) {
        Layout layout{&part, Copies(part)};
        const Surface probe = MakeSurface(part, kProbeTriangles);
        // Measured for each copy after placing, since scale and repeat steps change its size. A
        // copy with 4 times the area weighs about 3 times as much (4 to the power 0.8).
        for (const glm::mat4& copy : layout.copies) layout.weight += std::pow(Area(Placed(probe, copy)), kDetailByArea);
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

// Builds the wanted parts at a detail set by their share of `triangles`. The result has one entry
// for each layout, left empty for unwanted parts, so its indices match those of `layouts`.
std::vector<std::vector<Surface>> Generate(const std::vector<Layout>& layouts, int triangles,
                                           const std::vector<bool>& wanted) {
    float total = 0;
    for (std::size_t i = 0; i < layouts.size(); ++i) total += wanted[i] ? layouts[i].weight : 0;
    std::vector<std::vector<Surface>> pieces(layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (!wanted[i] || total <= 0) continue;
        // A part's share is split evenly among its copies: with 1000 triangles, a quarter of the
        // weight and 5 copies, each gets 50. With 10 copies it would be 25, which the next line
        // raises to 48, so many small copies can push the toy past its target.
        const int share = int(triangles * layouts[i].weight / total / float(layouts[i].copies.size()));
        // One surface serves all copies; they differ in their transform alone.
        const Surface local = MakeSurface(*layouts[i].part, std::max(kLeastPartTriangles, share));
        for (const glm::mat4& copy : layouts[i].copies) pieces[i].push_back(Placed(local, copy));
    }
    return pieces;
}

/// The centre and scale that fit the pieces into the cube.
struct Fit {
    glm::vec3 centre{0};
    float scale = 1;
    glm::vec3 operator()(glm::vec3 p) const { return (p - centre) * scale; }
};

Fit FitOf(const std::vector<std::vector<Surface>>& pieces) {
    // Starting from opposite infinities lets the first point set both corners.
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const auto& copies : pieces) {
        for (const Surface& s : copies) {
            for (const glm::vec3 p : s.positions) low = glm::min(low, p), high = glm::max(high, p);
        }
    }
    const glm::vec3 size = high - low;
    // One scale for all axes keeps the proportions: a toy of 4 by 2 by 1 is scaled by 0.5 to 2 by
    // 1 by 0.5.
    return {(low + high) / 2.0f, kFitSize / std::max({size.x, size.y, size.z})};
}

float Span(const Surface& surface, const Fit& fit) {
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const glm::vec3 p : surface.positions) low = glm::min(low, p), high = glm::max(high, p);
    // The fit's centre drops out of a difference, so its scale is enough here.
    const glm::vec3 size = (high - low) * fit.scale;
    return std::max({size.x, size.y, size.z});
}

std::uint16_t Index(std::size_t index) {
    // 65535 is the highest index that still fits. Throwing here stops a large one from wrapping
    // round to a wrong vertex.
    if (index > UINT16_MAX) throw std::runtime_error("too many vertices for 16-bit indices");
    return static_cast<std::uint16_t>(index);
}

/// Adds the triangles of a surface, each turned to face along its vertices' normals, leaving out slivers.
template <class AddVertex>
void AddTriangles(const Surface& s, std::size_t base, std::vector<std::uint16_t>& indices, AddVertex addVertex) {
    // Every vertex is added, even if its triangles are dropped below, so that `base` plus a local
    // index stays right. `base` is the size of the target list before this call.
    for (std::size_t i = 0; i < s.positions.size(); ++i) addVertex(i);
    for (std::size_t t = 0; t < s.indices.size(); t += 3) {
        std::uint32_t a = s.indices[t], b = s.indices[t + 1], c = s.indices[t + 2];
        const glm::vec3 face = glm::cross(s.positions[b] - s.positions[a], s.positions[c] - s.positions[a]);
        // This compares the squared length, so a triangle goes when its cross product is shorter
        // than 1e-6. Positions are still unfitted at this point.
        if (glm::dot(face, face) < kDegenerate) continue;
        // A mirrored copy has its winding reversed while its normals still point outwards;
        // swapping two corners turns the triangle back.
        if (glm::dot(face, s.normals[a] + s.normals[b] + s.normals[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {Index(base + a), Index(base + b), Index(base + c)});
    }
}

engine::MeshVertex Vertex(const Surface& s, std::size_t i, const Fit& fit, const PartRecipe& part) {
    // Dereferenced without a test: the colour must already have parsed when the recipe was
    // checked.
    const Colour colour = *ParseColour(part.colour);
    const glm::vec3 p = fit(s.positions[i]);
    return {{p.x, p.y, p.z},
            {s.normals[i].x, s.normals[i].y, s.normals[i].z},
            {s.uvs[i].x, s.uvs[i].y},
            {colour[0], colour[1], colour[2], static_cast<std::uint8_t>(std::lround(part.gloss * kGlossScale))}};
}

/// The hull a copy belongs to, or an empty key for none.
std::string HullKey(const PartRecipe& part, std::size_t partIndex, std::size_t copy, float span) {
    // An "auto" part that is large enough goes on to the next line and is treated as "own", with a
    // key such as "#2.0" for the first copy of part 2. A group name is returned as it is, so all
    // parts naming it fill one cloud.
    if (part.hull == "none" || (part.hull == "auto" && span < kAutoHullSpan)) return {};
    if (part.hull == "auto" || part.hull == "own") return fmt::format("#{}.{}", partIndex, copy);
    return part.hull;
}

void AddHulls(const std::vector<Layout>& layouts, const std::vector<std::vector<Surface>>& pieces, const Fit& fit,
              int hullPoints, ToyMesh& mesh, std::vector<bool>& castsShadow) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<glm::vec3>> clouds;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        for (std::size_t c = 0; c < pieces[i].size(); ++c) {
            const std::string key = HullKey(*layouts[i].part, i, c, Span(pieces[i][c], fit));
            if (key.empty()) continue;
            castsShadow[i] = true;
            // Must come before the cloud is filled, which creates the key. The separate list keeps
            // hulls in recipe order, where the map would sort "#10.0" before "#2.0".
            if (!clouds.contains(key)) order.push_back(key);
            for (const glm::vec3 p : pieces[i][c].positions) clouds[key].push_back(fit(p));
        }
    }
    for (const std::string& key : order) mesh.hulls.push_back(ReduceHull(clouds[key], hullPoints));
}

}  // namespace

// For each direction, takes the point with the largest dot product. An empty cloud gives an empty
// hull.
std::vector<glm::vec3> ReduceHull(const std::vector<glm::vec3>& points, int most) {
    constexpr float kGoldenAngle = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    std::vector<std::size_t> chosen;
    for (int k = 0; k < most && !points.empty(); ++k) {
        // Directions spread evenly over the sphere, on a spiral.
        const float y = 1 - 2 * (k + 0.5f) / float(most);
        const float r = std::sqrt(1 - y * y);
        const glm::vec3 direction(r * std::cos(kGoldenAngle * k), y, r * std::sin(kGoldenAngle * k));
        std::size_t best = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // A tie keeps the earlier point, so the same cloud gives the same hull.
            if (glm::dot(points[i], direction) > glm::dot(points[best], direction)) best = i;
        }
        // Neighbouring directions often pick the same corner. It is kept once, so the eight
        // corners of a box give at most 8 points however many directions are tried.
        if (std::find(chosen.begin(), chosen.end(), best) == chosen.end()) chosen.push_back(best);
    }
    std::vector<glm::vec3> hull;
    for (const std::size_t i : chosen) hull.push_back(points[i]);
    return hull;
}

ToyMesh BuildToy(const ToyRecipe& recipe, const ToyBudget& budget) {
    const std::vector<Layout> layouts = Lay(recipe);
    const auto fine = Generate(layouts, budget.triangles, std::vector<bool>(layouts.size(), true));
    // Taken from the fine mesh alone and applied to everything after it; a separate fit for the
    // coarse mesh would shift it against the fine one.
    const Fit fit = FitOf(fine);
    ToyMesh mesh;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        for (const Surface& s : fine[i]) {
            AddTriangles(s, mesh.vertices.size(), mesh.indices,
                         [&](std::size_t v) { mesh.vertices.push_back(Vertex(s, v, fit, *layouts[i].part)); });
        }
    }
    // Counts what was really added, after slivers were left out and small shares raised, so it can
    // differ from the target.
    const std::size_t triangles = mesh.TriangleCount();
    if (triangles < std::size_t(budget.leastTriangles) || triangles > std::size_t(budget.mostTriangles)) {
        throw std::runtime_error(fmt::format("parts: {} triangles, outside {} to {}", triangles, budget.leastTriangles,
                                             budget.mostTriangles));
    }
    mesh.boundsMin = glm::vec3(INFINITY);
    mesh.boundsMax = glm::vec3(-INFINITY);
    for (const auto& v : mesh.vertices) {
        const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
        mesh.boundsMin = glm::min(mesh.boundsMin, p);
        mesh.boundsMax = glm::max(mesh.boundsMax, p);
    }
    std::vector<bool> castsShadow(layouts.size(), false);
    // Fills castsShadow, which the coarse mesh below depends on.
    AddHulls(layouts, fine, fit, budget.hullPoints, mesh, castsShadow);
    if (mesh.hulls.empty()) throw std::runtime_error("parts: no part makes a hull");
    // The coarse budget is shared among the parts that gave a hull point, so the others take
    // nothing from it.
    for (const auto& copies : Generate(layouts, budget.coarseTriangles, castsShadow)) {
        for (const Surface& s : copies) {
            AddTriangles(s, mesh.coarsePositions.size(), mesh.coarseIndices,
                         [&](std::size_t v) { mesh.coarsePositions.push_back(fit(s.positions[v])); });
        }
    }
    return mesh;
}

}  // namespace bake
