#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/assets/AAS.h"
#include "engine/core/Promise.h"

/// Called when an asset load ends: the asset (null when it is not available), whether it loaded, and the caller's
/// path.
template <class T>
using OnAssetLoaded = std::function<void(std::shared_ptr<const T> obj, bool succ, const std::string& path)>;
/// The same with the asset system's handle of the load.
template <class T>
using OnAssetLoadedWithAssetID =
    std::function<void(std::shared_ptr<const T> obj, bool succ, const std::string& path, int id)>;
/// Called when a scene load ends: whether the scene loaded, and its address.
using OnSceneLoaded = std::function<void(bool succ, const std::string& path)>;

/// The one door through which the game loads single assets and scenes, by a short path below the asset folders.
/// A load that starts completes on a later frame; one that cannot start is reported at once with `succ` false.
class AssetLoaderUtil {
public:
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

    static void LoadSceneAsync(const std::string& path, OnSceneLoaded cb, bool additive);
    /// Resolves when the scene has loaded; rejects with "LoadSceneAsync Error" when it did not.
    static engine::Promise<> LoadScenePromise(const std::string& path, bool additive);
    static void ReleaseAsset(int id);
};

template <class T>
std::shared_ptr<const T> AssetLoaderUtil::LoadAsset(const std::string& path) {
    std::shared_ptr<const T> result;
    Qv::RDCenter::AASystem::AAS::LoadAssetSync<T>(ParsePath(path, false), result);
    return result;
}

template <class T>
void AssetLoaderUtil::LoadAssetAsync(const std::string& path, OnAssetLoaded<T> cb, bool isRemote) {
    using Qv::RDCenter::AASystem::AAS;
    const int handle =
        AAS::LoadAssetAsync<T>(ParsePath(path, isRemote), [cb, path](int, std::shared_ptr<const T> asset) {
            const bool loaded = asset != nullptr;
            if (cb) cb(std::move(asset), loaded, path);
        });
    if (handle == AAS::InvalidHandle && cb) cb(nullptr, false, path);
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
