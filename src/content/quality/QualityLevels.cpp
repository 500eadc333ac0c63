#include "content/quality/QualityLevels.h"

#include <algorithm>
#include <array>

#include "engine/render/RenderSystem.h"

namespace QualityLevels {
namespace {

/// The share of the screen's resolution that levels 2 to 5 draw at.
constexpr std::array<float, 4> kRenderScales = {1.0f, 0.9f, 0.85f, 0.8f};

}  // namespace

engine::RenderQuality QualityOf(int level) {
    const int held = std::clamp(level, kNormal, kLowest);
    engine::RenderQuality quality = engine::QualityFor(engine::QualityLevel::High);
    quality.renderScale = kRenderScales[static_cast<std::size_t>(held - kNormal)];
    return quality;
}

void SetQualityLevel(int level) {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    engine::RenderQuality quality = QualityOf(level);
    // A scene's volume that has its glow switched off keeps it off through the steps.
    if (const std::optional<bool> bloom = render->BloomOverride()) quality.bloom = *bloom;
    render->GetRenderer().SetQuality(quality);
}

}  // namespace QualityLevels
