#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades, disables or lets pointers through a whole subtree at once: its alpha multiplies into every graphic below.
class UiGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    ENGINE_DERIVED_FIELDS(Component, alpha, interactable, blocksRaycasts)
};

}  // namespace engine
