#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

/// A fill bar whose icon rides on the end of the fill.
class UISlider : public engine::Component {
public:
    engine::Handle<engine::Image> front;
    /// May be unset.
    engine::Handle<engine::UiRect> icon;
    glm::vec2 iconOffset{0};

    ENGINE_DERIVED_FIELDS(engine::Component, front, icon, iconOffset)

    float fillAmount() const;
    void fillAmount(float value);
    void SetSliderValue(float value) { fillAmount(value); }
};

/// A bar whose front picture slides under a mask instead of filling.
class UIMaskSlider : public engine::Component {
public:
    engine::Handle<engine::UiRect> front;
    engine::Handle<engine::UiRect> icon;
    glm::vec2 iconOffset{0};

    ENGINE_DERIVED_FIELDS(engine::Component, front, icon, iconOffset)

    float fillAmount() const;
    void fillAmount(float value);
    void SetSliderValue(float value) { fillAmount(value); }
};
