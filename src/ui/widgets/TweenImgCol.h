#pragma once

#include <vector>

#include "engine/core/Colour.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

/// Recolours an image through key colours in steps of real time; a play while running is ignored.
class TweenImgCol : public engine::Behaviour {
public:
    std::vector<engine::Colour> stateColS;
    std::vector<float> stateTimeS;
    bool tweening = false;
    /// The object's own image when unset.
    engine::Handle<engine::Image> thisImg;
    int curState = 0;
    bool resetInDisable = true;
    engine::Colour initCol{0, 0, 0, 0};
    bool inited = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, stateColS, stateTimeS, thisImg, resetInDisable)

    void Play();
    void OnDisable() override;

private:
    engine::Routine Run();
    void TakeOwnImage();
};
