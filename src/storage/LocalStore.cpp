/*
 * Opens a data folder's preference store and binds it to the shared VltHelper for as long as the
 * LocalStore lives.
 */
#include "storage/LocalStore.h"

#include "engine/core/Log.h"
#include "engine/device/PreferenceStore.h"
#include "storage/StorePassword.h"
#include "storage/VltHelper.h"

namespace Kvt {

LocalStore::LocalStore(const std::filesystem::path& dataFolder) {
    try {
        VltHelper::Instance().InitCrypto(StorePassword::Resolve(dataFolder));
    } catch (const std::exception& error) {
        engine::LogError("The typed store has no cipher: {}", error.what());
    }
    preferences_ = std::make_unique<engine::PreferenceStore>(dataFolder / kFileName);
    VltHelper::Instance().Bind(preferences_.get());
}

LocalStore::~LocalStore() {
    // Another LocalStore may have bound its own store since, and that binding must stay.
    if (VltHelper::Instance().Store() == preferences_.get()) VltHelper::Instance().Bind(nullptr);
}

}  // namespace Kvt
