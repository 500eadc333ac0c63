/*
 * Turns quads into indexed triangles and draws them in as few GL calls as their textures and order
 * allow. Append adds four vertices to a shared list and Flush uploads, draws and empties it, with
 * whatever GL state and uniforms stand at that moment. Anything that changes that state must
 * therefore flush first, which Draw does before each clip, mask or blend command. Masks nest
 * through a stencil count held in step with maskLevel_, while clips nest on a stack of intersected
 * rectangles. DrawLoose uses the same list without the commands.
 */
#include "engine/render/detail/QuadDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/detail/Shaders.h"

namespace engine::render {
namespace {

// The order is top left, top right, bottom right, bottom left; the index pattern and the texture
// coordinates in Append both rely on it.
constexpr std::size_t kCornersPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
// 16-bit indices reach this many quads in one draw.
constexpr std::size_t kMaxQuadsPerDraw = 65536 / kCornersPerQuad;
// Mask quads draw with no cutoff when they cover the whole target.
constexpr float kNoCutoff = -1.0f;

// Values outside 0 to 1 are clamped before the cast, which would otherwise wrap. A half rounds up:
// 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

/// A quad over the whole target in clip space, for stencil changes.
Quad FullTargetQuad() {
    Quad quad;
    quad.corners = {glm::vec3(-1, 1, 0), glm::vec3(1, 1, 0), glm::vec3(1, -1, 0), glm::vec3(-1, -1, 0)};
    return quad;
}

// Rectangles that do not meet give a size of zero, not a negative one, which glScissor would
// reject. For x 0 to 10 against 20 to 25, left is 20, right is 10 and the width becomes 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

// The layout that the constructor describes to GL field by field, at the locations kQuadVertex
// reads. `grey` holds two flags as a sum: 1 for grey and 2 for wrapped, so 3 means both.
struct QuadDrawer::Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint8_t colour[4];
    float grey;
    glm::vec2 uv1;
};

void ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
    }
}

// Needs a current GL context. Each attribute pointer remembers the array buffer bound when it is
// set, so the vertex buffer is bound before them.
QuadDrawer::QuadDrawer(const TextureTable& textures) : textures_(textures) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, grey)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv1)));
    // The index pattern is the same for any quads, so it is built once at full length and each
    // draw uses a leading part. Quad 1 gives 4, 5, 6, 4, 6, 7, and the last quad ends at 65535,
    // the highest 16-bit index.
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuadsPerDraw * kIndicesPerQuad);
    for (std::size_t quad = 0; quad < kMaxQuadsPerDraw; ++quad) {
        auto first = static_cast<std::uint16_t>(quad * kCornersPerQuad);
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(), GL_STATIC_DRAW);
    // The vertex array keeps the index buffer binding, so it is released first, before other code
    // can bind a different index buffer into it.
    glBindVertexArray(0);
}

QuadDrawer::~QuadDrawer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

Program& QuadDrawer::QuadProgram(bool mask, int wrap) {
    // `wrap` must be 0, 1 or 2 to stay within the six slots; 2 with a mask gives slot 5.
    std::unique_ptr<Program>& program = programs_[static_cast<std::size_t>(wrap * 2 + (mask ? 1 : 0))];
    if (!program) program = std::make_unique<Program>("quad", shaders::kQuadVertex, shaders::QuadFragment(mask, wrap));
    return *program;
}

