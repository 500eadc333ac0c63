#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/MeshFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/device/Host.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

/// A baked mesh of one triangle, which is also its coarse mesh, and no hulls.
void WriteTriangle(const std::filesystem::path& file) {
    MeshFileHeader header;
    header.vertexCount = header.indexCount = header.coarseVertexCount = header.coarseIndexCount = 3;
    header.boundsMax[0] = header.boundsMax[1] = 1;
    const MeshVertex vertices[3] = {{{0, 0, 0}, {0, 0, -1}, {0, 0}, {255, 0, 0, 0}},
                                    {{0, 1, 0}, {0, 0, -1}, {0, 1}, {255, 0, 0, 0}},
                                    {{1, 0, 0}, {0, 0, -1}, {1, 0}, {255, 0, 0, 0}}};
    const std::uint16_t indices[3] = {0, 1, 2};
    const float coarse[9] = {0, 0, 0, 0, 1, 0, 1, 0, 0};
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(vertices), sizeof vertices);
    out.write(reinterpret_cast<const char*>(indices), sizeof indices);
    out.write(reinterpret_cast<const char*>(coarse), sizeof coarse);
    out.write(reinterpret_cast<const char*>(indices), sizeof indices);
}

TEST(MeshRelease, ReleasedMeshesAreUploadedAgainWhenAskedForAndAMissingModelFaultsOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ResetFaults();
    const std::filesystem::path previous = ContentFolder();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mesh-release-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "models");
    WriteTriangle(folder / "models/tri.mesh");
    SetContentFolder(folder);
    {
        Host host({.headless = true, .size = {32, 32}});
        RenderSystem& render = host.GetRenderSystem();
        const MeshId first = render.MeshOf("tri");
        ASSERT_TRUE(first);
        EXPECT_EQ(render.MeshOf("tri"), first) << "a mesh is uploaded once";
        EXPECT_FALSE(render.MeshOf("absent"));
        EXPECT_EQ(FaultCount(), 1);

        render.ReleaseMeshes();
        const MeshId again = render.MeshOf("tri");
        EXPECT_TRUE(again);
        EXPECT_NE(again, first) << "a released mesh is uploaded anew";
        EXPECT_FALSE(render.MeshOf("absent"));
        EXPECT_EQ(FaultCount(), 1) << "a missing model stays known as missing";
    }
    SetContentFolder(previous);
    std::filesystem::remove_all(folder);
    ResetFaults();
}

}  // namespace
}  // namespace engine
