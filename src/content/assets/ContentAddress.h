#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Qv::RDCenter::AASystem {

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
    /// The scene name of a scene address; none for anything else.
    static std::optional<std::string> SceneNameOf(std::string_view address);
};

}  // namespace Qv::RDCenter::AASystem
