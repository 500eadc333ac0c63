/*
 * Keeps one build-settings record for the whole process. Whichever call needs it first parses the
 * JSON asset, and later calls share that pointer until an override replaces it. The two id helpers
 * go through the same access, so either can trigger the load.
 */
#include "shell/GameInfoDef.h"

#include "content/assets/AssetLoaderUtil.h"
#include "content/assets/PackageOperation.h"
#include "engine/core/Log.h"
#include "engine/fields/Json.h"

namespace Tandu::Game {

namespace {
/// The build's settings among the game's data assets.
constexpr const char* kAssetPath = "data/GameInfoDef.asset";

// Handed out by reference, so loading and overriding write the same slot.
std::shared_ptr<GameInfoDef>& Cached() {
    static std::shared_ptr<GameInfoDef> cached;
    return cached;
}
}  // namespace

std::shared_ptr<GameInfoDef> GameInfoDef::Instance() {
    auto& cached = Cached();
    if (!cached) {
        // The asset is the record's JSON text.
        if (auto loaded = AssetLoaderUtil::LoadAsset<Qv::RDCenter::AASystem::TextAsset>(kAssetPath)) {
            // Malformed JSON is logged and leaves the slot null, so the next call reads the asset
            // again.
            try {
                cached = std::make_shared<GameInfoDef>(engine::FromJson<GameInfoDef>(loaded->text));
            } catch (const std::exception& error) {
                engine::LogError("GameInfoDef.asset: {}", error.what());
            }
        }
    }
    return cached;
}

// Passing null empties the slot, and the next `Instance()` loads the asset.
void GameInfoDef::Override(std::shared_ptr<GameInfoDef> settings) {
    Cached() = std::move(settings);
}

int ChannelIdOfSettings() {
    const auto info = GameInfoDef::Instance();
    return info ? info->ChannelID : 0;
}

int ServerIdOfSettings() {
    const auto info = GameInfoDef::Instance();
    return info ? info->ServerId : 0;
}

}  // namespace Tandu::Game
