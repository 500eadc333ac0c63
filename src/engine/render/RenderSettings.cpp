/*
 * Hands a component's quality, glow and fog fields to the current render system, and does nothing
 * when there is none.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"

namespace engine {

ENGINE_COMPONENT(RenderSettings)

void RenderSettings::Apply() const {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return;
    // Nullopt leaves the glow to the quality step; On or Off is kept as an override that
    // SetQuality reads next.
    system->SetBloom(bloom == BloomChoice::FollowQuality ? std::nullopt : std::optional(bloom == BloomChoice::On));
    system->SetQuality(quality);
    system->SetBloomSettings({.threshold = bloomThreshold, .intensity = bloomIntensity});
    system->SetFog({.enabled = fog, .colour = glm::vec3(fogColour), .start = fogStart, .end = fogEnd});
}

}  // namespace engine
