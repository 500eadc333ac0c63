/*
 * Loads a baked mesh by reading the whole file into memory and copying its parts out front to
 * back. The header comes first because its counts size the four arrays that follow. Indices are
 * checked once everything is read, and each failure is thrown as an error that starts with the
 * mesh's name.
 */
#include "engine/render/MeshData.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

/// Reads consecutive parts of a mesh file and names the part that runs past the end.
class MeshReader {
public:
    // Neither the bytes nor the name is copied, so both must outlive the reader.
    MeshReader(std::span<const std::uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    template <class T>
    void Read(T* out, std::size_t count, const char* part) {
        std::size_t size = sizeof(T) * count;
        // Comparing with the bytes left avoids a sum that could overflow, and offset_ never passes
        // the end, so the subtraction cannot wrap. With 100 bytes and offset 40, a part of 64
        // throws.
        if (size > bytes_.size() - offset_) {
            throw std::runtime_error(fmt::format("{}: the file ends inside the {} at byte {}", name_, part, offset_));
        }
        // An empty vector's data() may be null, which memcpy must not be given even for size 0.
        if (size != 0) std::memcpy(static_cast<void*>(out), bytes_.data() + offset_, size);
        offset_ += size;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("{}: {}", name_, what));
    }

private:
    std::span<const std::uint8_t> bytes_;
    const std::string& name_;
    std::size_t offset_ = 0;
};

void CheckIndices(const MeshReader& reader, const std::vector<std::uint16_t>& indices, std::size_t vertexCount,
                  const char* part) {
    if (indices.size() % 3 != 0)
        reader.Fail(fmt::format("the {} count {} is not whole triangles", part, indices.size()));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Indices count from 0, so one equal to the vertex count is already outside: 4 vertices
        // allow 0 to 3.
        if (indices[i] >= vertexCount) {
            reader.Fail(fmt::format("{} {} is {}, past the last vertex {}", part, i, indices[i], vertexCount - 1));
        }
    }
}

}  // namespace

MeshData ParseMeshFile(std::span<const std::uint8_t> bytes, const std::string& name) {
    MeshReader reader(bytes, name);
    MeshFileHeader header;
    reader.Read(&header, 1, "header");
    if (header.magic != MeshFileHeader::kMagic) reader.Fail("this is not a baked mesh (wrong magic number)");
    MeshData mesh;
    mesh.vertices.resize(header.vertexCount);
    // The reads follow the file's layout, as the reader only moves forward; swapping two would
    // fill arrays with each other's bytes.
    reader.Read(mesh.vertices.data(), mesh.vertices.size(), "vertices");
    mesh.indices.resize(header.indexCount);
    reader.Read(mesh.indices.data(), mesh.indices.size(), "indices");
    mesh.coarsePositions.resize(header.coarseVertexCount);
    reader.Read(mesh.coarsePositions.data(), mesh.coarsePositions.size(), "coarse vertices");
    mesh.coarseIndices.resize(header.coarseIndexCount);
    reader.Read(mesh.coarseIndices.data(), mesh.coarseIndices.size(), "coarse indices");
    CheckIndices(reader, mesh.indices, mesh.vertices.size(), "index");
    CheckIndices(reader, mesh.coarseIndices, mesh.coarsePositions.size(), "coarse index");
    mesh.boundsMin = {header.boundsMin[0], header.boundsMin[1], header.boundsMin[2]};
    mesh.boundsMax = {header.boundsMax[0], header.boundsMax[1], header.boundsMax[2]};
    return mesh;
}

MeshData ReadMeshFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("{}: cannot open the mesh file", path));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseMeshFile(bytes, path);
}

}  // namespace engine
