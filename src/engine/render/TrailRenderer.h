#pragma once

#include <deque>
#include <string>

#include "engine/core/Colour.h"
#include "engine/render/SceneDrawable.h"

namespace engine {

/// A ribbon left behind a moving node: points fall behind it as it moves and fade over their time to live.
class TrailRenderer : public SceneDrawable {
public:
    /// Seconds a point lives.
    float time = 0.5f;
    /// Width and colour at the node, and at the oldest end.
    float startWidth = 0.2f;
    float endWidth = 0;
    Colour startColour = kWhite;
    Colour endColour{1, 1, 1, 0};
    /// A point is left behind when the node has moved this far from the last one.
    float minVertexDistance = 0.1f;
    /// Whether it lays new points; the old ones fade either way.
    bool emitting = true;
    std::string sprite;
    bool additive = true;
    bool useRealTime = false;

    ENGINE_DERIVED_FIELDS(SceneDrawable, time, startWidth, endWidth, startColour, endColour, minVertexDistance,
                          emitting, sprite, additive, useRealTime)

    /// Removes every point, as when the node jumps to a new place.
    void Clear() { points_.clear(); }
    /// Points left behind, without the one at the node.
    int PointCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void Advance(float scaled, float real) override;
    void Collect(const Camera& camera, ScenePasses& out) override;

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    TrailPoint Shaped(glm::vec3 position, float age) const;

    std::deque<Point> points_;
};

}  // namespace engine
