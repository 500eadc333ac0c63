/*
 * Checks generated toy surfaces by their geometry instead of by stored meshes. Cases builds one
 * list of shapes, which is run through two tests: one for closedness and triangle count, one for
 * the direction of the normals. Closedness is judged on welded positions, because a surface may
 * hold several vertices at one place. The last two tests look at exact sizes and at the curve that
 * SmoothCurve draws through given points.
 */
#include "bake/toys/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace bake {
namespace {

/// The position of a vertex, rounded so that copies along a seam count as one.
using Welded = std::tuple<long, long, long>;

// Rounds to a grid of 0.0001: x values of 0.50001 and 0.50003 become 5000.1 and 5000.3, and both
// weld to 5000.
Welded Weld(glm::vec3 p) {
    constexpr float kGrid = 1e4f;
    return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

/// Every edge of a closed surface is shared by exactly two triangles, once the seams are welded.
bool IsClosed(const Surface& s) {
    std::map<std::pair<Welded, Welded>, int> edges;
    for (std::size_t t = 0; t < s.indices.size(); t += 3) {
        const Welded w[3] = {Weld(s.positions[s.indices[t]]), Weld(s.positions[s.indices[t + 1]]),
                             Weld(s.positions[s.indices[t + 2]])};
        // A triangle with two corners at one place has no area, as can happen where a surface
        // narrows to a point. Its edges would upset the counts, so it is left out.
        if (w[0] == w[1] || w[1] == w[2] || w[2] == w[0]) continue;
        // Neighbouring triangles may run along an edge in opposite directions; minmax orders the
        // two ends so that both count under one key. The modulo joins the third corner back to the
        // first.
        for (int e = 0; e < 3; ++e) ++edges[std::minmax(w[e], w[(e + 1) % 3])];
    }
    for (const auto& [edge, count] : edges) {
        // A count of 1 is the rim of a hole, and 3 or more means that extra faces meet there.
        if (count != 2) return false;
    }
    // A surface with no edges at all would pass the loop, so it is refused here.
    return !edges.empty();
}

struct Case {
    const char* name;
    Surface surface;
    glm::vec3 centre;
    /// For a ring, normals point away from the circle through its tube rather than from its centre.
    float major = 0;

    // Gives the point that the normal at p should face away from. For a ring with major 1, p =
    // (1.3, 0, 0) gives (1, 0, 0), so outwards is (0.3, 0, 0). A ring's p must not lie on the y
    // axis, where there is no direction to normalise.
    glm::vec3 Inside(glm::vec3 p) const { return major > 0 ? major * glm::normalize(glm::vec3(p.x, 0, p.z)) : centre; }
};

std::vector<Case> Cases() {
    // Both outlines run counterclockwise with y up. The heart dips to (0, 0.3) between its lobes,
    // so it is not convex.
    const std::vector<glm::vec2> heart = {{0, -0.9f}, {0.55f, -0.35f}, {0.8f, 0.15f}, {0.5f, 0.6f},   {0.12f, 0.45f},
                                          {0, 0.3f},  {-0.12f, 0.45f}, {-0.5f, 0.6f}, {-0.8f, 0.15f}, {-0.55f, -0.35f}};
    const std::vector<glm::vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    return {
        {"sphere", MakeSuperellipsoid({1, 1, 1}, {1, 1}, 300), {0, 0, 0}},
        {"flat rounded box", MakeSuperellipsoid({1, 0.1f, 2}, {0.2f, 0.2f}, 300), {0, 0, 0}},
        {"cylinder", MakeSuperellipsoid({0.5f, 1, 0.5f}, {0.2f, 1}, 300), {0, 0, 0}},
        {"torus", MakeRing(1, 0.3f, 360, 300), {}, 1},
        {"arc", MakeRing(1, 0.3f, 120, 300), {}, 1},
        {"vase with a crease",
         MakeLathe({{0, 0, 0}, {0.5f, 0, 1}, {0.6f, 0.5f, 0}, {0.3f, 1, 0}}, true, 300),
         {0, 0.2f, 0}},
        {"sharp cone", MakeLathe({{0, -1, 0}, {0.6f, 0.2f, 0}, {0, 0.2f, 0}}, false, 300), {0, -0.2f, 0}},
        {"bevelled square", MakeExtrusion(square, 0.5f, 0.1f, false, 300), {0, 0, 0}},
        {"heart", MakeExtrusion(heart, 0.4f, 0.1f, true, 300), {0, 0, 0}},
    };
}

TEST(Primitives, AreClosedAndNearTheirBudget) {
    for (const Case& c : Cases()) {
        EXPECT_TRUE(IsClosed(c.surface)) << c.name;
        // Every shape asks for 300 triangles; anything strictly between half and double that will
        // do.
        EXPECT_GT(c.surface.TriangleCount(), 150u) << c.name;
        EXPECT_LT(c.surface.TriangleCount(), 600u) << c.name;
        EXPECT_EQ(c.surface.normals.size(), c.surface.positions.size()) << c.name;
    }
}

TEST(Primitives, NormalsAreUnitAndPointOut) {
    // Each case is convex about its centre, or close to it where normals are checked.
    for (const Case& c : Cases()) {
        if (std::string(c.name) == "heart" || std::string(c.name) == "vase with a crease") continue;
        for (std::size_t i = 0; i < c.surface.positions.size(); ++i) {
            const glm::vec3 n = c.surface.normals[i];
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << c.name;
            // On the cone's flat top, the point (0.6, 0.2, 0) lies (0.6, 0.4, 0) from the centre,
            // and an upward normal gives 0.4. The small negative limit lets rounding through.
            ASSERT_GT(glm::dot(n, c.surface.positions[i] - c.Inside(c.surface.positions[i])), -1e-4f)
                << c.name << " vertex " << i;
        }
    }
}

TEST(Primitives, SuperellipsoidKeepsItsRadii) {
    const Surface box = MakeSuperellipsoid({1, 0.1f, 2}, {0.2f, 0.2f}, 300);
    glm::vec3 high(0);
    for (const glm::vec3 p : box.positions) high = glm::max(high, glm::abs(p));
    EXPECT_NEAR(high.x, 1, 1e-4f);
    EXPECT_NEAR(high.y, 0.1f, 1e-4f);
    EXPECT_NEAR(high.z, 2, 1e-4f);
}

TEST(Primitives, SmoothCurvePassesThroughItsPoints) {
    const std::vector<glm::vec2> points = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    const std::vector<glm::vec2> curve = SmoothCurve(points, 4, false);
    // Four points make three spans of 4 steps plus the end point, 3 * 4 + 1 = 13. The closed curve
    // below has a fourth span and does not repeat its start: 4 * 4 = 16.
    ASSERT_EQ(curve.size(), 13u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(glm::distance(curve[i * 4], points[i]), 0, 1e-5f);
    }
    EXPECT_EQ(SmoothCurve(points, 4, true).size(), 16u);
}

}  // namespace
}  // namespace bake
