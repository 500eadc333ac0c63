/*
 * Gives a set of graphics a private material clone and takes it back, reaching them by handle so
 * that missing ones are skipped.
 */
#include "ui/vista/GraphicMaterialCloneData.h"

namespace Qv::RDCenter::Vista {

std::unique_ptr<GraphicMaterialCloneData> GraphicMaterialCloneData::Create(
    const std::shared_ptr<engine::Material>& original, const std::vector<engine::Handle<engine::Graphic>>* users) {
    auto record = std::make_unique<GraphicMaterialCloneData>();
    record->original = original;
    record->instance = original ? original->Clone() : nullptr;
    if (users) record->graphicList = *users;
    return record;
}

void GraphicMaterialCloneData::ApplyInstanceMaterial() {
    for (const engine::Handle<engine::Graphic>& graphic : graphicList) {
        if (graphic) graphic->material = instance;
    }
}

void GraphicMaterialCloneData::RestoreOriginalMaterial() {
    for (const engine::Handle<engine::Graphic>& graphic : graphicList) {
        if (graphic) graphic->material = original;
    }
}

void GraphicMaterialCloneData::Destroy(std::unique_ptr<GraphicMaterialCloneData>& record) {
    // No graphic is reassigned here, so RestoreOriginalMaterial has to run first if the users are
    // to return to the shared material.
    if (record) record->instance.reset();
    record.reset();
}

}  // namespace Qv::RDCenter::Vista
