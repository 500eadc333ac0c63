/*
 * Forwards a reference's requests to AAS and guards its single handle. Asset and scene loads first
 * ask AlreadyLoaded and then store the new handle, which blocks further loads until ReleaseAsset
 * clears it. State queries look the record up by that handle each time, so no record pointer is
 * kept here. Instantiations use only the address and leave the handle alone.
 */
#include "content/assets/PathReference.h"

namespace Qv::RDCenter::AASystem {

bool PathReference::AlreadyLoaded(const char* what) const {
    // A set handle blocks a new load whatever its state, even when that load has failed;
    // overwriting it would lose the value ReleaseAsset needs.
    if (assetHandle == AAS::InvalidHandle) return false;
    engine::LogError("The {} of {} has already been loaded; its handle {} is on the reference.", what, assetReference,
                     assetHandle);
    return true;
}

bool PathReference::IsValid() const {
    if (assetHandle == AAS::InvalidHandle) return false;
    // The record may be missing although the handle is set, so a null lookup counts as not valid.
    const LoaderDataBase* record = AAS::GetLoaderDataBase(assetHandle);
    return record && record->IsLoadValid();
}

bool PathReference::IsDone() const {
    const LoaderDataBase* record = assetHandle == AAS::InvalidHandle ? nullptr : AAS::GetLoaderDataBase(assetHandle);
    // A failed load is done too, so this does not show that a result exists.
    return record && record->IsLoadDone();
}

int PathReference::LoadSingleSceneAsync(AAS::SceneCallback callback, bool activateOnLoad) {
    if (AlreadyLoaded("scene")) return AAS::InvalidHandle;
    assetHandle = AAS::LoadSingleSceneAsync(AssetPath(), std::move(callback), activateOnLoad);
    return assetHandle;
}

int PathReference::LoadAdditiveSceneAsync(AAS::SceneCallback callback, bool activateOnLoad) {
    if (AlreadyLoaded("scene")) return AAS::InvalidHandle;
    assetHandle = AAS::LoadAdditiveSceneAsync(AssetPath(), std::move(callback), activateOnLoad);
    return assetHandle;
}

int PathReference::UnLoadScene(AAS::SceneCallback callback) {
    // The stored handle stays as it is; ReleaseAsset is still needed before this reference can
    // load again.
    return AAS::UnloadSceneAsync(assetHandle, std::move(callback));
}

int PathReference::InstantiateAsync(const InstantiationParameters& parameters,
                                    LoaderData<SceneObject>::Callback callback) {
    // The new handle goes to the caller alone, so one reference can make many instances and
    // ReleaseAsset does not cover them.
    return AAS::InstantiateAsync(AssetPath(), parameters, std::move(callback));
}

int PathReference::InstantiateAsync(engine::Handle<engine::Node> parent, bool instantiateInWorldSpace,
                                    LoaderData<SceneObject>::Callback callback) {
    return InstantiateAsync(InstantiationParameters{parent, instantiateInWorldSpace}, std::move(callback));
}

int PathReference::InstantiateSync(const InstantiationParameters& parameters, SceneObject& instance) {
    return AAS::InstantiateSync(AssetPath(), parameters, instance);
}

int PathReference::InstantiateSync(engine::Handle<engine::Node> parent, bool instantiateInWorldSpace,
                                   SceneObject& instance) {
    return AAS::InstantiateSync(AssetPath(), InstantiationParameters{parent, instantiateInWorldSpace}, instance);
}

void PathReference::ReleaseAsset() {
    if (assetHandle == AAS::InvalidHandle) {
        engine::LogWarning("Cannot release a null or unloaded asset.");
        return;
    }
    AAS::ReleaseHandle(assetHandle);
    // Clearing the handle allows a new load and turns a second release into a warning.
    assetHandle = AAS::InvalidHandle;
}

}  // namespace Qv::RDCenter::AASystem
