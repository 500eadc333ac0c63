/*
 * Stores what drawables emit for one camera and queues it under that camera's order, and keeps
 * each enabled drawable listed with the current render system. Passes refer to their data by span
 * or pointer, so a ScenePasses object has to live until the queue has drawn.
 */
#include "engine/render/SceneDrawable.h"

#include "engine/render/RenderSystem.h"

namespace engine {

ScenePasses::ScenePasses(PassQueue& queue, int order, const Camera& camera)
    : queue_(queue), order_(order), camera_(camera) {
    camera_.clearColour = false;
    camera_.clearDepth = false;
}

// A deque that grows at its end leaves its elements in place, so spans handed to earlier passes
// stay valid as more are added.
void ScenePasses::Add(ParticlePass pass, std::vector<Billboard> billboards, std::vector<Trail> trails) {
    pass.camera = camera_;
    pass.billboards = billboards_.emplace_back(std::move(billboards));
    pass.trails = trails_.emplace_back(std::move(trails));
    queue_.Add(order_, pass);
}

void ScenePasses::Add(QuadBatch batch, WorldClip clip) {
    queue_.Add(
        order_,
        QuadPass{
            .batch = &batches_.emplace_back(std::move(batch)), .worldSpace = true, .camera = camera_, .clip = clip});
}

WorldClip SceneDrawable::Clip() const {
    // A name keeps its number for the whole run, so one lookup serves every drawable.
    static const int clipRect = ShaderProperties::PropertyToID(ShaderProperties::kClipRectName);
    static const int useClipRect = ShaderProperties::PropertyToID(ShaderProperties::kUseClipRectName);
    // A rectangle given without the switch, or the switch without a rectangle, cuts nothing.
    constexpr float kOn = 0.5f;
    if (!propertyBlock_.HasVector(clipRect) || propertyBlock_.GetFloat(useClipRect) < kOn) return {};
    return {.rect = propertyBlock_.GetVector(clipRect), .use = true};
}

void SceneDrawable::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Add(*this);
}

void SceneDrawable::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
}

}  // namespace engine
