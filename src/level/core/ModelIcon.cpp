#include "level/core/ModelIcon.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

namespace Tandu::Game {

std::string ModelIconSprite(const std::string& iconName) {
    const std::string sprite = "icons/" + iconName;
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return {};
    if (ui->Sprites().Has(sprite)) return sprite;
    const std::filesystem::path file = engine::ContentPath(sprite + ".png");
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render || !std::filesystem::exists(file)) {
        engine::LogError("{}:目标图片加载有误:{}", file.string(), render ? "no such picture" : "nothing draws");
        return {};
    }
    try {
        ui->Sprites().Register(sprite, engine::UploadSprite(render->GetRenderer(), engine::ReadPng(file.string())));
    } catch (const std::runtime_error& error) {
        engine::LogError("{}:目标图片加载有误:{}", file.string(), error.what());
        return {};
    }
    return sprite;
}

}  // namespace Tandu::Game
