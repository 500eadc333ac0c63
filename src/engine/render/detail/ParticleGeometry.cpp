/*
 * Turns a particle pass into textured quads: each billboard becomes one quad in the camera's
 * plane, and each trail of n points a strip of n - 1 quads. The helpers append to one list, so all
 * billboards come before all trails, in the pass's order and not sorted by depth.
 */
#include "engine/render/detail/ParticleGeometry.h"

#include <cmath>

namespace engine::render {
namespace {

// Below this length a trail segment has no direction to turn across.
constexpr float kShortestSegment = 1e-6f;

void AddBillboard(const Billboard& billboard, glm::vec3 right, glm::vec3 up, const ParticlePass& pass,
                  std::vector<Quad>& out) {
    float c = std::cos(billboard.rotationRadians), s = std::sin(billboard.rotationRadians);
    // Half the size each way from the centre. A positive angle turns right towards up: at 90
    // degrees x points along up and y along -right.
    glm::vec3 x = (right * c + up * s) * (billboard.size * 0.5f);
    glm::vec3 y = (up * c - right * s) * (billboard.size * 0.5f);
    Quad quad;
    const glm::vec3& p = billboard.position;
    quad.corners = {p - x + y, p + x + y, p + x - y, p - x - y};
    quad.colours = {billboard.colour, billboard.colour, billboard.colour, billboard.colour};
    quad.texture = pass.texture;
    quad.uvRect = pass.uvRect;
    out.push_back(quad);
}

void AddTrail(const Trail& trail, const Camera& camera, const ParticlePass& pass, std::vector<Quad>& out) {
    const auto& points = trail.points;
    if (points.size() < 2) return;
    glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    std::vector<glm::vec3> sides(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Inner points take the direction between their two neighbours, end points that of their
        // single segment.
        glm::vec3 tangent = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        glm::vec3 toCamera = camera.orthographic ? -forward : camera.position - points[i].position;
        glm::vec3 side = glm::cross(tangent, toCamera);
        float length = glm::length(side);
        // A trail seen end-on, or with coinciding points, gives a zero cross product; it narrows
        // to nothing there instead of dividing by zero.
        sides[i] = length > kShortestSegment ? side / length * (points[i].width * 0.5f) : glm::vec3(0);
    }
    float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TrailPoint& a = points[i];
        const TrailPoint& b = points[i + 1];
        Quad quad;
        // Neighbouring quads share the same side vector at their common point, so the strip has no
        // gaps at bends.
        quad.corners = {a.position + sides[i], b.position + sides[i + 1], b.position - sides[i + 1],
                        a.position - sides[i]};
        // u runs along the trail, v across it, within the pass's sprite.
        const glm::vec4& uv = pass.uvRect;
        // Spaced by point index, not distance: with 3 points the quads cover 0 to 0.5 and 0.5 to 1
        // of the sprite's width.
        const float u0 = uv.x + (uv.z - uv.x) * (static_cast<float>(i) / last);
        const float u1 = uv.x + (uv.z - uv.x) * (static_cast<float>(i + 1) / last);
        quad.uvRect = {u0, uv.y, u1, uv.w};
        quad.colours = {a.colour, b.colour, b.colour, a.colour};
        quad.texture = pass.texture;
        out.push_back(quad);
    }
}

}  // namespace

std::vector<Quad> ParticleQuads(const ParticlePass& pass) {
    std::vector<Quad> quads;
    quads.reserve(pass.billboards.size());
    glm::vec3 right = pass.camera.rotation * glm::vec3(1, 0, 0);
    glm::vec3 up = pass.camera.rotation * glm::vec3(0, 1, 0);
    for (const Billboard& billboard : pass.billboards) AddBillboard(billboard, right, up, pass, quads);
    for (const Trail& trail : pass.trails) AddTrail(trail, pass.camera, pass, quads);
    return quads;
}

}  // namespace engine::render
