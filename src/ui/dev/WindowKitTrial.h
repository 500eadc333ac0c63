#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

/// A developer scene's trial of the window system, by key, when the scene starts: shows the overlays of the safe
/// area and the cut-outs while the scene lasts, opens its panels, shows its toasts, and opens a confirm dialog when
/// it has a title, whose answer then shows as a toast of the chosen text.
class WindowKitTrial : public engine::Behaviour {
public:
    bool showSafeArea = false;
    bool showCutOuts = false;
    std::vector<std::string> panels;
    std::vector<std::string> toasts;
    std::string confirmTitle;
    std::string confirmMessage;
    std::vector<std::string> confirmButtons;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, showSafeArea, showCutOuts, panels, toasts, confirmTitle, confirmMessage,
                          confirmButtons)

    void Start() override;
    void OnDestroy() override;
};
