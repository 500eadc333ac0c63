#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace Kvt {

/// Hands a password to the typed store when a scene creates it, then removes itself. The game's own password comes
/// from `LocalStore` and needs no scene; this serves scenes that carry a password of their own.
class VltCryptoManager : public engine::Behaviour {
public:
    std::string key;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, key)

    void OnCreate() override;
};

}  // namespace Kvt
