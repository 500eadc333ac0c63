/*
 * Draws a heap of toys between four walls, writes a PNG for each of four quality levels and prints
 * the frame times; it asserts nothing and skips itself unless an environment variable names a
 * folder. Append joins simple shapes into one mesh, Toys builds six such meshes, and the test
 * uploads them, scatters instances of them and draws them in a single pass. The drawing and timing
 * lambdas work on that pass and its instance list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestMeshes.h"

namespace engine::testing {
namespace {

constexpr glm::ivec2 kScreen{720, 1280};
constexpr int kToys = 150;
constexpr int kTimedFrames = 10;

/// Appends `part`, moved by `transform`, to `mesh`.
void Append(MeshData& mesh, const MeshData& part, const glm::mat4& transform) {
    // Taken before the vertices are added, as the part's indices count from its own first vertex:
    // with 100 vertices already there, index 2 becomes 102. Indices have 16 bits, so a joined mesh
    // must stay within 65536 vertices.
    auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    // The inverse transpose keeps normals at right angles to the surface under uneven scales such
    // as the duck's 1.2, 0.9, 1. It needs a transform that can be inverted, so no scale may be
    // zero.
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (MeshVertex v : part.vertices) {
        glm::vec3 p = glm::vec3(transform * glm::vec4(v.position[0], v.position[1], v.position[2], 1));
        glm::vec3 n = glm::normalize(normals * glm::vec3(v.normal[0], v.normal[1], v.normal[2]));
        for (int i = 0; i < 3; ++i) {
            v.position[i] = p[i];
            v.normal[i] = n[i];
        }
        mesh.vertices.push_back(v);
    }
    for (std::uint16_t index : part.indices) mesh.indices.push_back(static_cast<std::uint16_t>(first + index));
    // The coarse mesh has vertices of its own, so its indices need a separate offset.
    auto coarseFirst = static_cast<std::uint16_t>(mesh.coarsePositions.size());
    for (glm::vec3 p : part.coarsePositions) mesh.coarsePositions.push_back(glm::vec3(transform * glm::vec4(p, 1)));
    for (std::uint16_t index : part.coarseIndices)
        mesh.coarseIndices.push_back(static_cast<std::uint16_t>(coarseFirst + index));
    // The bounds are fixed, not measured. The duck's beak comes closest to them, reaching 0.45 +
    // 0.1 * 1.4 = 0.59 along x; a part that reaches farther needs wider bounds.
    mesh.boundsMin = glm::vec3(-0.6f);
    mesh.boundsMax = glm::vec3(0.6f);
}

// Scales first and moves afterwards, so the position is not scaled.
glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), position), scale);
}

/// A few toy-like meshes of about a thousand triangles, to judge the look and the cost.
std::vector<MeshData> Toys() {
    std::vector<MeshData> toys;
    MeshData duck;
    Append(duck, MakeSphere(0.35f, {1.0f, 0.82f, 0.1f}, 0.85f, 20), At({0, 0, 0}, {1.2f, 0.9f, 1}));
    Append(duck, MakeSphere(0.22f, {1.0f, 0.82f, 0.1f}, 0.85f, 16), At({0.25f, 0.3f, 0}));
    Append(duck, MakeSphere(0.1f, {1.0f, 0.45f, 0.05f}, 0.7f, 10), At({0.45f, 0.28f, 0}, {1.4f, 0.5f, 1}));
    toys.push_back(duck);
    MeshData apple;
    Append(apple, MakeSphere(0.42f, {0.9f, 0.08f, 0.08f}, 0.9f, 28), At({0, 0, 0}, {1, 0.92f, 1}));
    Append(apple, MakeSphere(0.1f, {0.2f, 0.65f, 0.15f}, 0.6f, 10), At({0.08f, 0.42f, 0}, {1.6f, 0.4f, 0.8f}));
    toys.push_back(apple);
    MeshData gift;
    Append(gift, MakeBox({0.36f, 0.3f, 0.36f}, {0.15f, 0.75f, 0.2f}, 0.7f), At({0, 0, 0}));
    // Slightly larger than the green box in x and y, so the faces of the band lie just outside the
    // green ones instead of fighting with them for the same depth.
    Append(gift, MakeBox({0.37f, 0.31f, 0.07f}, {0.97f, 0.97f, 0.95f}, 0.7f), At({0, 0, 0}));
    Append(gift, MakeSphere(0.1f, {0.9f, 0.1f, 0.12f}, 0.9f, 16), At({0, 0.33f, 0}, {1.5f, 0.6f, 1}));
    Append(gift, MakeSphere(0.3f, {0.15f, 0.75f, 0.2f}, 0.7f, 24), At({0, -0.1f, 0}, {1.0f, 0.5f, 1}));
    toys.push_back(gift);
    MeshData grape;
    for (int i = 0; i < 7; ++i) {
        // Seven spheres climb in a spiral: the angle goes from 0 to 5.4 radians, short of a full
        // turn, while the height rises from -0.15 to 0.15.
        float a = static_cast<float>(i) * 0.9f;
        Append(grape, MakeSphere(0.15f, {0.5f, 0.2f, 0.8f}, 0.8f, 12),
               At({0.22f * std::cos(a), 0.05f * static_cast<float>(i) - 0.15f, 0.22f * std::sin(a)}));
    }
    toys.push_back(grape);
    MeshData ball;
    Append(ball, MakeSphere(0.4f, {0.1f, 0.45f, 0.95f}, 0.9f, 32), At({0, 0, 0}));
    toys.push_back(ball);
    MeshData mushroom;
    Append(mushroom, MakeSphere(0.42f, {1.0f, 0.5f, 0.1f}, 0.85f, 28), At({0, 0.1f, 0}, {1, 0.6f, 1}));
    Append(mushroom, MakeSphere(0.18f, {0.97f, 0.95f, 0.9f}, 0.5f, 16), At({0, -0.2f, 0}, {1, 1.4f, 1}));
    toys.push_back(mushroom);
    return toys;
}

TEST(RenderLook, PileOfToysForAPersonToJudgeAndTime) {
    const char* folder = std::getenv("TANDU_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "set TANDU_RENDER_SHOTS to a folder to draw the look scene";
    GpuContext context(SurfaceKind::Headless, kScreen);
    Renderer renderer(context);
    std::vector<MeshId> toys;
    for (const MeshData& toy : Toys()) toys.push_back(renderer.UploadMesh(toy));
    MeshId floor = renderer.UploadMesh(MakeBox({3.2f, 0.1f, 5.5f}, {0.96f, 0.88f, 0.7f}, 0.2f));
    MeshId wall = renderer.UploadMesh(MakeBox({0.2f, 0.4f, 5.7f}, {0.75f, 0.45f, 0.25f}, 0.5f));

    std::vector<MeshInstance> instances;
    auto fixed = [&](MeshId mesh, glm::mat4 model) {
        instances.push_back({mesh, model, glm::vec4(1), 1, kReceivesShadow | kCastsShadow});
    };
    fixed(floor, At({0, -0.1f, 0}));
    fixed(wall, At({-3.2f, 0.3f, 0}));
    fixed(wall, At({3.2f, 0.3f, 0}));
    // The end walls reuse the side wall's mesh. Read from the right, it is shortened to 0.6 of its
    // length, turned a quarter so that the length runs along x, then moved into place.
    fixed(wall, glm::rotate(At({0, 0.3f, 5.5f}), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                    glm::scale(glm::mat4(1), glm::vec3(1, 1, 0.6f)));
    fixed(wall, glm::rotate(At({0, 0.3f, -5.5f}), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                    glm::scale(glm::mat4(1), glm::vec3(1, 1, 0.6f)));
    // The fixed seed repeats the same heap on each run with the same standard library, so pictures
    // and times can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < kToys; ++i) {
        // Centres fall within 2.8 of the middle in x and 5.1 in z, inside the walls at 3.2 and
        // 5.5, and between 0.3 and 1.9 in height.
        glm::vec3 position(unit(random) * 5.6f - 2.8f, unit(random) * 1.6f + 0.3f, unit(random) * 10.2f - 5.1f);
        // The axis leans at random but its y is 1 before normalising, so it can never have zero
        // length.
        glm::mat4 model = glm::rotate(At(position), unit(random) * 6.28f,
                                      glm::normalize(glm::vec3(unit(random) - 0.5f, 1, unit(random) - 0.5f)));
        // Takes the six meshes in turn, which makes 25 of each among the 150.
        MeshInstance toy{toys[static_cast<std::size_t>(i) % toys.size()], model};
        if (i == 3) toy.flags |= kSelected;
        instances.push_back(toy);
    }
    Camera camera;
    camera.position = {0, 16, -3.2f};
    camera.rotation = LookRotation(camera.position, {0, 0, -0.2f});
    camera.fieldOfViewDegrees = 40;
    camera.clearColour = true;
    camera.clearColourValue = {0.27f, 0.62f, 0.7f, 1};
    Lighting lighting;
    // Just above the highest toy centre, which is at 1.9.
    lighting.pileTop = 2.0f;
    lighting.pileDepth = 2.0f;
    lighting.depthDarkening = 0.55f;
    MeshPass pass{camera, lighting, {}, instances};

    auto drawFrame = [&] {
        renderer.BeginFrame();
        renderer.Draw(pass);
        renderer.EndFrame();
        // Reading the pixels waits for the drawing to finish, so the timed frames include the
        // GPU's work as well as the copy.
        return renderer.ReadPixels();
    };
    // A settled pile reuses its shadow map; a moving one draws it every frame.
    auto timeFrames = [&](bool moving) {
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kTimedFrames; ++frame) {
            // Moves only the last toy, along its own tilted y axis. The shift is not undone, so it
            // adds up to 0.1 for each quality level.
            if (moving) instances.back().model = glm::translate(instances.back().model, glm::vec3(0, 0.01f, 0));
            drawFrame();
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
               kTimedFrames;
    };
    for (QualityLevel level : {QualityLevel::High, QualityLevel::Medium, QualityLevel::Low, QualityLevel::Lowest}) {
        renderer.SetQuality(QualityFor(level));
        // Drawn before the timing starts, which keeps the first frame after a change of quality
        // out of both averages.
        WritePng(drawFrame(), fmt::format("{}/look-{}.png", folder, static_cast<int>(level)));
        double settled = timeFrames(false);
        double moving = timeFrames(true);
        std::printf("look scene at quality %d: %.1f ms a frame settled, %.1f ms moving, %d triangles\n",
                    static_cast<int>(level), settled, moving, renderer.Stats().triangles);
    }
}

}  // namespace
}  // namespace engine::testing
