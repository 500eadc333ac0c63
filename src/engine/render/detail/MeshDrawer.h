#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/TextureTable.h"

namespace engine::render {

/// Lit, instanced meshes with a key-light shadow map and the selection outline.
class MeshDrawer {
public:
    MeshDrawer();
    ~MeshDrawer();
    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    MeshId Upload(const MeshData& mesh);
    void Destroy(MeshId mesh);
    /// Draws into `target`, which is bound with its viewport set and cleared as the camera asks.
    void Draw(const MeshPass& pass, const PassTarget& target, const RenderQuality& quality, RenderStats& stats);

private:
    struct GpuMesh;
    struct Group;

    std::vector<const MeshInstance*> Visible(const MeshPass& pass) const;
    /// Uploads the instances and returns a group for each run of one mesh; `byMesh` sorts them by mesh first, so
    /// that each mesh is one group.
    std::vector<Group> Upload(std::vector<const MeshInstance*>& instances, bool byMesh);
    void DrawGroups(const std::vector<Group>& groups, bool coarse, RenderStats& stats);
    glm::mat4 RenderShadowMap(const std::vector<const MeshInstance*>& visible, const Lighting& lighting, int mapSize,
                              RenderStats& stats);
    /// The screen rectangle, in GL pixels (left, bottom, right, top), that holds the instances' bounds.
    glm::vec4 ScreenBounds(const std::vector<const MeshInstance*>& instances, const glm::mat4& viewProjection,
                           const Camera& camera, const Target& target) const;
    void DrawOutline(const MeshPass& pass, const std::vector<const MeshInstance*>& visible,
                     const glm::mat4& viewProjection, const PassTarget& target, RenderStats& stats);

    /// The lit program for a pass with this many shadow lookups (0 for none) and fog or not; built when first asked.
    Program& Lit(int shadowTaps, bool fog);

    std::unordered_map<std::uint32_t, std::unique_ptr<GpuMesh>> meshes_;
    std::uint32_t nextMesh_ = 1;
    GLuint instanceBuffer_ = 0;
    std::unordered_map<int, std::unique_ptr<Program>> lit_;
    Program shadow_;
    Program mask_;
    Program outlineRows_;
    Program outline_;
    GLuint shadowMap_ = 0;
    GLuint shadowFramebuffer_ = 0;
    int shadowMapSize_ = 0;
    Target maskTarget_;
    /// For each pixel near the selection, how far along its row the mask is.
    Target rowsTarget_;
    float shadowRadius_ = 1;
    /// What the shadow map holds now; 0 when it holds nothing.
    std::uint64_t shadowKey_ = 0;
};

}  // namespace engine::render
