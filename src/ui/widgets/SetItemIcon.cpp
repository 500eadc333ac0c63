/*
 * Puts pictures on images, sprite renderers and raw images, and converts interface positions to
 * local or model space. The setters do not load at once: they post a task to the main thread that
 * holds a handle to the target and tests it again, since the target may be gone when the task
 * runs. Atlas pictures are found by a group name derived from the atlas path, while raw images get
 * textures from PNG files, uploaded once and kept in a static map. The conversions go through the
 * camera that UICamera publishes, so they need it to be alive.
 */
#include "ui/widgets/SetItemIcon.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"
#include "ui/widgets/ScreenCameras.h"

namespace {

constexpr std::string_view kAtlasSuffix = ".spriteatlas";

/// Whether the atlas holds the picture.
bool FindSprite(const std::string& group, const std::string& icon) {
    engine::UiSystem* system = engine::UiSystem::Current();
    return system && !group.empty() && !icon.empty() && system->Sprites().Has(group + "/" + icon);
}

/// Sets the image's picture a frame later, as the atlas load completes.
void SetImageLater(const std::string& group, const std::string& icon, engine::Image* image, bool setNativeSize,
                   bool transparentWhileLoading, std::function<void()> loadFinish) {
    if (!image) return;
    engine::Handle<engine::Image> target(image);
    // Saved before the alpha is cleared, so that the task can put back the colour the image had at
    // the time of the call.
    const engine::Colour colour = image->colour;
    if (transparentWhileLoading) {
        image->colour.a = 0;
    }
    engine::PostToMainThread(
        [target, group, icon, setNativeSize, transparentWhileLoading, colour, loadFinish = std::move(loadFinish)] {
            // The sprite is looked up when the task runs, not at the call. If it is not found, the
            // image keeps its old sprite and loadFinish is not called.
            if (!target || !FindSprite(group, icon)) return;
            if (transparentWhileLoading) target->colour = colour;
            target->sprite = group + "/" + icon;
            // The system can be used without a test here, because FindSprite has just succeeded
            // and that needs a current one.
            if (setNativeSize) target->SetNativeSize(engine::UiSystem::Current()->Sprites());
            if (loadFinish) loadFinish();
        });
}

void SetRendererLater(const std::string& group, const std::string& icon, engine::SpriteRenderer* sr) {
    if (!sr) return;
    engine::Handle<engine::SpriteRenderer> target(sr);
    engine::PostToMainThread([target, group, icon] {
        if (target && FindSprite(group, icon)) target->sprite = group + "/" + icon;
    });
}

/// A picture file uploaded as a texture, with its size in pixels.
struct LoadedPicture {
    std::uint32_t texture = 0;
    glm::vec2 size{0};
};

/// The picture at a path below the content folder, uploaded once for the renderer of the time; none when the path
/// leaves the content folder, the file cannot be read, or nothing draws.
std::optional<LoadedPicture> PictureAt(const std::string& relative) {
    static engine::Renderer* uploadedFor = nullptr;
    static std::map<std::string, LoadedPicture> pictures;
    // Normalising is done on the text alone, before the test: "a/../b.png" becomes "b.png" and
    // passes, while "a/../../b.png" becomes "../b.png" and is refused.
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (relative.empty() || path.is_absolute() || path.empty() || *path.begin() == "..") {
        engine::LogError("SetIconAsyncByRawIamge: {} is not a path inside the content", relative);
        return std::nullopt;
    }
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return std::nullopt;
    if (uploadedFor != &render->GetRenderer()) {
        // Another renderer: the textures of the last one are not its own.
        pictures.clear();
        uploadedFor = &render->GetRenderer();
    }
    // The key is the path as given, not the normalised one, so two spellings of one file are
    // uploaded separately.
    if (const auto found = pictures.find(relative); found != pictures.end()) return found->second;
    try {
        const engine::Bitmap picture = engine::ReadPng(engine::ContentPath(path.string()).string());
        const LoadedPicture loaded{render->GetRenderer().UploadTexture(picture).value,
                                   {static_cast<float>(picture.width), static_cast<float>(picture.height)}};
        return pictures[relative] = loaded;
    } catch (const std::runtime_error& error) {
        // A failed read leaves no entry in the map, so the next request for the same path tries
        // the file again.
        Qv::RDCenter::CustDebug::Log(std::string("SetIconAsyncByRawIamge: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace

// Turns an atlas path into a sprite group: "UI/Item.spriteatlas" becomes "Item", then "item", then
// "items". A name that already ends in s gets no second one, and an empty name stays empty, which
// FindSprite refuses.
std::string SetItemIcon::GroupOfAtlas(const std::string& atlasPath) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept.
    std::string name = atlasPath.substr(atlasPath.find_last_of('/') + 1);
    // The suffix is compared before lowercasing, so it has to match in case.
    if (name.ends_with(kAtlasSuffix)) name.resize(name.size() - kAtlasSuffix.size());
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Our sprite groups are plural: the "Item" atlas is the "items" group.
    if (!name.empty() && name.back() != 's') name += 's';
    return name;
}

void SetItemIcon::SetItemIconAsync(const std::string& itemIcon, engine::Image* image, bool setNativeSize) {
    if (itemIcon.empty() || !image) return;
    SetImageLater(GroupOfAtlas(ItemAtlasPath), itemIcon, image, setNativeSize, false, {});
}

void SetItemIcon::SetItemIconAsync(const std::string& itemIcon, engine::SpriteRenderer* sr) {
    if (itemIcon.empty()) return;
    SetRendererLater(GroupOfAtlas(ItemAtlasPath), itemIcon, sr);
}

void SetItemIcon::SetIconAsync(const std::string& atlasPath, const std::string& iconPath, engine::Image* image,
                               bool setNativeSize, bool ontLoadTransparent, std::function<void()> loadFinish) {
    SetImageLater(GroupOfAtlas(atlasPath), iconPath, image, setNativeSize, ontLoadTransparent, std::move(loadFinish));
}

void SetItemIcon::SetIconAsync(const std::string& atlasPath, const std::string& iconPath, engine::SpriteRenderer* sr) {
    SetRendererLater(GroupOfAtlas(atlasPath), iconPath, sr);
}

void SetItemIcon::SetIconAutoPathAsync(const std::string& atlasName, const std::string& iconPath, engine::Image* image,
                                       bool setNativeSize) {
    // GroupOfAtlas keeps just the part after the last slash, so folders inside atlasName do not
    // affect the group.
    SetImageLater(GroupOfAtlas(std::string(AtlasPath) + atlasName), iconPath, image, setNativeSize, false, {});
}

void SetItemIcon::SetIconAsyncByRawIamge(const std::string& folderPath, const std::string& iconPath,
                                         engine::RawImage* rawImage, bool setNativeSize, bool ontLoadTransparent,
                                         std::function<void()> loadFinish) {
    if (!rawImage) return;
    engine::Handle<engine::RawImage> target(rawImage);
    const engine::Colour colour = rawImage->colour;
    if (ontLoadTransparent) rawImage->colour.a = 0;
    // The two parts are joined as they are, with neither a slash nor an extension added here:
    // "Icons/" and "a.png" give "Icons/a.png".
    engine::PostToMainThread([target, path = folderPath + iconPath, setNativeSize, ontLoadTransparent, colour,
                              loadFinish = std::move(loadFinish)] {
        if (!target) return;
        const std::optional<LoadedPicture> picture = PictureAt(path);
        if (!picture) return;
        if (ontLoadTransparent) target->colour = colour;
        target->texture = picture->texture;
        auto* rect = target->GetNode().Find<engine::UiRect>();
        // The size is set before loadFinish runs, so the callback finds the new texture and the
        // final size in place.
        if (setNativeSize && rect) rect->SetSize(picture->size);
        if (loadFinish) loadFinish();
    });
}

// Projects the position to the screen with the interface camera, then into the local space of
// parentOutput. A missing camera or system and a failed conversion all give (0, 0), which a caller
// cannot tell from a real hit on the origin.
glm::vec2 qvuiPos2WorldPos::transQVPos2uiPos(glm::vec3 position, const engine::Node& parentOutput,
                                             const engine::SceneCamera* /*cam*/) {
    const UICamera* ui = UICamera::Instance();
    engine::UiSystem* system = engine::UiSystem::Current();
    if (!ui || !ui->camera_UI || !system) return {0, 0};
    const glm::vec3 screen = ui->camera_UI->WorldToScreen(position);
    // The rectangle's canvas knows the camera it is seen through.
    return system->ScreenToLocal(parentOutput, glm::vec2(screen)).value_or(glm::vec2(0));
}

// Finds the point that the model camera sees at the same screen spot as the interface position, at
// the parent's depth. Without an interface camera the position comes back unchanged.
glm::vec3 qvuiPos2WorldPos::transQvPos2WorldPos(glm::vec3 position, const engine::Node& parent,
                                                const engine::SceneCamera& modelCam) {
    const UICamera* ui = UICamera::Instance();
    if (!ui || !ui->camera_UI) return position;
    const glm::vec3 screen = ui->camera_UI->WorldToScreen(position);
    // A difference of world z, so it relies on a camera looking along negative z: a camera at z 10
    // and a parent at z 0 give a depth of 10.
    const float depth = modelCam.GetNode().Position().z - parent.Position().z;
    const engine::Ray ray = modelCam.ScreenRay(glm::vec2(screen));
    // The point on the ray whose distance from the camera along its forward is `depth`; the ray starts on the near
    // plane, already some way along.
    const glm::vec3 forward = modelCam.GetNode().Forward();
    const float along = glm::dot(ray.direction, forward);
    // A ray at right angles to the forward direction never gets any deeper, and the division below
    // would be by zero.
    if (along == 0) return ray.origin;
    const float start = glm::dot(ray.origin - modelCam.GetNode().Position(), forward);
    // With a depth of 10, a start of 0.3 and an along of 0.9 the ray travels 9.7 / 0.9, about
    // 10.78, and ends at 0.3 + 9.7 = 10 along the forward. Oblique rays have a smaller along and
    // so travel further.
    return ray.origin + ray.direction * ((depth - start) / along);
}

// Throws on every call; the exception is a logic_error, which a handler for runtime_error does not
// catch.
void qvuiPos2WorldPos::Dispose() {
    throw std::logic_error("qvuiPos2WorldPos cannot be disposed of");
}
