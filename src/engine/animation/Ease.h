#pragma once

#include <string_view>

#include "engine/fields/Fields.h"

namespace engine {

/// The shape of a motion over time: maps progress from 0 to 1 onto eased progress.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                  InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
                  OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
                  OutBounce, InOutBounce)

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
/// How far back eases swing past their ends.
inline constexpr float kDefaultOvershoot = 1.70158f;
/// The wave length of elastic eases, as a share of the motion.
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// The eased progress at `t`. Every ease gives exactly 0 at or before 0 and exactly 1 at or after 1. `overshoot`
/// shapes back eases; `period` is the elastic wave length.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultElasticPeriod);

/// The ease of that name, such as "OutBack"; throws std::invalid_argument for an unknown one.
Ease EaseNamed(std::string_view name);

}  // namespace engine