// Does not check for room: callers flush before the list passes kMaxQuadsPerDraw, beyond which the
// indices do not reach.
void QuadDrawer::Append(const Quad& quad) {
    if (quad.wrap) ++wrappedQuads_;
    const TextureEntry& texture = textures_.Get(quad.texture);
    float top = quad.uvRect.y, bottom = quad.uvRect.w;
    // For a texture stored the other way up, v is mirrored: 0.25 to 0.75 becomes 0.75 to 0.25. The
    // mask has its own flag, so its coordinates are mirrored separately below.
    if (texture.flipV) {
        top = 1 - top;
        bottom = 1 - bottom;
    }
    const glm::vec2 uvs[4] = {
        {quad.uvRect.x, top}, {quad.uvRect.z, top}, {quad.uvRect.z, bottom}, {quad.uvRect.x, bottom}};
    const bool maskFlipped = quad.mask && textures_.Get(quad.mask).flipV;
    for (std::size_t corner = 0; corner < kCornersPerQuad; ++corner) {
        const glm::vec4& c = quad.colours[corner];
        glm::vec2 uv1 = quad.uv1[corner];
        if (maskFlipped) uv1.y = 1 - uv1.y;
        vertices_.push_back({quad.corners[corner],
                             uvs[corner],
                             {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                             (quad.grey ? 1.0f : 0.0f) + (quad.wrap ? 2.0f : 0.0f),
                             uv1});
    }
}

void QuadDrawer::Flush(RenderStats& stats) {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
    // The mask goes first so that texture unit 0 is the active one afterwards.
    if (batchMask_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(batchMask_).id);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(batchTexture_).id);
    auto quads = static_cast<GLsizei>(vertices_.size() / kCornersPerQuad);
    // 0 when no quad is wrapped, 1 when all are, 2 for a mix, where the shader must look at each
    // quad's flag. Three wrapped quads out of ten give 2.
    const int wrap = wrappedQuads_ == 0 ? 0 : wrappedQuads_ == static_cast<std::size_t>(quads) ? 1 : 2;
    Program& program = QuadProgram(static_cast<bool>(batchMask_), wrap);
    program.Use();
    program.Set("uTexture", 0);
    program.Set("uMask", 1);
    program.Set("uTransform", uniformTransform_);
    program.Set("uAlphaCutoff", alphaCutoff_);
    program.Set("_ClipRect", shaderClip_.rect);
    program.Set("_UseClipRect", shaderClip_.use ? 1.0f : 0.0f);
    glDrawElements(GL_TRIANGLES, quads * static_cast<GLsizei>(kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
    stats.triangles += quads * 2;
    vertices_.clear();
    wrappedQuads_ = 0;
}

void QuadDrawer::ApplyClip(const PassTarget& target) {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The top of the stack is already cut to the clips below it. GL measures from the bottom edge,
    // so y is turned over: at scale 2 in a target 600 high, a clip at y 10 with height 50 starts
    // at 600 - 120 = 480 and is 100 high.
    const ScreenRect& clip = clips_.back();
    float s = target.pixelScale;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(clip.x * s)),
              static_cast<GLint>(std::lround(target.target->size.y - (clip.y + clip.height) * s)),
              static_cast<GLsizei>(std::lround(clip.width * s)), static_cast<GLsizei>(std::lround(clip.height * s)));
}

