#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

/// A scene's post-processing volume. Its profile may hold a glow effect; while the volume is enabled the picture
/// glows only if that effect is there and active (and the quality step allows glow at all). Turning the effect off
/// lasts as long as the volume: the next scene's volume brings its own.
class Volume : public Component {
public:
    /// Whether the profile holds a glow effect.
    bool bloom = true;
    /// Whether that effect is switched on.
    bool bloomActive = true;
    float bloomThreshold = BloomSettings{}.threshold;
    float bloomIntensity = BloomSettings{}.intensity;

    ENGINE_DERIVED_FIELDS(Component, bloom, bloomActive, bloomThreshold, bloomIntensity)

    /// Switches the profile's glow effect off; false when the profile holds none.
    bool DeactivateBloom();
    bool Glows() const { return bloom && bloomActive; }

    void OnEnable() override { Apply(); }
    void OnDisable() override;

private:
    void Apply() const;
};

}  // namespace engine
