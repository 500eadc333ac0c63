#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "content/assets/AAS.h"
#include "engine/core/Promise.h"
#include "framework/async/ResourceReaders.h"

/// Called when an asset load ends: the asset (null when it is not available), whether it loaded, and the caller's
/// path.
template <class T>
using OnAssetLoaded = std::function<void(std::shared_ptr<const T> obj, bool succ, const std::string& path)>;
/// The same with the asset system's handle of the load.
template <class T>
using OnAssetLoadedWithAssetID =
    std::function<void(std::shared_ptr<const T> obj, bool succ, const std::string& path, int id)>;
/// The same with a value of the caller's, handed back unchanged.
template <class T>
using OnAssetLoadedPar =
    std::function<void(std::shared_ptr<const T> obj, bool succ, const std::string& path, std::any par)>;
template <class T, class W>
using OnAssetLoadedParTyped =
    std::function<void(std::shared_ptr<const T> obj, bool succ, const std::string& path, W par)>;
/// Called when a scene load ends: whether the scene loaded, and its address.
using OnSceneLoaded = std::function<void(bool succ, const std::string& path)>;

/// The one door through which the game loads single assets and scenes, by a short path below the asset folders.
/// A load that starts completes on a later frame; one that cannot start is reported at once with `succ` false.
class AssetLoaderUtil {
public:
    /// Sends asset loads to the built-in resources instead of the asset system. Nothing in the game sets it.
    static inline bool UseResourceLoad = false;

    /// The built-in resource path of a short path: below "ABAsset/", without the file extension.
    static std::string ParseResourcePath(const std::string& path);
    /// The content path read for a location: its internal id, unchanged. Nothing installs it as the asset system's
    /// transform.
    static std::string InternalIdTransformFunc(const Qv::RDCenter::AASystem::ResourceLocation& location);

    /// The asset address of a short path: local assets under "Assets/ABAsset/", remote ones under
    /// "Assets/ABAssetRemote/".
    static std::string ParsePath(const std::string& path, bool isRemote);
    /// The address of a scene by name.
    static std::string SceneAddress(const std::string& name);

    /// Loads at once; null when the asset is not available. The handle is kept for the life of the process.
    template <class T>
    static std::shared_ptr<const T> LoadAsset(const std::string& path);
    template <class T>
    static void LoadAssetAsync(const std::string& path, OnAssetLoaded<T> cb, bool isRemote);
    template <class T>
    static void LoadAssetAsync(const std::string& path, OnAssetLoadedWithAssetID<T> cb);
    /// Local loads that hand the caller's `par` back with the asset.
    template <class T>
    static void LoadAssetAsync(const std::string& path, std::any par, OnAssetLoadedPar<T> cb);
    template <class T, class W>
    static void LoadAssetAsync(const std::string& path, W par, OnAssetLoadedParTyped<T, W> cb);

    static void LoadSceneAsync(const std::string& path, OnSceneLoaded cb, bool additive);
    /// Resolves when the scene has loaded; rejects with "LoadSceneAsync Error" when it did not.
    static engine::Promise<> LoadScenePromise(const std::string& path, bool additive);
    static void ReleaseAsset(int id);

private:
    /// The content file of a built-in resource path, which names the file without its extension.
    static std::string ResourceFile(const std::string& resource);
    using Done = std::function<void(std::shared_ptr<const void> obj, bool succ, const std::string& path)>;
    /// The built-in resource load of a short path as `type`, told on a later frame; a missing resource is logged.
    static void LoadFromResources(const std::string& path, std::type_index type, Done done);
    /// The asset system's local load, told as the front end tells its callers.
    template <class T>
    static void LoadLocal(const std::string& path, bool isRemote, Done done);
};

template <class T>
void AssetLoaderUtil::LoadLocal(const std::string& path, bool isRemote, Done done) {
    if (UseResourceLoad) {
        LoadFromResources(path, typeid(T), std::move(done));
        return;
    }
    using Qv::RDCenter::AASystem::AAS;
    const int handle =
        AAS::LoadAssetAsync<T>(ParsePath(path, isRemote), [done, path](int, std::shared_ptr<const T> asset) {
            const bool loaded = asset != nullptr;
            done(std::move(asset), loaded, path);
        });
    if (handle == AAS::InvalidHandle) done(nullptr, false, path);
}

template <class T>
void AssetLoaderUtil::LoadAssetAsync(const std::string& path, std::any par, OnAssetLoadedPar<T> cb) {
    LoadLocal<T>(path, false, [cb, par](std::shared_ptr<const void> obj, bool succ, const std::string& at) {
        if (cb) cb(std::static_pointer_cast<const T>(obj), succ, at, par);
    });
}

template <class T, class W>
void AssetLoaderUtil::LoadAssetAsync(const std::string& path, W par, OnAssetLoadedParTyped<T, W> cb) {
    LoadLocal<T>(path, false, [cb, par](std::shared_ptr<const void> obj, bool succ, const std::string& at) {
        if (cb) cb(std::static_pointer_cast<const T>(obj), succ, at, par);
    });
}

template <class T>
std::shared_ptr<const T> AssetLoaderUtil::LoadAsset(const std::string& path) {
    if (UseResourceLoad)
        return Qv::RDCenter::ResourceReaders::ReadNow(ResourceFile(ParseResourcePath(path)), typeid(T))
            .template As<T>();
    std::shared_ptr<const T> result;
    Qv::RDCenter::AASystem::AAS::LoadAssetSync<T>(ParsePath(path, false), result);
    return result;
}

template <class T>
void AssetLoaderUtil::LoadAssetAsync(const std::string& path, OnAssetLoaded<T> cb, bool isRemote) {
    LoadLocal<T>(path, isRemote, [cb](std::shared_ptr<const void> obj, bool succ, const std::string& at) {
        if (cb) cb(std::static_pointer_cast<const T>(obj), succ, at);
    });
}

template <class T>
void AssetLoaderUtil::LoadAssetAsync(const std::string& path, OnAssetLoadedWithAssetID<T> cb) {
    using Qv::RDCenter::AASystem::AAS;
    const int handle =
        AAS::LoadAssetAsync<T>(ParsePath(path, false), [cb, path](int id, std::shared_ptr<const T> asset) {
            const bool loaded = asset != nullptr;
            if (cb) cb(std::move(asset), loaded, path, id);
        });
    if (handle == AAS::InvalidHandle && cb) cb(nullptr, false, path, AAS::InvalidHandle);
}
