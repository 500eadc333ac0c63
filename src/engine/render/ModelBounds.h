#pragma once

#include <glm/glm.hpp>

namespace engine {

class ModelRenderer;

/// Grows the box from `low` to `high` around the baked model that a renderer draws, by its mesh's box through the
/// node's transform; false, with the box unchanged and an error logged, when the mesh cannot be read.
bool GrowByModelBounds(const ModelRenderer& renderer, glm::vec3& low, glm::vec3& high);

}  // namespace engine
