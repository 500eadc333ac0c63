#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// Samples two quadratic curves when `buildPos` is set and keeps one named marker child per point.
class LinePosSInfo : public engine::Behaviour {
public:
    bool buildPos = false;
    std::vector<engine::Handle<engine::Node>> posTransf;
    engine::Handle<engine::Node> originP, midP, endP, originP2, midP2, endP2;
    float posRatio = 0.1f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, buildPos, originP, midP, endP, originP2, midP2, endP2, posRatio)

    void OnUpdate() override;
    /// Points for t = 0, step, 2·step … while t ≤ 1, in single precision.
    static std::vector<glm::vec3> GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid, float step);
};

/// A curve through anchors, sampled along x when `run` is set; its points are what a line would be drawn through.
class LineRenderCurve : public engine::Behaviour {
public:
    engine::Handle<engine::Node> posOri, posEnd;
    std::vector<engine::Handle<engine::Node>> posS;
    bool run = false;
    std::vector<glm::vec3> linePoints;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, posOri, posEnd, run)

    void OnUpdate() override;
    /// The samples for these ends and anchors; none where the sampling would never end or an anchor pair
    /// shares its x.
    static std::vector<glm::vec3> Sample(glm::vec3 origin, glm::vec3 end, const std::vector<glm::vec3>& anchors);
};

/// A cubic curve from `posOri` to `posEnd` through two anchors, drawn when `run` is set.
class PosCurve : public engine::Behaviour {
public:
    engine::Handle<engine::Node> posOri, posEnd, anchor, anchor2;
    bool run = false;
    std::vector<glm::vec3> linePoints;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, posOri, posEnd, anchor, anchor2, run)

    void OnUpdate() override;
    static std::vector<glm::vec3> Cubic(glm::vec3 origin, glm::vec3 end, glm::vec3 a, glm::vec3 b);
    static std::vector<glm::vec3> GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid);
};

}  // namespace Qv::RDCenter
