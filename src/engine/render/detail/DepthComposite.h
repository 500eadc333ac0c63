#pragma once

// A colour texture laid over a finished picture wherever another camera's depth shows something drawn; for the
// renderer's own .cpp files.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/detail/Gl.h"

namespace engine::render {

/// Keeps the depth a camera left in its target, packed into a colour image, and composites a colour texture over a
/// picture where that depth is nearer than the far plane.
class DepthComposite {
public:
    DepthComposite() = default;
    ~DepthComposite();
    DepthComposite(const DepthComposite&) = delete;
    DepthComposite& operator=(const DepthComposite&) = delete;

    /// Copies the depth of `drawn` (which must have a depth buffer) and packs it into the kept image.
    void Keep(const Target& drawn);
    /// Lays `colour` over `onto` where the kept depth shows something drawn; nothing before the first `Keep`.
    /// The colour is read at the picture's own coordinates, so a render texture of the same view lines up.
    bool Apply(const Target& onto, GLuint colour);
    /// The kept depth, packed: 1 in red and 0 elsewhere where nothing was drawn.
    const Target& Kept() const { return kept_; }

private:
    void MakeDepthCopy(glm::ivec2 size);
    std::unique_ptr<Program> pack_;
    std::unique_ptr<Program> composite_;
    GLuint depthFramebuffer_ = 0;
    GLuint depthTexture_ = 0;
    glm::ivec2 depthSize_{0};
    Target kept_;
};

}  // namespace engine::render
