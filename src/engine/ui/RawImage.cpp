#include "engine/ui/RawImage.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"

namespace engine {

ENGINE_COMPONENT(RawImage)

void RawImage::Emit(const UiBox& box, UiEmitContext&, std::vector<UiLocalQuad>& out) {
    const UiBox uv{{uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w}};
    std::uint32_t shown = texture;
    if (!renderTexture.empty()) {
        const RenderSystem* system = RenderSystem::Current();
        shown = system ? system->RenderTextureNamed(renderTexture).value : 0;
        // Nothing to show yet: a plain white rectangle would flash for a frame.
        if (shown == 0) return;
    }
    out.push_back(RectQuad(box, uv, shown));
}

}  // namespace engine
