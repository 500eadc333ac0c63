#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace Qv::RDCenter::Vista {

/// The clone record of `original` in `records`, searching from the newest, or null.
template <class Record>
Record* FindCloneRecord(const std::vector<std::unique_ptr<Record>>& records,
                        const std::shared_ptr<engine::Material>& original) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (*it && (*it)->original == original) return it->get();
    }
    return nullptr;
}

/// A new record of `original` with no users yet, appended to `records`.
template <class Record>
Record& AddCloneRecord(std::vector<std::unique_ptr<Record>>& records,
                       const std::shared_ptr<engine::Material>& original) {
    records.push_back(Record::Create(original, nullptr));
    return *records.back();
}

/// Gives each user a clone of its material, one clone per distinct material, so that users that shared a material
/// share its clone. `materialOf` names the member that holds a user's material; users without one are skipped.
template <class Record, class User, class UserList>
void CloneMaterials(std::vector<std::unique_ptr<Record>>& records, const std::vector<engine::Handle<User>>& users,
                    std::shared_ptr<engine::Material> User::*materialOf, UserList Record::*listOf) {
    records.clear();
    for (const engine::Handle<User>& user : users) {
        if (!user) continue;
        const std::shared_ptr<engine::Material>& material = (*user).*materialOf;
        if (!material) continue;
        Record* record = FindCloneRecord(records, material);
        if (!record) record = &AddCloneRecord(records, material);
        (record->*listOf).push_back(user);
    }
    for (const std::unique_ptr<Record>& record : records) record->ApplyInstanceMaterial();
}

/// Whether a render queue may be set at all.
inline bool IsValidRenderQueue(int queue) {
    return queue >= engine::Material::kMinQueue && queue <= engine::Material::kMaxQueue;
}

}  // namespace Qv::RDCenter::Vista
