#pragma once

#include "bake/toys/ToyMesh.h"
#include "bake/toys/ToyRecipe.h"

namespace bake {

/// How much detail a toy gets, and the bounds outside which its recipe is taken for a mistake.
struct ToyBudget {
    int triangles = 1000;
    int coarseTriangles = 260;
    int hullPoints = 24;
    int leastTriangles = 300;
    int mostTriangles = 3000;
};

/// Turns a checked recipe into the toy's mesh, coarse mesh and hulls, fitted into the cube from -1 to 1. Throws when
/// the result falls outside the budget's bounds or makes no hull.
ToyMesh BuildToy(const ToyRecipe& recipe, const ToyBudget& budget = {});

/// At most `most` points of a cloud that span its convex hull: those furthest along evenly spread directions.
std::vector<glm::vec3> ReduceHull(const std::vector<glm::vec3>& points, int most);

}  // namespace bake
