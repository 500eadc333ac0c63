#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/base/Singleton.h"

/// Puts item and other icons on images and sprite renderers, from the game's sprite atlases, a frame after the
/// call as a load would. A target destroyed meanwhile, or a sprite the atlas does not hold, changes nothing.
struct SetItemIcon {
    static constexpr const char* ItemAtlasPath = "ABAsset/Art/Atlas/Item.spriteatlas";
    static constexpr const char* AtlasPath = "ABAsset/Art/Atlas/";

    /// The sprite group that holds an atlas's pictures: "items" for "ABAsset/Art/Atlas/Item.spriteatlas".
    static std::string GroupOfAtlas(const std::string& atlasPath);

    static void SetItemIconAsync(const std::string& itemIcon, engine::Image* image, bool setNativeSize = true);
    static void SetItemIconAsync(const std::string& itemIcon, engine::SpriteRenderer* sr);
    /// With `ontLoadTransparent` the image is see-through until its picture has come, and stays so when it never
    /// comes.
    static void SetIconAsync(const std::string& atlasPath, const std::string& iconPath, engine::Image* image,
                             bool setNativeSize = true, bool ontLoadTransparent = false,
                             std::function<void()> loadFinish = {});
    static void SetIconAsync(const std::string& atlasPath, const std::string& iconPath, engine::SpriteRenderer* sr);
    static void SetIconAutoPathAsync(const std::string& atlasName, const std::string& iconPath, engine::Image* image,
                                     bool setNativeSize = true);
    /// A picture file of the content, `folderPath` followed by `iconPath`, on a raw image. Each file is read and
    /// uploaded once and kept; a path that leads outside the content is never read.
    static void SetIconAsyncByRawIamge(const std::string& folderPath, const std::string& iconPath,
                                       engine::RawImage* rawImage, bool setNativeSize = true,
                                       bool ontLoadTransparent = false, std::function<void()> loadFinish = {});
};

/// Converts points seen by the interface camera into other spaces: a rectangle of another panel, or the world in
/// front of a model camera.
class qvuiPos2WorldPos : public Qv::RDCenter::Singleton<qvuiPos2WorldPos> {
public:
    /// The point in `parentOutput`'s own space; (0, 0) when it cannot be converted.
    glm::vec2 transQVPos2uiPos(glm::vec3 position, const engine::Node& parentOutput, const engine::SceneCamera* cam);
    /// The world point in front of `modelCam` that shows where `position` shows through the interface camera, at the
    /// depth of `parent` from the camera.
    glm::vec3 transQvPos2WorldPos(glm::vec3 position, const engine::Node& parent, const engine::SceneCamera& modelCam);
    /// The converter lives as long as the game; disposing of it is refused.
    void Dispose() override;
};
