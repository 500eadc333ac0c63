#include "content/assets/AssetLoaderUtil.h"

#include "content/assets/ContentAddress.h"

using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::ContentAddress;
using Qv::RDCenter::AASystem::SceneInstance;

namespace {

constexpr std::string_view kLocalFolder = "ABAsset";
constexpr std::string_view kRemoteFolder = "ABAssetRemote";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

std::string AssetLoaderUtil::ParsePath(const std::string& path, bool isRemote) {
    const bool inAssetFolder = path.starts_with(kLocalFolder);
    if (!isRemote) return inAssetFolder ? "Assets/" + path : std::string(ContentAddress::kLocalRoot) + path;
    if (inAssetFolder) return "Assets/" + ReplaceAll(path, kLocalFolder, kRemoteFolder);
    return std::string(ContentAddress::kRemoteRoot) + path;
}

std::string AssetLoaderUtil::SceneAddress(const std::string& name) {
    return std::string(ContentAddress::kSceneRoot) + name + std::string(ContentAddress::kSceneExtension);
}

void AssetLoaderUtil::LoadSceneAsync(const std::string& path, OnSceneLoaded cb, bool additive) {
    const std::string address = SceneAddress(path);
    auto done = [cb, address](int, std::shared_ptr<const SceneInstance> scene) {
        if (cb) cb(scene && scene->valid, address);
    };
    const int handle =
        additive ? AAS::LoadAdditiveSceneAsync(address, done, true) : AAS::LoadSingleSceneAsync(address, done, true);
    if (handle == AAS::InvalidHandle && cb) cb(false, address);
}

engine::Promise<> AssetLoaderUtil::LoadScenePromise(const std::string& path, bool additive) {
    engine::Promise<> promise;
    LoadSceneAsync(
        path,
        [promise](bool succ, const std::string&) {
            if (succ) {
                promise.Resolve();
            } else {
                promise.Reject("LoadSceneAsync Error");
            }
        },
        additive);
    return promise;
}

void AssetLoaderUtil::ReleaseAsset(int id) {
    AAS::ReleaseHandle(id);
}
