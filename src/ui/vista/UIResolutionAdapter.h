#pragma once

#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter::Vista {

/// Picks how the canvas on its object scales: by width on screens of 16:9 or taller, by height on wider ones.
class UIResolutionAdapter : public engine::Behaviour {
public:
    static constexpr float kTallAspect = 1.7777778f;

    int device_width = 0;
    int device_height = 0;
    ENGINE_DERIVED_FIELDS(Behaviour, device_width, device_height)

    void Start() override;
    /// 0 keeps the reference width, 1 the reference height.
    static float MatchFor(float width, float height);
};

}  // namespace Qv::RDCenter::Vista
