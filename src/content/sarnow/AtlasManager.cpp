/*
 * Reduces loaded assets to sprite names: a JSON atlas or a plain text file goes through one of the
 * two `SpriteOf` overloads, which yields a name or nothing. The sync loads run the callback before
 * they return the handle, while the async ones leave it to the loader to call. `GetSprite` needs
 * neither callback nor handle and returns the result directly.
 */
#include "content/sarnow/AtlasManager.h"

#include "content/assets/AAS.h"
#include "content/assets/AssetLoaderUtil.h"
#include "engine/fields/Json.h"

namespace Sarnow {
namespace {

using Qv::RDCenter::AASystem::AAS;
using Qv::RDCenter::AASystem::TextAsset;

// The entry's contents are not read: finding "hero" below "sprites" yields "hero" itself. A null
// atlas, an atlas without "sprites" and a missing entry all give the same empty result.
AtlasManager::Sprite SpriteOf(const engine::Json* atlas, const std::string& name) {
    if (!atlas) return std::nullopt;
    const engine::Json* sprites = atlas->Find("sprites");
    if (!sprites || !sprites->Find(name)) return std::nullopt;
    return name;
}

// An empty file counts as no sprite, so a callback is not handed an empty name. Otherwise the
// whole text is the name, with no trimming.
AtlasManager::Sprite SpriteOf(const TextAsset* file) {
    if (!file || file->text.empty()) return std::nullopt;
    return file->text;
}

}  // namespace

int AtlasManager::LoadImageSpriteAtlasAsync(const std::string& atlasPath, const std::string& imageName,
                                            Callback callback) {
    // `imageName` is captured by value, since the lambda may run after the caller's string has
    // gone.
    return AAS::LoadAssetAsync<engine::Json>(
        atlasPath, [callback = std::move(callback), imageName](int handle, std::shared_ptr<const engine::Json> atlas) {
            if (callback) callback(handle, SpriteOf(atlas.get(), imageName));
        });
}

int AtlasManager::LoadImageSpriteAtlasSync(const std::string& atlasPath, const std::string& imageName,
                                           Callback callback) {
    std::shared_ptr<const engine::Json> atlas;
    const int handle = AAS::LoadAssetSync<engine::Json>(atlasPath, atlas);
    if (callback) callback(handle, SpriteOf(atlas.get(), imageName));
    return handle;
}

int AtlasManager::LoadImageSpriteAsync(const std::string& spritePath, Callback callback) {
    return AAS::LoadAssetAsync<TextAsset>(
        spritePath, [callback = std::move(callback)](int handle, std::shared_ptr<const TextAsset> file) {
            if (callback) callback(handle, SpriteOf(file.get()));
        });
}

int AtlasManager::LoadImageSpriteSync(const std::string& spritePath, Callback callback) {
    std::shared_ptr<const TextAsset> file;
    const int handle = AAS::LoadAssetSync<TextAsset>(spritePath, file);
    if (callback) callback(handle, SpriteOf(file.get()));
    return handle;
}

AtlasManager::Sprite AtlasManager::GetSprite(const std::string& path, const std::string& name) {
    const auto atlas = ::AssetLoaderUtil::LoadAsset<engine::Json>(path);
    return SpriteOf(atlas.get(), name);
}

}  // namespace Sarnow
