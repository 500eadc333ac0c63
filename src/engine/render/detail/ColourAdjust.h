#pragma once

// The compute pass of the colour adjustment; for the renderer's own .cpp files.

#include <glm/glm.hpp>

#include "engine/render/detail/Gl.h"

namespace engine::render {

/// Brightness, saturation and contrast applied to a finished picture by a compute shader: the picture is read as
/// a texture, the kernel writes a work image of the same size, and the work image is copied back.
class ColourAdjust {
public:
    ColourAdjust() = default;
    ~ColourAdjust();
    ColourAdjust(const ColourAdjust&) = delete;
    ColourAdjust& operator=(const ColourAdjust&) = delete;

    /// False, and the picture left as it is, where the context has no compute shaders.
    bool Apply(const Target& target, float bright, float saturate, float contrast);

private:
    bool Prepare(glm::ivec2 size);

    unsigned program_ = 0;
    unsigned work_ = 0;
    unsigned workFramebuffer_ = 0;
    glm::ivec2 size_{0};
    bool unavailable_ = false;
};

}  // namespace engine::render
