/*
 * Ties an authored asset address to at most one stored load at a time. The typed loads are
 * templates and so stand here; like the scene loads they pass through AlreadyLoaded, keep the
 * handle AAS returns and give it to the caller as well. Instantiations share the address but not
 * the stored handle.
 */
#pragma once

#include <memory>
#include <string>

#include "content/assets/AAS.h"
#include "engine/core/Log.h"
#include "engine/fields/Fields.h"

namespace Qv::RDCenter::AASystem {

/// A field a behaviour can carry: names one asset by address and keeps the handle of its one load.
class PathReference {
public:
    /// The asset's address, as the author picked it.
    std::string assetReference;
    // InvalidHandle means that no load is held, which is the state in which a new one may start.
    int assetHandle = AAS::InvalidHandle;
    // Only the address is listed as a field; the handle belongs to the running load and is left
    // out.
    ENGINE_FIELDS(assetReference)

    const std::string& AssetReference() const { return assetReference; }
    const std::string& AssetPath() const { return assetReference; }
    int AssetHandle() const { return assetHandle; }
    bool IsValid() const;
    bool IsDone() const;

    template <class T>
    int LoadAssetAsync(typename LoaderData<T>::Callback callback = {}) {
        // A refused call returns InvalidHandle and drops its callback without calling it, while
        // the earlier load stays untouched.
        if (AlreadyLoaded("asset")) return AAS::InvalidHandle;
        assetHandle = AAS::LoadAssetAsync<T>(AssetPath(), std::move(callback));
        return assetHandle;
    }
    template <class T>
    int LoadAssetSync(std::shared_ptr<const T>& asset) {
        // Cleared before the check, so that a refused load leaves null and not whatever the
        // caller's pointer held before.
        asset.reset();
        if (AlreadyLoaded("asset")) return AAS::InvalidHandle;
        assetHandle = AAS::LoadAssetSync<T>(AssetPath(), asset);
        return assetHandle;
    }
    int LoadSingleSceneAsync(AAS::SceneCallback callback, bool activateOnLoad);
    int LoadAdditiveSceneAsync(AAS::SceneCallback callback, bool activateOnLoad);
    int UnLoadScene(AAS::SceneCallback callback = {});
    int InstantiateAsync(const InstantiationParameters& parameters, LoaderData<SceneObject>::Callback callback = {});
    int InstantiateAsync(engine::Handle<engine::Node> parent, bool instantiateInWorldSpace,
                         LoaderData<SceneObject>::Callback callback = {});
    int InstantiateSync(const InstantiationParameters& parameters, SceneObject& instance);
    int InstantiateSync(engine::Handle<engine::Node> parent, bool instantiateInWorldSpace, SceneObject& instance);
    void ReleaseAsset();
    // Finds its target by the instance itself, so it works without the handle that the
    // instantiation returned and leaves assetHandle unchanged.
    bool ReleaseInstance(const SceneObject& instance) { return AAS::ReleaseInstance(instance); }

private:
    bool AlreadyLoaded(const char* what) const;
};

}  // namespace Qv::RDCenter::AASystem