void QuadDrawer::UseStencilLevel() {
    if (maskLevel_ == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Passes just where the stencil equals the level, which is where a pixel lies within all the
    // masks now pushed.
    glStencilFunc(GL_EQUAL, maskLevel_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void QuadDrawer::UseClip(const WorldClip& clip) {
    shaderClip_ = clip;
}

// Draws at once, so the vertex list must be empty on entry. It restores the clip itself but leaves
// the transform and cutoff changed, and PushMask and PopMask put those back.
void QuadDrawer::DrawMaskQuad(const Quad& quad, const glm::mat4& transform, float alphaCutoff, RenderStats& stats) {
    uniformTransform_ = transform;
    alphaCutoff_ = alphaCutoff;
    UseClip({});
    batchTexture_ = quad.texture;
    batchMask_ = {};
    Append(quad);
    Flush(stats);
    UseClip(clip_);
}

void QuadDrawer::PushMask(const QuadBatch::PushMask& mask, RenderStats& stats) {
    // Masks write only the stencil: the level counts the masks a pixel lies within.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The stencil must take the whole shape, whatever clip is in force; Draw sets the scissor
    // again after the command.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_STENCIL_TEST);
    if (mask.mode == MaskMode::Inside) {
        // Testing for the current level keeps a nested mask within its parents: at level 1, pixels
        // at 1 rise to 2 and those at 0 stay. Texels below the alpha cutoff are discarded and so
        // leave the stencil alone.
        glStencilFunc(GL_EQUAL, maskLevel_, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        DrawMaskQuad(mask.shape, transform_, mask.alphaCutoff, stats);
    } else {
        // Raise all the open region, then lower it again inside the shape.
        glStencilFunc(GL_EQUAL, maskLevel_, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        DrawMaskQuad(FullTargetQuad(), glm::mat4(1), kNoCutoff, stats);
        // From level 0, the open pixels are now at 1; those inside the shape return to 0, which
        // leaves just the outside at the new level.
        glStencilFunc(GL_EQUAL, maskLevel_ + 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        DrawMaskQuad(mask.shape, transform_, mask.alphaCutoff, stats);
    }
    ++maskLevel_;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    uniformTransform_ = transform_;
    alphaCutoff_ = 0;
}

void QuadDrawer::PopMask(RenderStats& stats) {
    // A pop with no mask pushed does nothing.
    if (maskLevel_ == 0) return;
    --maskLevel_;
    // Every pixel above the new level drops back to it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_STENCIL_TEST);
    // GL compares the reference with the stored value in that order, so this passes where the
    // level is less than the stencil. Going from 2 to 1, pixels at 2 are replaced with 1 and those
    // at 0 or 1 stay.
    glStencilFunc(GL_LESS, maskLevel_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawMaskQuad(FullTargetQuad(), glm::mat4(1), kNoCutoff, stats);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    uniformTransform_ = transform_;
    alphaCutoff_ = 0;
}

void QuadDrawer::Draw(const QuadBatch& batch, const glm::mat4& transform, const PassTarget& target, bool depthTest,
                      RenderStats& stats, const WorldClip& clip) {
    transform_ = transform;
    clip_ = clip;
    clips_.clear();
    maskLevel_ = 0;
    vertices_.clear();
    wrappedQuads_ = 0;
    uniformTransform_ = transform;
    alphaCutoff_ = 0;
    UseClip(clip_);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    ApplyBlend(BlendMode::Alpha);
    // Masks count up from a clean stencil. Most batches have none, and skip the clear, which in software drawing
    // costs as much as a quad over the whole target.
    const bool masked = std::ranges::any_of(batch.Commands(), [](const QuadBatch::Command& command) {
        return std::holds_alternative<QuadBatch::PushMask>(command);
    });
    // The clear is needed only if an earlier masked batch has marked this target.
    if (masked && target.target->stencilMarked) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    if (masked) target.target->stencilMarked = true;
    for (const QuadBatch::Command& command : batch.Commands()) {
        if (const Quad* quad = std::get_if<Quad>(&command)) {
            // A quad that needs other textures, or finds the list full, sends off what was
            // gathered. On the first quad the list is empty, so textures left from an earlier draw
            // cause no stray call.
            if (quad->texture != batchTexture_ || quad->mask != batchMask_ ||
                vertices_.size() >= kMaxQuadsPerDraw * kCornersPerQuad) {
                Flush(stats);
            }
            batchTexture_ = quad->texture;
            batchMask_ = quad->mask;
            Append(*quad);
            continue;
        }
        // The gathered quads belong to the state before this command.
        Flush(stats);
        if (const auto* clip = std::get_if<QuadBatch::PushClip>(&command)) {
            clips_.push_back(clips_.empty() ? clip->rect : Intersect(clips_.back(), clip->rect));
        } else if (std::holds_alternative<QuadBatch::PopClip>(command)) {
            if (!clips_.empty()) clips_.pop_back();
        } else if (const auto* mask = std::get_if<QuadBatch::PushMask>(&command)) {
            PushMask(*mask, stats);
        } else if (std::holds_alternative<QuadBatch::PopMask>(command)) {
            PopMask(stats);
        } else if (const auto* blend = std::get_if<QuadBatch::SetBlend>(&command)) {
            ApplyBlend(blend->blend);
        }
        // Both are set again after any command, since drawing a mask switches the scissor off and
        // changes the stencil test.
        ApplyClip(target);
        UseStencilLevel();
    }
    Flush(stats);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void QuadDrawer::DrawLoose(std::span<const Quad> quads, const glm::mat4& transform, BlendMode blend, bool depthTest,
                           RenderStats& stats, const WorldClip& clip) {
    vertices_.clear();
    wrappedQuads_ = 0;
    clip_ = clip;
    uniformTransform_ = transform;
    alphaCutoff_ = 0;
    UseClip(clip_);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    ApplyBlend(blend);
    // Masks on loose quads are ignored, so a change of texture or a full list is all that splits
    // the draw. Quads keep the order given.
    batchMask_ = {};
    for (const Quad& quad : quads) {
        if (quad.texture != batchTexture_ || vertices_.size() >= kMaxQuadsPerDraw * kCornersPerQuad) Flush(stats);
        batchTexture_ = quad.texture;
        Append(quad);
    }
    Flush(stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render
