#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine::testing {

/// A sphere of one colour; `gloss` from 0 to 1. The coarse mesh is a cruder sphere.
MeshData MakeSphere(float radius, glm::vec3 srgb, float gloss, int segments = 24);
/// A box of one colour around the origin.
MeshData MakeBox(glm::vec3 halfSize, glm::vec3 srgb, float gloss);

}  // namespace engine::testing
