#pragma once

#include "engine/render/ShaderProperties.h"

namespace Qv::RDCenter {

/// Shader property numbers that the game uses.
struct ShaderUtil {
    /// "_Color", the tint of drawn models.
    static inline const int ID_Color = engine::ShaderProperties::PropertyToID(engine::ShaderProperties::kColorName);
};

}  // namespace Qv::RDCenter
