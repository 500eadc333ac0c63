/*
 * Maps project addresses to paths in the content folder, and scene addresses to bare scene names.
 * An asset address loses its root, may have its first folder renamed, and then passes through
 * pathTransform if one is set.
 */
#include "content/assets/ContentAddress.h"

#include <array>
#include <filesystem>
#include <utility>

namespace Qv::RDCenter::AASystem {
namespace {

/// Asset folders whose baked content lives under another folder name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kFolderRenames = {{{"Json/", "tables/"}}};

// Judges the path part by part without resolving it, so "a/../b" is refused although it would end
// up inside.
bool StaysInside(std::string_view relative) {
    if (relative.empty()) return false;
    const std::filesystem::path path{std::string(relative)};
    if (path.is_absolute()) return false;
    for (const auto& part : path) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ContentAddress::ContentPathOf(std::string_view address) {
    std::string_view relative;
    if (address.starts_with(kRemoteRoot)) {
        relative = address.substr(kRemoteRoot.size());
    } else if (address.starts_with(kLocalRoot)) {
        relative = address.substr(kLocalRoot.size());
    } else {
        return std::nullopt;
    }
    if (!StaysInside(relative)) return std::nullopt;
    std::string path(relative);
    for (const auto& [folder, baked] : kFolderRenames) {
        // "Assets/ABAsset/Json/items.json" has the relative path "Json/items.json" and yields
        // "tables/items.json".
        if (relative.starts_with(folder)) {
            path = std::string(baked) + std::string(relative.substr(folder.size()));
            break;
        }
    }
    if (!pathTransform) return path;
    std::string transformed = pathTransform(ResourceLocation{std::string(address), std::move(path)});
    // The transform may answer anything, so its result must pass the same test as the address.
    if (!StaysInside(transformed)) return std::nullopt;
    return transformed;
}

std::optional<std::string> ContentAddress::SceneNameOf(std::string_view address) {
    if (!address.starts_with(kSceneRoot) || !address.ends_with(kSceneExtension)) return std::nullopt;
    std::string_view name = address.substr(kSceneRoot.size());
    // Root and extension cannot overlap, since one ends in "/" and the other holds none;
    // "Assets/Scenes/.json" leaves an empty name, refused below.
    name.remove_suffix(kSceneExtension.size());
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(name);
}

}  // namespace Qv::RDCenter::AASystem
