/*
 * Follows toys from recipe text to finished output: ReadToyRecipe parses, BuildToy makes the mesh
 * with its hulls and coarse copy, and SerialiseMesh or RenderIcon turns that into bytes or a
 * picture. Most tests build the same bear, whose parts cover mirroring, a shared hull, details
 * without one and a ring. Smaller recipes with a single ball serve the refusals and the icon.
 */
#include "bake/toys/ToyBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "bake/toys/IconRenderer.h"

namespace bake {
namespace {

/// A head with mirrored ears and eyes: the ears share the head's hull, the eyes are too small for one.
constexpr const char* kBear = R"({"family": "animals", "parts": [
  {"shape": "superellipsoid", "colour": "#8a4b22", "radii": [2, 2, 2], "position": [10, 0, 0], "hull": "head"},
  {"shape": "superellipsoid", "colour": "#8a4b22", "radii": [0.6, 0.6, 0.3], "position": [11.5, 1.8, 0],
   "mirror": "x", "hull": "head"},
  {"shape": "superellipsoid", "colour": "#111111", "radii": [0.2, 0.2, 0.2], "position": [10.6, 0.5, -1.9],
   "mirror": "x"},
  {"shape": "ring", "colour": "#ff0000", "major": 1.5, "minor": 0.4, "position": [10, -2.2, 0]}
]})";

glm::vec3 Position(const engine::MeshVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

TEST(ToyBuilder, FitsTheToyIntoTheCubeFacingOut) {
    const ToyMesh mesh = BuildToy(ReadToyRecipe(kBear));
    const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
    // The longest side must be exactly 2 and, by the next check, opposite corners must cancel out,
    // so the toy sits centred between -1 and 1. The bear is modelled around x = 10 so that a
    // missing shift would show.
    EXPECT_NEAR(std::max({size.x, size.y, size.z}), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mesh.boundsMax + mesh.boundsMin), 0.0f, 1e-4f);
    EXPECT_GE(mesh.TriangleCount(), 700u);
    EXPECT_LE(mesh.TriangleCount(), 1600u);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                   &c = mesh.vertices[mesh.indices[t + 2]];
        // The cross product points to the side from which the corners run counterclockwise. It
        // must agree with the stored normals, or the triangle faces inwards; one without area
        // gives 0 and fails as well.
        const glm::vec3 face = glm::cross(Position(b) - Position(a), Position(c) - Position(a));
        const glm::vec3 normal(a.normal[0] + b.normal[0] + c.normal[0], a.normal[1] + b.normal[1] + c.normal[1],
                               a.normal[2] + b.normal[2] + c.normal[2]);
        ASSERT_GT(glm::dot(face, normal), 0) << "triangle " << t / 3;
    }
    // Mirrored eyes: black vertices on both sides.
    int left = 0, right = 0;
    for (const auto& v : mesh.vertices) {
        // Only the eyes have 0x11 as their red byte; the other parts have 0x8a or 0xff. The
        // conditional picks which counter is raised.
        if (v.colour[0] == 0x11) (v.position[0] < 0 ? left : right)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(left, right);
}

TEST(ToyBuilder, MakesOneHullPerGroupAndNoneForDetails) {
    const ToyMesh mesh = BuildToy(ReadToyRecipe(kBear));
    ASSERT_EQ(mesh.hulls.size(), 2u);  // the head with its ears, and the ring
    for (const auto& hull : mesh.hulls) {
        EXPECT_GE(hull.size(), 8u);
        // The upper limit is read from the default budget, which is the one BuildToy uses here, so
        // the two stay in step.
        EXPECT_LE(hull.size(), static_cast<std::size_t>(ToyBudget{}.hullPoints));
        for (const glm::vec3 p : hull) {
            EXPECT_TRUE(glm::all(glm::lessThanEqual(p, mesh.boundsMax + 1e-5f)));
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, mesh.boundsMin - 1e-5f)));
        }
    }
    // The head's hull reaches the ears' tips.
    float highest = -1;
    // In recipe units the ears reach y = 1.8 + 0.6 = 2.4 and the head only 2, so a hull made from
    // the head alone would end lower. The search starts at -1, the bottom of the cube.
    for (const glm::vec3 p : mesh.hulls[0]) highest = std::max(highest, p.y);
    EXPECT_NEAR(highest, mesh.boundsMax.y, 0.05f);
    EXPECT_GT(mesh.coarseIndices.size() / 3, 100u);
    EXPECT_LT(mesh.coarseIndices.size() / 3, mesh.TriangleCount() / 2);
}

