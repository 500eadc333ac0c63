#pragma once

#include <array>
#include <memory>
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

    /// The quad program for draws with a mask or not and this mix of wrapped quads; built when first asked.
    Program& QuadProgram(bool mask, int wrap);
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
    /// By mask and wrapping, as `QuadProgram` keys them.
    std::array<std::unique_ptr<Program>, 6> programs_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    TextureId batchTexture_{};
    TextureId batchMask_{};
    std::vector<ScreenRect> clips_;
    int maskLevel_ = 0;
    glm::mat4 transform_{1};
    WorldClip clip_{};
    /// What the next draw hands its program: the transform, cutoff and clip of the quads gathered for it.
    glm::mat4 uniformTransform_{1};
    float alphaCutoff_ = 0;
    WorldClip shaderClip_{};
    /// Of the quads gathered for the next draw, those that are wrapped.
    std::size_t wrappedQuads_ = 0;
};

/// Sets the GL blend state for a mode.
void ApplyBlend(BlendMode blend);

}  // namespace engine::render
