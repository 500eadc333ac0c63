#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/assets/MeshFile.h"

namespace bake {

/// A baked toy, fitted into the cube from -1 to 1: what its mesh file holds.
struct ToyMesh {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<glm::vec3> coarsePositions;
    std::vector<std::uint16_t> coarseIndices;
    std::vector<std::vector<glm::vec3>> hulls;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// The bytes of a mesh file, in the layout of engine/assets/MeshFile.h.
std::string SerialiseMesh(const ToyMesh& mesh);

}  // namespace bake
