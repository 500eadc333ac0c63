/*
 * Keeps a queue of places the node has passed, oldest at the front, and draws them as one ribbon.
 * Advance ages, drops and lays points; Collect shapes them by age and changes nothing, so several
 * cameras can draw the same trail.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/SceneSprite.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(TrailRenderer)

void TrailRenderer::OnEnable() {
    SceneDrawable::OnEnable();
    // A trail starts where the node is now, not where it was when it was last seen.
    points_.clear();
}

void TrailRenderer::Advance(float scaled, float real) {
    const float seconds = useRealTime ? real : scaled;
    // Points join at the back with age 0, so the oldest is in front and expiry needs to look only
    // there.
    for (Point& point : points_) point.age += seconds;
    while (!points_.empty() && points_.front().age >= time) points_.pop_front();
    if (!emitting) return;
    const glm::vec3 here = GetNode().Position();
    // At most one point is laid per call, however far the node has moved.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, 0});
    }
}

TrailPoint TrailRenderer::Shaped(glm::vec3 position, float age) const {
    // At age 0.25 of 0.5 seconds t is 0.5, so a width going from 0.2 to 0 is 0.1. A zero time
    // gives the end values instead of a division by zero.
    const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return {.position = position,
            .width = startWidth + (endWidth - startWidth) * t,
            .colour = startColour + (endColour - startColour) * t};
}

void TrailRenderer::Collect(const Camera&, ScenePasses& out) {
    Trail trail;
    for (const Point& point : points_) trail.points.push_back(Shaped(point.position, point.age));
    // The ribbon reaches the node itself between points.
    const glm::vec3 here = GetNode().Position();
    if (emitting && (points_.empty() || points_.back().position != here)) trail.points.push_back(Shaped(here, 0));
    if (trail.points.size() < 2) return;
    const SceneSprite look = SceneSprite::Named(sprite);
    out.Add(ParticlePass{.blend = additive ? BlendMode::Additive : BlendMode::Alpha,
                         .texture = look.texture,
                         .uvRect = look.uvRect,
                         .clip = Clip()},
            {}, {std::move(trail)});
}

}  // namespace engine
