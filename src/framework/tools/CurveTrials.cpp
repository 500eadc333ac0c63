/*
 * Turns the positions of scene nodes into sampled curve points when a component's switch is set.
 * The update clears the switch, reads the nodes, taking the origin for an unset one, and hands
 * plain vectors to a static sampler. One component shows the points as child nodes; the other two
 * keep them in a list.
 */
#include "framework/tools/CurveTrials.h"

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(LinePosSInfo)
ENGINE_COMPONENT(LineRenderCurve)
ENGINE_COMPONENT(PosCurve)

namespace {

constexpr float kCurveStep = 0.1f;
/// The x samples advance by this share of the ends' x distance.
constexpr float kSampleShare = 0.1f;

glm::vec3 At(const engine::Handle<engine::Node>& node) {
    return node ? node->Position() : glm::vec3(0);
}

}  // namespace

std::vector<glm::vec3> LinePosSInfo::GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid, float step) {
    std::vector<glm::vec3> points;
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) return points;  // a step that never reaches 1
    // Blending both legs and then their results by the same t gives a quadratic curve: (0,0,0),
    // (1,2,0), (2,0,0) at t = 0.5 gives (1,1,0). The end is reached only if the summed t lands on
    // 1: step 0.25 gives five points, step 0.4 stops at 0.8.
    for (float t = 0; t <= 1; t += step) points.push_back(glm::mix(glm::mix(origin, mid, t), glm::mix(mid, end, t), t));
    return points;
}

void LinePosSInfo::OnUpdate() {
    if (!buildPos) return;
    buildPos = false;
    std::vector<glm::vec3> points = GetACurvePos(At(originP), At(endP), At(midP), posRatio);
    const auto second = GetACurvePos(At(originP2), At(endP2), At(midP2), posRatio);
    points.insert(points.end(), second.begin(), second.end());
    // Surplus markers go from the back, so those that remain keep their index.
    while (posTransf.size() > points.size()) {
        if (posTransf.back()) engine::Destroy(posTransf.back());
        posTransf.pop_back();
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i >= posTransf.size()) posTransf.push_back(engine::Node::Create("", NodeHandle()));
        // A marker destroyed elsewhere leaves an empty handle, which is refilled in place.
        if (!posTransf[i]) posTransf[i] = engine::Node::Create("", NodeHandle());
        posTransf[i]->SetName("i " + std::to_string(i));
        posTransf[i]->SetPosition(points[i]);
    }
}

std::vector<glm::vec3> LineRenderCurve::Sample(glm::vec3 origin, glm::vec3 end, const std::vector<glm::vec3>& anchors) {
    const float d = end.x - origin.x;
    const float distance = glm::distance(origin, end);
    // With the end not to the right of the start the samples would never reach the distance.
    if (!(d > 0) || !std::isfinite(distance)) return {};
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i)
        if (anchors[i + 1].x == anchors[i].x) return {};  // a vertical pair has no slope
    std::vector<float> xs{origin.x};
    // The steps in x are summed up to the straight distance between the ends: for (0,0,0) and
    // (3,4,0) the step is 0.3 and the limit 5, so the last x is 5.1.
    for (float s = 0; s < distance;) {
        s += kSampleShare * d;
        xs.push_back(origin.x + s);
        engine::LogInfo("inputX {}", origin.x + s);
    }
    std::vector<float> ys = xs;
    for (std::size_t pair = 0; pair + 1 < anchors.size(); ++pair) {
        const glm::vec3 a = anchors[pair], b = anchors[pair + 1];
        const float k = (b.y - a.y) / (b.x - a.x);
        for (std::size_t i = 0; i < ys.size(); ++i) {
            engine::LogInfo("{} OutY ori {}", i, k * ys[i]);
            // Each pair works on the result of the pair before it, and the first on x itself. With
            // anchors (0,1), (1,3), (2,4), x = 1 becomes 1 + 2 * 1 = 3, then 3 + 1 * 3 = 6. Fewer
            // than two anchors leave y equal to x.
            ys[i] = a.y + k * ys[i];
            engine::LogInfo("{} OutY end {}", i, ys[i]);
        }
        if (anchors.size() - pair - 1 >= 2) engine::LogInfo("xxx {}", anchors.size() - pair - 1);
    }
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < xs.size(); ++i) points.emplace_back(xs[i], ys[i], 0);
    engine::LogInfo("ggg");
    return points;
}

void LineRenderCurve::OnUpdate() {
    if (!run) return;
    run = false;
    std::vector<glm::vec3> anchors;
    for (const auto& node : posS) anchors.push_back(At(node));
    linePoints = Sample(At(posOri), At(posEnd), anchors);
}

std::vector<glm::vec3> PosCurve::Cubic(glm::vec3 origin, glm::vec3 end, glm::vec3 a, glm::vec3 b) {
    std::vector<glm::vec3> points;
    for (int i = 0;; ++i) {
        const float t = static_cast<float>(i) * kCurveStep;
        // Stops at t = 0.9, after ten samples; the exact end is then appended as the eleventh
        // point.
        if (t + kCurveStep > 1) break;
        const glm::vec3 p1 = glm::mix(origin, a, t);
        const glm::vec3 p2 = glm::mix(p1, glm::mix(a, b, t), t);
        // At t = 0.5 the weights are 1/8 for origin, 1/4 for a, 3/8 for b and 1/4 for end.
        points.push_back(glm::mix(p2, glm::mix(b, end, t), t));
    }
    points.push_back(end);
    return points;
}

// Steps t as Cubic does, so it also returns eleven points, the last being the end itself.
std::vector<glm::vec3> PosCurve::GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid) {
    std::vector<glm::vec3> points;
    for (int i = 0;; ++i) {
        const float t = static_cast<float>(i) * kCurveStep;
        if (t + kCurveStep > 1) break;
        points.push_back(glm::mix(glm::mix(origin, mid, t), glm::mix(mid, end, t), t));
    }
    points.push_back(end);
    return points;
}

void PosCurve::OnUpdate() {
    if (!run) return;
    run = false;
    linePoints = Cubic(At(posOri), At(posEnd), At(anchor), At(anchor2));
}

}  // namespace Qv::RDCenter
