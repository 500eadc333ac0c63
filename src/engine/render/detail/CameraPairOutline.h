#pragma once

// The outline laid by one camera's picture over another's; for the renderer's own .cpp files.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/detail/Gl.h"

namespace engine::render {

/// Edges what a camera drew into a texture (its covered pixels, by alpha) and lays the edge, in one colour and out
/// to a width, over a finished picture.
class CameraPairOutline {
public:
    /// `width` is a fraction of the picture's width; 0 or less draws nothing but still counts as a pass.
    void Apply(const Target& onto, GLuint covered, glm::vec4 colour, float width);

private:
    Program& Edge();
    std::unique_ptr<Program> edge_;
};

}  // namespace engine::render
