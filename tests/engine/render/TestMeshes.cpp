/*
 * Builds sphere and box meshes for tests, in one colour, with a full mesh, and bounds centred on
 * the origin. Both makers fill positions and indices without caring about triangle direction, then
 * let WindOutwards settle it from the vertex normals, so the normals must be in place before that
 * call. Only the sphere also gets a coarse mesh, made by the same generator at half the segments.
 */
#include "engine/render/TestMeshes.h"

#include <cmath>

namespace engine::testing {
namespace {

constexpr float kPi = 3.14159265f;

// Packs colour and gloss into four bytes, gloss in the last. Inputs must lie in 0 to 1, as a
// larger value would not fit its byte; 0.5 becomes 127.5 and rounds to 128.
MeshVertex Vertex(glm::vec3 position, glm::vec3 normal, glm::vec3 srgb, float gloss) {
    MeshVertex v{};
    for (int i = 0; i < 3; ++i) {
        v.position[i] = position[i];
        v.normal[i] = normal[i];
        v.colour[i] = static_cast<std::uint8_t>(std::lround(srgb[i] * 255));
    }
    v.colour[3] = static_cast<std::uint8_t>(std::lround(gloss * 255));
    return v;
}

/// Turns every triangle so that cross(b - a, c - a) points the way the vertex normals do.
void WindOutwards(MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        auto p = [&](std::size_t k) {
            return glm::vec3(mesh.vertices[mesh.indices[i + k]].position[0],
                             mesh.vertices[mesh.indices[i + k]].position[1],
                             mesh.vertices[mesh.indices[i + k]].position[2]);
        };
        // The first corner's normal stands for the whole triangle, which is enough for flat faces
        // and for small sphere patches. A triangle without area at a pole gives about 0, and its
        // order does not matter.
        const float* n = mesh.vertices[mesh.indices[i]].normal;
        if (glm::dot(glm::cross(p(1) - p(0), p(2) - p(0)), glm::vec3(n[0], n[1], n[2])) < 0) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

void AddSphere(float radius, int segments, std::vector<glm::vec3>& positions, std::vector<std::uint16_t>& indices) {
    int rings = segments / 2;
    for (int ring = 0; ring <= rings; ++ring) {
        float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        // Runs one past the last segment, so the seam column is stored twice and `a + 1` below
        // stays in the same ring. With 24 segments there are 13 rings of 25 positions, 325 in all.
        for (int segment = 0; segment <= segments; ++segment) {
            float phi = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            positions.push_back(
                radius * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)));
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            auto a = static_cast<std::uint16_t>(ring * (segments + 1) + segment);
            auto b = static_cast<std::uint16_t>(a + segments + 1);
            indices.insert(indices.end(), {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1),
                                           b, static_cast<std::uint16_t>(b + 1)});
        }
    }
}

}  // namespace

MeshData MakeSphere(float radius, glm::vec3 srgb, float gloss, int segments) {
    MeshData mesh;
    std::vector<glm::vec3> positions;
    AddSphere(radius, segments, positions, mesh.indices);
    for (const glm::vec3& p : positions) mesh.vertices.push_back(Vertex(p, glm::normalize(p), srgb, gloss));
    WindOutwards(mesh);
    AddSphere(radius, segments / 2, mesh.coarsePositions, mesh.coarseIndices);
    mesh.boundsMin = glm::vec3(-radius);
    mesh.boundsMax = glm::vec3(radius);
    return mesh;
}

MeshData MakeBox(glm::vec3 halfSize, glm::vec3 srgb, float gloss) {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0);
            normal[axis] = sign;
            glm::vec3 u(0), v(0);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            auto first = static_cast<std::uint16_t>(mesh.vertices.size());
            for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                // The axes u and v follow the normal's axis cyclically, so these corners turn
                // towards the positive axis. The three faces with sign -1 therefore come out
                // reversed and are the ones WindOutwards swaps.
                glm::vec3 p = (normal + u * corner.x + v * corner.y) * halfSize;
                mesh.vertices.push_back(Vertex(p, normal, srgb, gloss));
            }
            mesh.indices.insert(mesh.indices.end(),
                                {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                 first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)});
        }
    }
    WindOutwards(mesh);
    mesh.boundsMin = -halfSize;
    mesh.boundsMax = halfSize;
    return mesh;
}

}  // namespace engine::testing
