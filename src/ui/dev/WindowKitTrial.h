#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

/// A developer scene's trial of the window system, by key, when the scene starts: opens its panels, shows its
/// toasts, and opens a confirm dialog when it has a title, whose answer then shows as a toast of the chosen text.
class WindowKitTrial : public engine::Behaviour {
public:
    std::vector<std::string> panels;
    std::vector<std::string> toasts;
    std::string confirmTitle;
    std::string confirmMessage;
    std::vector<std::string> confirmButtons;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, panels, toasts, confirmTitle, confirmMessage, confirmButtons)

    void Start() override;
};
