/*
 * Finds the rim just outside what a texture's alpha marks as covered and blends it in one colour
 * over a finished picture. Apply gets the shader from Edge, binds the target, sets the uniforms
 * and draws one screen-filling triangle. It returns with the depth test and blending off.
 */
#include "engine/render/detail/CameraPairOutline.h"

#include <memory>

#include "engine/render/detail/Shaders.h"

namespace engine::render {
namespace {

// An opaque covered pixel has own = 1 and so gets edge 0, which keeps the line outside the shape.
const char* const kEdgeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uCovered;
uniform vec2 uReach;
uniform vec4 uColour;
out vec4 fragColour;
void main() {
    float own = texture(uCovered, vUv).a;
    float near = 0.0;
    // Sixteen directions at three distances find any covered pixel within the width.
    for (int i = 0; i < 16; ++i) {
        float angle = float(i) * 0.3926991;
        vec2 step = vec2(cos(angle), sin(angle)) * uReach;
        for (int r = 1; r <= 3; ++r) near = max(near, texture(uCovered, vUv + step * (float(r) / 3.0)).a);
    }
    float edge = clamp(near - own, 0.0, 1.0);
    fragColour = vec4(uColour.rgb, uColour.a * edge);
}
)";

}  // namespace

Program& CameraPairOutline::Edge() {
    if (!edge_) edge_ = std::make_unique<Program>("camera pair outline", shaders::kFullscreenVertex, kEdgeFragment);
    return *edge_;
}

void CameraPairOutline::Apply(const Target& onto, GLuint covered, glm::vec4 colour, float width) {
    if (width <= 0 || onto.size.x <= 0 || onto.size.y <= 0) return;
    Program& edge = Edge();
    onto.Bind();
    edge.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, covered);
    edge.Set("uCovered", 0);
    // The width runs along x; the same distance on screen is a larger fraction of a shorter side.
    const float aspect = static_cast<float>(onto.size.x) / static_cast<float>(onto.size.y);
    // With width 0.01 on a 1920x1080 target the reach is (0.01, 0.0178), about 19.2 pixels both
    // ways.
    edge.Set("uReach", glm::vec2(width, width * aspect));
    edge.Set("uColour", colour);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The factors for alpha keep the picture's own alpha, however opaque the edge is.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
