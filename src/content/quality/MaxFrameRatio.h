#pragma once

#include "engine/scene/Behaviour.h"

/// Sets the frame rate that its scene draws at when the scene starts: a fixed target, or the display's refresh rate.
/// Logic runs at 60 frames a second whatever the target; only draws are left out.
class MaxFrameRatio : public engine::Behaviour {
public:
    bool cust = false;
    int frameTarget = 60;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, cust, frameTarget)

    void Start() override;
};
