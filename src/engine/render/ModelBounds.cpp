/*
 * Reads the renderer's mesh file on every call and widens the caller's box by the mesh bounds'
 * corners in world space.
 */
#include "engine/render/ModelBounds.h"

#include <stdexcept>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Node.h"

namespace engine {

bool GrowByModelBounds(const ModelRenderer& renderer, glm::vec3& low, glm::vec3& high) {
    MeshData mesh;
    try {
        mesh = ReadMeshFile(ContentPath("models/" + renderer.model + ".mesh").string());
    } catch (const std::runtime_error& error) {
        LogError("{}", error.what());
        return false;
    }
    const glm::mat4 frame = renderer.GetNode().WorldMatrix();
    // The bits of corner choose the higher or lower bound per axis: 5 is binary 101, so high x,
    // low y, high z. A rotated node can make any corner the outermost, so all eight are tried.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                              (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                              (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        const glm::vec3 world(frame * glm::vec4(local, 1));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return true;
}

}  // namespace engine
