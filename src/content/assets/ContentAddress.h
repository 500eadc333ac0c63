#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Qv::RDCenter::AASystem {

/// Where an address leads: the address, and the content path that it names.
struct ResourceLocation {
    std::string address;
    std::string internalId;
};

/// Project addresses ("Assets/ABAsset/...", "Assets/ABAssetRemote/...", "Assets/Scenes/...") and what they name in
/// the content folder.
struct ContentAddress {
    static constexpr std::string_view kLocalRoot = "Assets/ABAsset/";
    static constexpr std::string_view kRemoteRoot = "Assets/ABAssetRemote/";
    static constexpr std::string_view kSceneRoot = "Assets/Scenes/";
    /// Scenes and templates are JSON files.
    static constexpr std::string_view kSceneExtension = ".json";
    static constexpr std::string_view kTemplateExtension = ".json";

    /// The content path of an asset address; none for an address outside the asset roots or one that leads out of
    /// the content folder.
    static std::optional<std::string> ContentPathOf(std::string_view address);
    /// When set, turns each location into the content path that is read in its place. What it answers is held to
    /// the content folder as the address is: a path that leads out of it names nothing.
    static inline std::function<std::string(const ResourceLocation&)> pathTransform;
    /// The scene name of a scene address; none for anything else.
    static std::optional<std::string> SceneNameOf(std::string_view address);
};

}  // namespace Qv::RDCenter::AASystem
