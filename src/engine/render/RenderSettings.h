#pragma once

#include "engine/core/Colour.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

ENGINE_ENUM_NAMES(QualityLevel, High, Medium, Low, Lowest)

/// Whether the glow follows the quality step or is set apart from it.
enum class BloomChoice { FollowQuality, On, Off };
ENGINE_ENUM_NAMES(BloomChoice, FollowQuality, On, Off)

/// A scene's drawing quality and glow, applied to the render system when it is enabled.
class RenderSettings : public Component {
public:
    QualityLevel quality = QualityLevel::High;
    BloomChoice bloom = BloomChoice::FollowQuality;
    float bloomThreshold = BloomSettings{}.threshold;
    float bloomIntensity = BloomSettings{}.intensity;
    /// Linear fog over the meshes of every camera, by distance from the camera.
    bool fog = Fog{}.enabled;
    Colour fogColour{Fog{}.colour, 1};
    float fogStart = Fog{}.start;
    float fogEnd = Fog{}.end;

    ENGINE_DERIVED_FIELDS(Component, quality, bloom, bloomThreshold, bloomIntensity, fog, fogColour, fogStart, fogEnd)

    /// Applies the fields again, as after changing them.
    void Apply() const;
    void OnEnable() override { Apply(); }
};

}  // namespace engine
