#include "ui/widgets/SetItemIcon.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/MainThread.h"
#include "engine/ui/UiSystem.h"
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
    const engine::Colour colour = image->colour;
    if (transparentWhileLoading) {
        image->colour.a = 0;
    }
    engine::PostToMainThread(
        [target, group, icon, setNativeSize, transparentWhileLoading, colour, loadFinish = std::move(loadFinish)] {
            if (!target || !FindSprite(group, icon)) return;
            if (transparentWhileLoading) target->colour = colour;
            target->sprite = group + "/" + icon;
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

}  // namespace

std::string SetItemIcon::GroupOfAtlas(const std::string& atlasPath) {
    std::string name = atlasPath.substr(atlasPath.find_last_of('/') + 1);
    if (name.ends_with(kAtlasSuffix)) name.resize(name.size() - kAtlasSuffix.size());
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
    SetImageLater(GroupOfAtlas(std::string(AtlasPath) + atlasName), iconPath, image, setNativeSize, false, {});
}

glm::vec2 qvuiPos2WorldPos::transQVPos2uiPos(glm::vec3 position, const engine::Node& parentOutput,
                                             const engine::SceneCamera* /*cam*/) {
    const UICamera* ui = UICamera::Instance();
    engine::UiSystem* system = engine::UiSystem::Current();
    if (!ui || !ui->camera_UI || !system) return {0, 0};
    const glm::vec3 screen = ui->camera_UI->WorldToScreen(position);
    // The rectangle's canvas knows the camera it is seen through.
    return system->ScreenToLocal(parentOutput, glm::vec2(screen)).value_or(glm::vec2(0));
}

glm::vec3 qvuiPos2WorldPos::transQvPos2WorldPos(glm::vec3 position, const engine::Node& parent,
                                                const engine::SceneCamera& modelCam) {
    const UICamera* ui = UICamera::Instance();
    if (!ui || !ui->camera_UI) return position;
    const glm::vec3 screen = ui->camera_UI->WorldToScreen(position);
    const float depth = modelCam.GetNode().Position().z - parent.Position().z;
    const engine::Ray ray = modelCam.ScreenRay(glm::vec2(screen));
    // The point on the ray whose distance from the camera along its forward is `depth`; the ray starts on the near
    // plane, already some way along.
    const glm::vec3 forward = modelCam.GetNode().Forward();
    const float along = glm::dot(ray.direction, forward);
    if (along == 0) return ray.origin;
    const float start = glm::dot(ray.origin - modelCam.GetNode().Position(), forward);
    return ray.origin + ray.direction * ((depth - start) / along);
}

void qvuiPos2WorldPos::Dispose() {
    throw std::logic_error("qvuiPos2WorldPos cannot be disposed of");
}
