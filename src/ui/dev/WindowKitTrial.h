#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

/// A developer scene's trial of the window system's stock widgets: shows its toasts, by string key, when the
/// scene starts.
class WindowKitTrial : public engine::Behaviour {
public:
    std::vector<std::string> toasts;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, toasts)

    void Start() override;
};
