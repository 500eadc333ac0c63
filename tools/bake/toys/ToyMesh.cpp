/*
 * Writes a toy mesh as one run of bytes: a header with the counts and bounds, then vertices,
 * indices, coarse positions, coarse indices and hulls. Arrays are copied as they lie in memory, so
 * the order of the appends and the layout of the element types are the file format.
 */
#include "bake/toys/ToyMesh.h"

#include <cstring>

namespace bake {
namespace {

template <class T>
void Append(std::string& bytes, const T* data, std::size_t count) {
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T) * count);
    // An empty vector may give a null pointer, which memcpy must not be handed even for zero
    // bytes.
    if (count > 0) std::memcpy(bytes.data() + at, data, sizeof(T) * count);
}

}  // namespace

std::string SerialiseMesh(const ToyMesh& mesh) {
    engine::MeshFileHeader header;
    header.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    header.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    header.coarseVertexCount = static_cast<std::uint32_t>(mesh.coarsePositions.size());
    header.coarseIndexCount = static_cast<std::uint32_t>(mesh.coarseIndices.size());
    header.hullCount = static_cast<std::uint32_t>(mesh.hulls.size());
    for (int axis = 0; axis < 3; ++axis) {
        header.boundsMin[axis] = mesh.boundsMin[axis];
        header.boundsMax[axis] = mesh.boundsMax[axis];
    }
    std::string bytes;
    Append(bytes, &header, 1);
    Append(bytes, mesh.vertices.data(), mesh.vertices.size());
    Append(bytes, mesh.indices.data(), mesh.indices.size());
    Append(bytes, mesh.coarsePositions.data(), mesh.coarsePositions.size());
    Append(bytes, mesh.coarseIndices.data(), mesh.coarseIndices.size());
    for (const auto& hull : mesh.hulls) {
        // Hulls differ in length, so each is preceded by its own point count; the header holds
        // just the number of hulls.
        const auto count = static_cast<std::uint32_t>(hull.size());
        Append(bytes, &count, 1);
        Append(bytes, hull.data(), hull.size());
    }
    return bytes;
}

}  // namespace bake
