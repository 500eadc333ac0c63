#pragma once

#include <cstdint>

namespace engine {

/// The layout of a baked mesh, shared by the bake and the loader. A file holds, in this order: the header, the
/// vertices, the 16-bit triangle indices, the coarse positions (3 floats each), their 16-bit triangle indices, and
/// for each convex hull a 32-bit point count followed by its points (3 floats each).
///
/// For a triangle (a, b, c), cross(b - a, c - a) points outwards. The coarse mesh casts the shadow.
struct MeshFileHeader {
    static constexpr std::uint32_t kMagic = 0x3148534d;

    std::uint32_t magic = kMagic;
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t coarseVertexCount = 0;
    std::uint32_t coarseIndexCount = 0;
    std::uint32_t hullCount = 0;
    float boundsMin[3] = {};
    float boundsMax[3] = {};
};

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    /// Red, green and blue in sRGB, then gloss.
    std::uint8_t colour[4];
};

}  // namespace engine
