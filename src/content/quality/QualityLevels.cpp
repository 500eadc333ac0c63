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
    engine::Renderer& renderer = render->GetRenderer();
    const bool bloom = renderer.Quality().bloom;
    engine::RenderQuality quality = QualityOf(level);
    quality.bloom = quality.bloom && bloom;
    renderer.SetQuality(quality);
}

}  // namespace QualityLevels
