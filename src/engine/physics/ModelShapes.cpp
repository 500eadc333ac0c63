/*
 * Turns the hulls or the coarse triangles of a baked mesh file into a collider shape. A reader
 * loads the whole file, checks its magic and copies sections out in file order, so a caller must
 * first skip whatever lies before its own part. Hull compounds are kept in one map for all calls,
 * keyed by path and checked against the file's write time, while triangles are read afresh on each
 * call. The map has no lock, so calls that use it must not overlap on different threads.
 */
#include "engine/physics/ModelShapes.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/assets/MeshFile.h"
#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

/// Reads the parts of a mesh file in order, refusing to read past its end.
class MeshReader {
public:
    explicit MeshReader(const std::string& path) : path_(path) {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("no model file " + path);
        bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        Read(&header_, 1);
        if (header_.magic != MeshFileHeader::kMagic) throw std::runtime_error(path + " is no baked mesh");
    }

    // `count` is in elements, not bytes. The bytes are copied as they stand, so T must be
    // trivially copyable and laid out as in the file.
    template <class T>
    void Read(T* out, std::size_t count) {
        const std::size_t size = sizeof(T) * count;
        if (offset_ + size > bytes_.size()) throw std::runtime_error(path_ + " ends early");
        std::memcpy(out, bytes_.data() + offset_, size);
        offset_ += size;
    }
    void Skip(std::size_t size) {
        if (offset_ + size > bytes_.size()) throw std::runtime_error(path_ + " ends early");
        offset_ += size;
    }
    const MeshFileHeader& Header() const { return header_; }

private:
    std::string path_;
    std::vector<char> bytes_;
    std::size_t offset_ = 0;
    MeshFileHeader header_;
};

constexpr std::uint32_t kMostHullPoints = 4096;

ColliderShape ReadHullsFile(const std::string& path) {
    MeshReader reader(path);
    const MeshFileHeader& header = reader.Header();
    // The hulls lie behind both surfaces, so the full and the coarse one are skipped together. A
    // coarse vertex is three floats and an index two bytes.
    reader.Skip(header.vertexCount * sizeof(MeshVertex) + header.indexCount * sizeof(std::uint16_t) +
                header.coarseVertexCount * 3 * sizeof(float) + header.coarseIndexCount * sizeof(std::uint16_t));
    std::vector<ShapePart> parts;
    for (std::uint32_t hull = 0; hull < header.hullCount; ++hull) {
        std::uint32_t count = 0;
        reader.Read(&count, 1);
        // Four points are the fewest that can enclose a volume. The count comes from the file, so
        // it is checked before it sizes the vector below.
        if (count < 4 || count > kMostHullPoints)
            throw std::runtime_error(path + " has a hull of " + std::to_string(count) + " points");
        ShapePart part{.kind = ShapeKind::ConvexHull};
        part.points.resize(count);
        reader.Read(part.points.data(), count);
        parts.push_back(std::move(part));
    }
    if (parts.empty()) throw std::runtime_error(path + " has no hull");
    return ColliderShape::Compound(std::move(parts));
}

/// A model's hulls as read, with the time its file was written.
struct HullsOfFile {
    std::filesystem::file_time_type written;
    ColliderShape shape;
};

std::unordered_map<std::string, HullsOfFile>& HullsRead() {
    static std::unordered_map<std::string, HullsOfFile> read;
    return read;
}

}  // namespace

ColliderShape ModelHulls(const std::string& path) {
    // A pile holds many toys of one model, so each model's hulls are read once, and again only when its file
    // changes.
    auto& read = HullsRead();
    std::error_code failed;
    // Taken before the read, so a file rewritten meanwhile is stored under its older time and read
    // again on the next call. When no time can be had, the map is neither consulted nor filled,
    // and a missing file makes the read throw.
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, failed);
    if (!failed) {
        if (const auto found = read.find(path); found != read.end() && found->second.written == written) {
            return found->second.shape;
        }
    }
    ColliderShape shape = ReadHullsFile(path);
    if (!failed) read.insert_or_assign(path, HullsOfFile{written, shape});
    return shape;
}

ColliderShape ModelTriangles(const std::string& path) {
    MeshReader reader(path);
    const MeshFileHeader& header = reader.Header();
    reader.Skip(header.vertexCount * sizeof(MeshVertex) + header.indexCount * sizeof(std::uint16_t));
    std::vector<glm::vec3> vertices(header.coarseVertexCount);
    reader.Read(vertices.data(), vertices.size());
    std::vector<std::uint16_t> indices16(header.coarseIndexCount);
    reader.Read(indices16.data(), indices16.size());
    // The file holds 16-bit indices while the shape takes 32-bit ones, so each is widened here.
    return ColliderShape::TriangleMesh(std::move(vertices),
                                       std::vector<std::uint32_t>(indices16.begin(), indices16.end()));
}

// ModelHulls returns copies, so shapes already handed out outlast the clearing.
void ReleaseModelShapes() {
    HullsRead().clear();
    ForgetBuiltFaces();
}

}  // namespace engine
