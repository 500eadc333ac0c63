#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Colour.h"
#include "engine/render/SceneDrawable.h"

namespace engine {

/// A ribbon through points that its owner sets, turned to face the camera: a beam, a bolt, a guide line.
class LineRenderer : public SceneDrawable {
public:
    float width = 0.2f;
    /// Colours at the first and at the last point.
    Colour startColour = kWhite;
    Colour endColour = kWhite;
    std::string sprite;
    bool additive = true;
    /// Points in the world when set, else in the node's own space.
    bool useWorldSpace = true;

    ENGINE_DERIVED_FIELDS(SceneDrawable, width, startColour, endColour, sprite, additive, useWorldSpace)

    void SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }
    const std::vector<glm::vec3>& Positions() const { return positions_; }

    void Collect(const Camera& camera, ScenePasses& out) override;

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
