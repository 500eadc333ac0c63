#pragma once

#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter {

/// Placed in a scene, keeps the top of its node's tree alive across scene loads; with `removeSelf` it then leaves.
class DontDestroyBehaviour : public engine::Behaviour {
public:
    bool removeSelf = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, removeSelf)

    void OnCreate() override;
};

}  // namespace Qv::RDCenter