TEST(ToyBuilder, ReducesAHullToItsCorners) {
    std::vector<glm::vec3> cloud;
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y)
            for (int z = 0; z <= 4; ++z) cloud.emplace_back(x - 2, y - 2, z - 2);
    // Of the 5 * 5 * 5 = 125 grid points only the 8 cube corners shape the hull; those on faces,
    // edges or inside add nothing. The limit of 48 is not reached, so it cannot be what cuts the
    // number down.
    const std::vector<glm::vec3> hull = ReduceHull(cloud, 48);
    EXPECT_EQ(hull.size(), 8u);
    for (const glm::vec3 p : hull) EXPECT_EQ(glm::abs(p), glm::vec3(2));
}

TEST(ToyBuilder, RefusesAToyWithoutHullsOrOutOfBudget) {
    constexpr const char* kBall =
        R"({"family": "x", "parts": [{"shape": "superellipsoid", "colour": "#ffffff", "radii": [1, 1, 1]}]})";
    constexpr const char* kNoHull =
        R"({"family": "x", "parts": [{"shape": "superellipsoid", "colour": "#ffffff", "radii": [1, 1, 1],
            "hull": "none"}]})";
    // The inner catch checks the message and then rethrows the same exception, so that
    // EXPECT_THROW still sees it and can check its type.
    EXPECT_THROW(
        {
            try {
                BuildToy(ReadToyRecipe(kNoHull));
            } catch (const std::exception& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("hull"));
                throw;
            }
        },
        std::runtime_error);
    // A budget can be refused at either end: 100 triangles for a ball, and 8000 for the bear,
    // which builds well with the default.
    EXPECT_THROW(BuildToy(ReadToyRecipe(kBall), {.triangles = 100}), std::runtime_error);
    EXPECT_THROW(BuildToy(ReadToyRecipe(kBear), {.triangles = 8000}), std::runtime_error);
}

TEST(ToyBuilder, SerialisesInTheMeshFileLayout) {
    const ToyMesh mesh = BuildToy(ReadToyRecipe(kBear));
    const std::string bytes = SerialiseMesh(mesh);
    engine::MeshFileHeader header;
    // Copied out, not cast, because the string's bytes need not be aligned for the header.
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(header.magic, engine::MeshFileHeader::kMagic);
    EXPECT_EQ(header.vertexCount, mesh.vertices.size());
    EXPECT_EQ(header.hullCount, 2u);
    // Indices take 2 bytes and a coarse vertex 12. Each hull adds 4 bytes plus 12 per point, so
    // one of 8 points takes 100.
    std::size_t expected = sizeof header + header.vertexCount * sizeof(engine::MeshVertex) + header.indexCount * 2 +
                           header.coarseVertexCount * 12 + header.coarseIndexCount * 2;
    for (const auto& hull : mesh.hulls) expected += 4 + hull.size() * 12;
    EXPECT_EQ(bytes.size(), expected);
    // The last hull's points close the file.
    glm::vec3 last;
    std::memcpy(&last, bytes.data() + bytes.size() - 12, 12);
    EXPECT_EQ(last, mesh.hulls.back().back());
}

TEST(IconRenderer, DrawsALitAntialiasedToyOnClear) {
    constexpr const char* kBall =
        R"({"family": "x", "parts": [{"shape": "superellipsoid", "colour": "#ff0000", "gloss": 0,
            "radii": [1, 1, 1]}]})";
    Picture icon = RenderIcon(BuildToy(ReadToyRecipe(kBall)), {.size = 64});
    ASSERT_EQ(icon.width, 64);
    EXPECT_EQ(icon.At(0, 0)[3], 0);
    EXPECT_EQ(icon.At(32, 32)[3], 255);
    // With gloss at 0 the ball should keep its own red in the middle.
    EXPECT_GT(icon.At(32, 32)[0], 2 * icon.At(32, 32)[2]);
    // The key light comes from the upper left.
    EXPECT_GT(icon.At(22, 22)[0], icon.At(42, 42)[0]);
    int partial = 0;
    for (int x = 0; x < 64; ++x) partial += icon.At(x, 32)[3] > 0 && icon.At(x, 32)[3] < 255;
    EXPECT_GE(partial, 2);
    // A dark outline rings the toy.
    int x = 0;
    while (icon.At(x, 32)[3] < 255) ++x;
    // Here x is the first opaque pixel from the left. The walk relies on the row having one, which
    // the check at the centre expects.
    EXPECT_LT(icon.At(x, 32)[0], icon.At(32, 32)[0] / 2);
}

}  // namespace
}  // namespace bake
