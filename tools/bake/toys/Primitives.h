#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "bake/toys/Surface.h"

namespace bake {

// The shapes that toys are made of. Each takes the number of triangles it should come near, so that detail can be
// spread over a toy by size. Winding is left to the caller, which turns each triangle to face along its normals.

/// Spheres, rounded boxes, rounded cylinders and lozenges: |x/rx|^(2/e2) + |z/rz|^(2/e2) to the power e2/e1, plus
/// |y/ry|^(2/e1), equals 1. e1 shapes the profile along y, e2 the section across it.
Surface MakeSuperellipsoid(glm::vec3 radii, glm::vec2 exponents, int triangles);

/// A torus lying in the xz plane around y, or an arc of one from +x towards +z, closed with flat ends.
Surface MakeRing(float major, float minor, float arcDegrees, int triangles);

/// A profile of (radius, y, crease) points from bottom to top, revolved around y. A crease of 1 keeps a sharp edge;
/// a profile that is not smooth is straight between its points and sharp at each.
Surface MakeLathe(const std::vector<glm::vec3>& profile, bool smooth, int triangles);

/// An outline in the xy plane, extruded along z about z = 0 with rounded edges of radius `bevel`.
Surface MakeExtrusion(const std::vector<glm::vec2>& outline, float depth, float bevel, bool smooth, int triangles);

/// Points through `points` on a uniform Catmull-Rom curve, `perSpan` of them to each span.
std::vector<glm::vec2> SmoothCurve(const std::vector<glm::vec2>& points, int perSpan, bool closed);

}  // namespace bake
