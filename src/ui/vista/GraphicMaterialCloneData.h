#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace Qv::RDCenter::Vista {

/// A shared material and the copy of it that a set of interface graphics draws with instead, so that the copy can
/// change without touching the shared one.
struct GraphicMaterialCloneData {
    std::shared_ptr<engine::Material> original;
    /// Owned by the record.
    std::shared_ptr<engine::Material> instance;
    std::vector<engine::Handle<engine::Graphic>> graphicList;

    /// A record of `users` (none when null) with a fresh clone of `original`.
    static std::unique_ptr<GraphicMaterialCloneData> Create(const std::shared_ptr<engine::Material>& original,
                                                            const std::vector<engine::Handle<engine::Graphic>>* users);
    /// Every user still there draws with the clone.
    void ApplyInstanceMaterial();
    /// Every user still there draws with the shared material again.
    void RestoreOriginalMaterial();
    /// Lets the clone go and empties the reference. A user still drawing with it keeps it until it changes.
    static void Destroy(std::unique_ptr<GraphicMaterialCloneData>& record);
};

}  // namespace Qv::RDCenter::Vista
