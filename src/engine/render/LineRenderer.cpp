/*
 * Builds one camera-facing trail from the stored points whenever passes are collected, blending
 * colour by point index, and adds it as a particle pass with no billboards.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/SceneSprite.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(LineRenderer)

void LineRenderer::Collect(const Camera&, ScenePasses& out) {
    if (positions_.size() < 2) return;
    Trail line;
    // The return above leaves at least two points, so this divisor is never 0. With five points it
    // is 4, and point 1 gets t = 0.25.
    const float last = static_cast<float>(positions_.size() - 1);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const float t = static_cast<float>(i) / last;
        const glm::vec3 at = useWorldSpace ? positions_[i] : GetNode().TransformPoint(positions_[i]);
        line.points.push_back({.position = at, .width = width, .colour = startColour + (endColour - startColour) * t});
    }
    const SceneSprite look = SceneSprite::Named(sprite);
    out.Add(ParticlePass{.blend = additive ? BlendMode::Additive : BlendMode::Alpha,
                         .texture = look.texture,
                         .uvRect = look.uvRect,
                         .clip = Clip()},
            {}, {std::move(line)});
}

}  // namespace engine
