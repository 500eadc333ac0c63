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
    /// The outline's row search (`rows`) or column search, for a search this many texels long.
    Program& Outline(bool rows, int search);
    /// The light pass over kept surfaces, with the same choices as `Lit`.
    Program& LightPass(int shadowTaps, bool fog);
    /// Sets what the lit stage and the light pass read of the pass, its light and its camera.
    void SetLight(Program& program, const MeshPass& pass, const RenderQuality& quality, const glm::mat4& viewProjection,
                  const glm::mat4& lightViewProjection, const PassTarget& target) const;
    /// Draws the instances' surfaces into the surface targets over `target`'s depth, then lights them into it.
    void DrawLitAfter(const MeshPass& pass, std::vector<const MeshInstance*>& ordered, Program& light,
                      const RenderQuality& quality, const glm::mat4& viewProjection,
                      const glm::mat4& lightViewProjection, const PassTarget& target, RenderStats& stats);

    std::unordered_map<std::uint32_t, std::unique_ptr<GpuMesh>> meshes_;
    std::uint32_t nextMesh_ = 1;
    GLuint instanceBuffer_ = 0;
    std::unordered_map<int, std::unique_ptr<Program>> lit_;
    std::unordered_map<int, std::unique_ptr<Program>> lightPasses_;
    Program surface_;
    /// What the surface pass keeps of each pixel: colour, gloss and flags; and the normal.
    GLuint surfaceColour_ = 0;
    GLuint surfaceNormal_ = 0;
    glm::ivec2 surfaceSize_{0};
    GLuint surfaceFramebuffer_ = 0;
    /// Draws the light pass into the target's colour alone, so that its depth can be read meanwhile.
    GLuint lightFramebuffer_ = 0;
    Program shadow_;
    Program mask_;
    /// The outline's searches by reach and kind, built when first asked.
    std::unordered_map<int, std::unique_ptr<Program>> outlines_;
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
