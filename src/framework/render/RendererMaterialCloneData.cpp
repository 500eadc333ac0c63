/*
 * Keeps an original material, a clone of it and the drawables that use them, and swaps the
 * drawables between the two. Create makes the clone but assigns nothing; ApplyInstanceMaterial
 * puts it on the drawables.
 */
#include "framework/render/RendererMaterialCloneData.h"

namespace Qv::RDCenter {

std::unique_ptr<RendererMaterialCloneData> RendererMaterialCloneData::Create(
    const std::shared_ptr<engine::Material>& original,
    const std::vector<engine::Handle<engine::SceneDrawable>>* users) {
    auto record = std::make_unique<RendererMaterialCloneData>();
    record->original = original;
    record->instance = original ? original->Clone() : nullptr;
    if (users) record->RendererList = *users;
    return record;
}

void RendererMaterialCloneData::ApplyInstanceMaterial() {
    for (const engine::Handle<engine::SceneDrawable>& renderer : RendererList) {
        if (renderer) renderer->sharedMaterial = instance;
    }
}

void RendererMaterialCloneData::RestoreOriginalMaterial() {
    for (const engine::Handle<engine::SceneDrawable>& renderer : RendererList) {
        if (renderer) renderer->sharedMaterial = original;
    }
}

// Leaves the drawables' materials alone, so call RestoreOriginalMaterial first if they are to go
// back. The caller's pointer is null afterwards.
void RendererMaterialCloneData::Destroy(std::unique_ptr<RendererMaterialCloneData>& record) {
    if (record) record->instance.reset();
    record.reset();
}

}  // namespace Qv::RDCenter
