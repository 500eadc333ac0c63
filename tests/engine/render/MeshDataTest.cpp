/*
 * Checks the mesh parser against files built in memory: a sound one has to give back its values,
 * and a damaged one has to raise an error that names both the file and the place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {
namespace {

/// A mesh file of one triangle, with a coarse triangle and one hull point.
std::vector<std::uint8_t> OneTriangleFile(std::uint16_t lastIndex = 2) {
    MeshFileHeader header;
    header.vertexCount = 3;
    header.indexCount = 3;
    header.coarseVertexCount = 3;
    header.coarseIndexCount = 3;
    header.hullCount = 1;
    header.boundsMax[0] = 1;
    std::vector<std::uint8_t> bytes;
    // Appends raw bytes, so the order of the calls below is the layout of the file.
    auto put = [&bytes](const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    put(&header, sizeof header);
    MeshVertex vertices[3] = {};
    vertices[1].position[0] = 1;
    vertices[2].position[1] = 1;
    put(vertices, sizeof vertices);
    // The file has three vertices, so 7 as the last index points past them. The coarse triangle is
    // written from the same array.
    std::uint16_t indices[3] = {0, 1, lastIndex};
    put(indices, sizeof indices);
    float coarse[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    put(coarse, sizeof coarse);
    put(indices, sizeof indices);
    // The hull is stored as its number of points followed by the points, here one of three floats.
    std::uint32_t hullPoints = 1;
    put(&hullPoints, sizeof hullPoints);
    put(coarse, 3 * sizeof(float));
    return bytes;
}

TEST(MeshData, ParsesABakedMesh) {
    MeshData mesh = ParseMeshFile(OneTriangleFile(), "one.mesh");
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(mesh.coarsePositions[1], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh.boundsMax.x, 1);
}

TEST(MeshData, BadFilesFailNamingTheFileAndThePart) {
    std::vector<std::uint8_t> wrongMagic = OneTriangleFile();
    // Flipping all the bits of the first byte is sure to change it.
    wrongMagic[0] ^= 0xff;
    std::vector<std::uint8_t> truncated = OneTriangleFile();
    // Keeps the header and one of its three promised vertices, so the data ends inside the vertex
    // block.
    truncated.resize(sizeof(MeshFileHeader) + sizeof(MeshVertex));
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* expected;
    };
    const Case cases[] = {{wrongMagic, "magic"},
                          {truncated, "inside the vertices"},
                          {OneTriangleFile(7), "index 2 is 7"},
                          {{1, 2, 3}, "inside the header"}};
    for (const Case& c : cases) {
        try {
            ParseMeshFile(c.bytes, "toys/duck.mesh");
            // Reached only when parsing raised nothing; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::strstr(error.what(), "toys/duck.mesh"), nullptr) << error.what();
            EXPECT_NE(std::strstr(error.what(), c.expected), nullptr) << error.what();
        }
    }
    EXPECT_THROW(ReadMeshFile("/nonexistent/duck.mesh"), std::runtime_error);
}

}  // namespace
}  // namespace engine
