/*
 * Turns short paths into asset addresses or built-in resource paths and starts loads on one of two
 * back ends, chosen by UseResourceLoad. On the asset system, ParsePath or SceneAddress builds the
 * address and the callback runs when the load ends, or at once when the handle is invalid. On the
 * built-in side, ParseResourcePath strips the extension, ResourceFile finds a file for the bare
 * name, and LoadFromResources keeps the request alive until it has reported.
 */
#include "content/assets/AssetLoaderUtil.h"

#include <algorithm>
#include <filesystem>

#include "content/assets/ContentAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/async/ResourceAsyncOperation.h"
#include "framework/debug/ADebug.h"

using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::ContentAddress;
using Qv::RDCenter::AASystem::SceneInstance;

namespace {

constexpr std::string_view kLocalFolder = "ABAsset";
constexpr std::string_view kRemoteFolder = "ABAssetRemote";

// The search resumes behind the inserted text. This matters because "ABAssetRemote" itself
// contains "ABAsset": searching from the same place again would never end. `from` must not be
// empty.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// A path that already names the asset folder gets only "Assets/" in front: "ABAsset/ui/a.png"
// becomes "Assets/ABAsset/ui/a.png", or "Assets/ABAssetRemote/ui/a.png" when remote. A path
// without the folder, such as "ui/a.png", gets the whole root and ends at the same two addresses.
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
    if (UseResourceLoad) {
        // The engine's own scene load by name; the callback gets the name, and whether the scene loaded.
        if (!engine::World::Exists()) {
            if (cb) cb(false, path);
            return;
        }
        engine::World::Current().Scenes().Load(path, additive ? engine::LoadMode::Additive : engine::LoadMode::Single,
                                               [cb, path](bool ok, const std::string&) {
                                                   if (cb) cb(ok, path);
                                               });
        return;
    }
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
    if (UseResourceLoad) return;
    AAS::ReleaseHandle(id);
}

std::string AssetLoaderUtil::ParseResourcePath(const std::string& path) {
    std::string resource = path.starts_with(kLocalFolder) ? path : std::string(kLocalFolder) + "/" + path;
    // The extension is measured on the caller's path and cut from the end of the prefixed one,
    // which ends alike: "ui/icon.png" becomes "ABAsset/ui/icon.png", then loses 4 characters to
    // give "ABAsset/ui/icon".
    const std::size_t extension = std::filesystem::path(path).extension().string().size();
    resource.resize(resource.size() - std::min(extension, resource.size()));
    return resource;
}

std::string AssetLoaderUtil::InternalIdTransformFunc(const Qv::RDCenter::AASystem::ResourceLocation& location) {
    return location.internalId;
}

// A name that exists as it stands is used directly. Otherwise the folder is listed for regular
// files whose stem equals the last part of the name; with no match the name comes back unchanged.
std::string AssetLoaderUtil::ResourceFile(const std::string& resource) {
    if (engine::AssetLoader::Exists(resource)) return resource;
    const std::filesystem::path named(resource);
    // With an error code, testing or opening an absent folder reports failure instead of throwing.
    std::error_code error;
    const std::filesystem::path folder = engine::ContentPath(named.parent_path().string());
    // A path that climbs out is left as it is, for the reader to refuse.
    if (resource.find("..") != std::string::npos || !std::filesystem::is_directory(folder, error)) return resource;
    std::vector<std::string> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().stem() == named.filename())
            matches.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the sort below keeps the choice stable: of "icon.png" and
    // "icon.jpg", "icon.jpg" is taken each time.
    if (matches.empty()) return resource;
    // Several files of one name differ only in their extension: the first in name order stands for them.
    std::sort(matches.begin(), matches.end());
    return (named.parent_path() / matches.front()).string();
}

// `type` must be the type that the caller casts the asset back to, because `done` receives an
// untyped pointer and the front end's static cast checks nothing.
void AssetLoaderUtil::LoadFromResources(const std::string& path, std::type_index type, Done done) {
    const std::string resource = ParseResourcePath(path);
    auto request = Qv::RDCenter::ResourceRequest::Start(ResourceFile(resource), type);
    // The request holds itself until it is told, and lets go on a later turn, not inside its own call.
    auto keep = std::make_shared<std::shared_ptr<Qv::RDCenter::ResourceRequest>>(request);
    request->completed = [done = std::move(done), resource, keep](Qv::RDCenter::ResourceRequest& finished) {
        // The request owns this callback and the callback owns the request through `keep`, a cycle
        // that would never be freed. Moving the pointer out breaks it, and the empty posted task
        // holds the last reference until this call has returned.
        engine::PostToMainThread([held = std::move(*keep)] {});
        const Qv::RDCenter::AssetObject asset = finished.asset;
        if (!asset) {
            Qv::RDCenter::ADebug::LogE("AssetLoaderUtil", "Async Load asset failed : {0}", {resource});
            done(nullptr, false, resource);
            return;
        }
        done(asset.value, true, resource);
    };
}
