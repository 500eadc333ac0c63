/*
 * Registers toy icons as UI sprites on first request and remembers each with its picture file, so
 * that ReleaseModelIcons can swap its texture for one that loads from that file again. Both
 * functions work on the same static list and belong on one thread.
 */
#include "level/core/ModelIcon.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

namespace Tandu::Game {
namespace {

/// The icon sprites registered so far, with their files.
struct RegisteredIcon {
    std::string sprite;
    std::string file;
};
std::vector<RegisteredIcon>& RegisteredIcons() {
    static std::vector<RegisteredIcon> icons;
    return icons;
}

}  // namespace

std::string ModelIconSprite(const std::string& iconName) {
    const std::string sprite = "icons/" + iconName;
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return {};
    // A registered icon is returned without touching the disk, also after its texture has been
    // released.
    if (ui->Sprites().Has(sprite)) return sprite;
    const std::filesystem::path file = engine::ContentPath(sprite + ".png");
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render || !std::filesystem::exists(file)) {
        engine::LogError("{}:目标图片加载有误:{}", file.string(), render ? "no such picture" : "nothing draws");
        return {};
    }
    try {
        ui->Sprites().Register(sprite, engine::UploadSprite(render->GetRenderer(), engine::ReadPng(file.string())));
        // An icon can be uploaded again when the registry no longer has it. Its old entry goes
        // first, since with two entries the release would handle the same sprite twice.
        std::erase_if(RegisteredIcons(), [&sprite](const RegisteredIcon& icon) { return icon.sprite == sprite; });
        RegisteredIcons().push_back({sprite, file.string()});
    } catch (const std::runtime_error& error) {
        engine::LogError("{}:目标图片加载有误:{}", file.string(), error.what());
        return {};
    }
    return sprite;
}

void ReleaseModelIcons() {
    engine::UiSystem* ui = engine::UiSystem::Current();
    engine::RenderSystem* render = engine::RenderSystem::Current();
    std::vector<RegisteredIcon>& icons = RegisteredIcons();
    if (!ui || !render) {
        // Without a registry or a renderer the textures cannot be reached, so only the list is
        // dropped.
        icons.clear();
        return;
    }
    // Icons of another window's registry, or removed meanwhile, are forgotten.
    std::erase_if(icons, [ui](const RegisteredIcon& icon) { return !ui->Sprites().Has(icon.sprite); });
    engine::Renderer& renderer = render->GetRenderer();
    for (const RegisteredIcon& icon : icons) {
        // Find is read unchecked because the erase above kept only sprites that the registry has.
        engine::SpriteInfo sprite = *ui->Sprites().Find(icon.sprite);
        renderer.DestroyTexture(engine::TextureId{sprite.texture});
        // Only the texture changes in the copied sprite, and it is registered under its old name,
        // so users of that name need no update.
        sprite.texture = renderer.LoadTextureWhenDrawn(icon.file).value;
        ui->Sprites().Register(icon.sprite, sprite);
    }
}

}  // namespace Tandu::Game
