#include "ui/widgets/ImageWithMask.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/SpriteRegistry.h"

ENGINE_COMPONENT(ImageWithMask)

namespace {

/// Each corner's place in the quad, in the corner order of interface quads: top left, top right, bottom right,
/// bottom left, with (0, 0) at the bottom left.
constexpr std::array<glm::vec2, 4> kQuadCorners{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};

}  // namespace

void ImageWithMask::Emit(const engine::UiBox& box, engine::UiEmitContext& context,
                         std::vector<engine::UiLocalQuad>& out) {
    const std::size_t first = out.size();
    engine::Image::Emit(box, context, out);
    if (out.size() - first == 1) out[first].uv1 = kQuadCorners;
    if (maskSprite.empty()) return;
    const engine::SpriteInfo* mask = context.sprites.Find(maskSprite);
    if (!mask) return;
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].mask = mask->texture;
        out[i].maskUv = mask->uv;
    }
}
