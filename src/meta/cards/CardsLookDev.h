#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Cards {

/// A developer's scene for the card screens before a menu leads to them: starts the configuration and the shell,
/// gives the collection a sample record with cards of every quality, and opens a card panel.
class CardsLookDev : public engine::Behaviour {
public:
    /// The panel to open; the codex by default.
    std::string panel = "CodexPanel";
    ENGINE_DERIVED_FIELDS(engine::Behaviour, panel)

    void Start() override;

private:
    engine::Routine Begin();
};

}  // namespace Tandu::Cards
