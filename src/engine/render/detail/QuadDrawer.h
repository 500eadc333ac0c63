#pragma once

#include <span>
#include <vector>

#include "engine/render/Particles.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/TextureTable.h"

namespace engine::render {

/// Streams quads in batches that share a texture, with clip rectangles and nested stencil masks.
class QuadDrawer {
public:
    explicit QuadDrawer(const TextureTable& textures);
    ~QuadDrawer();
    QuadDrawer(const QuadDrawer&) = delete;
    QuadDrawer& operator=(const QuadDrawer&) = delete;

    /// Draws a batch into the bound target; `transform` takes corners to clip space. A clip in use cuts the quads
    /// to its rectangle in the corners' own space.
    void Draw(const QuadBatch& batch, const glm::mat4& transform, const PassTarget& target, bool depthTest,
              RenderStats& stats, const WorldClip& clip = {});
    /// Draws loose quads with one blend mode, depth not written and tested when asked: particles and trails.
    void DrawLoose(std::span<const Quad> quads, const glm::mat4& transform, BlendMode blend, bool depthTest,
                   RenderStats& stats, const WorldClip& clip = {});

private:
    struct Vertex;

    void Append(const Quad& quad);
    void Flush(RenderStats& stats);
    void ApplyClip(const PassTarget& target);
    void PushMask(const QuadBatch::PushMask& mask, RenderStats& stats);
    void PopMask(RenderStats& stats);
    void DrawMaskQuad(const Quad& quad, const glm::mat4& transform, float alphaCutoff, RenderStats& stats);
    void UseStencilLevel();
    /// Sets the shader's clip; mask quads draw without it, as their corners may lie in clip space.
    void UseClip(const WorldClip& clip);

    const TextureTable& textures_;
    Program program_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    TextureId batchTexture_{};
    TextureId batchMask_{};
    std::vector<ScreenRect> clips_;
    int maskLevel_ = 0;
    glm::mat4 transform_{1};
    WorldClip clip_{};
};

/// Sets the GL blend state for a mode.
void ApplyBlend(BlendMode blend);

}  // namespace engine::render
