#pragma once

#include <string>

#include "engine/physics/ColliderDesc.h"

namespace engine {

/// The collision shapes that a baked model carries: its convex hulls as one compound, and its coarse surface as
/// triangles for concave walls. Throws std::runtime_error naming the file when it is missing or damaged.
ColliderShape ModelHulls(const std::string& path);
ColliderShape ModelTriangles(const std::string& path);
/// Forgets the hulls read so far and the faces built for them, as a level that piled its own models ends; bodies keep
/// copies of their own, and a model piled again is read again.
void ReleaseModelShapes();

}  // namespace engine
