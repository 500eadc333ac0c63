#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter {

/// Scrolls the picture of the image beside it: every frame the image's material takes `offset` as its main texture
/// offset. The material is the image's own, shared with every image that uses it, so they all scroll together; an
/// image on the default material gets a copy of it.
class UIImageMaterialParamAnim : public engine::Behaviour {
public:
    /// Meant to be animated.
    glm::vec2 offset{0, 0};
    ENGINE_DERIVED_FIELDS(engine::Behaviour, offset)

    std::shared_ptr<engine::Material> mat;

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Qv::RDCenter
