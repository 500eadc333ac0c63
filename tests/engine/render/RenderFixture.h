#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

/// A small headless surface and renderer shared by a suite, with a lit sphere standing on a floor.
class RenderFixture : public ::testing::Test {
public:
    static constexpr int kSize = 128;
    static constexpr glm::vec3 kSphereCentre{0, 0.6f, 0};
    static constexpr float kSphereRadius = 0.5f;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    /// The camera looks down at the sphere from the front; the key light comes from the left.
    static Camera SceneCamera();
    static Lighting SceneLighting();
    /// The floor and the sphere; `sphere` lets a test change the sphere's layers or flags.
    std::vector<MeshInstance> Scene(const MeshInstance& sphere) const;
    MeshInstance Sphere() const;
    /// Draws one frame of the mesh pass and reads it back.
    Bitmap DrawScene(const std::vector<MeshInstance>& instances);
    /// Draws one frame of a screen quad batch over a black screen and reads it back.
    Bitmap DrawQuads(const QuadBatch& batch);
    static glm::ivec4 PixelAt(const Bitmap& image, glm::vec3 world);

    static std::unique_ptr<GpuContext> context;
    static std::unique_ptr<Renderer> renderer;
    static MeshId sphereMesh;
    static MeshId floorMesh;
};

/// Brightness of a pixel, 0 to 255.
float Luma(glm::ivec4 pixel);
/// The count of pixels that differ by more than `tolerance` in any channel.
int CountDifferent(const Bitmap& a, const Bitmap& b, int tolerance = 8);

}  // namespace engine::testing
