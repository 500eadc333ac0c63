#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/MeshFile.h"

namespace engine {

/// A mesh in memory, as the bake writes it: the drawn surface and the coarse surface that casts the shadow.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<glm::vec3> coarsePositions;
    std::vector<std::uint16_t> coarseIndices;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
};

/// Reads a baked mesh from bytes; `name` is used in errors. Throws std::runtime_error naming the file and the
/// part that is wrong. The convex hulls are skipped: they belong to physics.
MeshData ParseMeshFile(std::span<const std::uint8_t> bytes, const std::string& name);
/// Reads a baked mesh file.
MeshData ReadMeshFile(const std::string& path);

}  // namespace engine
