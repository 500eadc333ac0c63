#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Sarnow {

/// Sprite loading through the asset system. An atlas is a sprite index ("sprites" by name); the sprite handed
/// over is the name under which the interface's registry draws it, or none when the atlas or the entry is missing.
class AtlasManager {
public:
    using Sprite = std::optional<std::string>;
    using Callback = std::function<void(int handle, const Sprite& sprite)>;

    static int LoadImageSpriteAtlasAsync(const std::string& atlasPath, const std::string& imageName, Callback callback);
    static int LoadImageSpriteAtlasSync(const std::string& atlasPath, const std::string& imageName, Callback callback);
    /// A single sprite's file is a text naming the sprite.
    static int LoadImageSpriteAsync(const std::string& spritePath, Callback callback);
    static int LoadImageSpriteSync(const std::string& spritePath, Callback callback);
    static Sprite GetSprite(const std::string& path, const std::string& name);
};

}  // namespace Sarnow
