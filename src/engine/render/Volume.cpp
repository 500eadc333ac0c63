#include "engine/render/Volume.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"

namespace engine {

ENGINE_COMPONENT(Volume)

bool Volume::DeactivateBloom() {
    if (!bloom) return false;
    bloomActive = false;
    if (IsActiveAndEnabled()) Apply();
    return true;
}

void Volume::Apply() const {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return;
    // A glowing volume leaves the glow to the quality step; one without glow keeps it off whatever the step says.
    system->SetBloom(Glows() ? std::nullopt : std::optional(false));
    system->SetBloomSettings({.threshold = bloomThreshold, .intensity = bloomIntensity});
}

void Volume::OnDisable() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return;
    system->SetBloom(std::nullopt);
    system->SetBloomSettings({});
}

}  // namespace engine
