#include "shell/scene/CustomSpritesMgr.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(CustomSpritesMgr)

CustomSpritesMgr* CustomSpritesMgr::GetInst() {
    return instance.Get();
}

void CustomSpritesMgr::OnCreate() {
    instance = engine::Handle<CustomSpritesMgr>(this);
}

void CustomSpritesMgr::OnEnable() {
    if (filled_) return;
    filled_ = true;
    for (const std::string& sprite : CustomPics) {
        const auto slash = sprite.rfind('/');
        const std::string name = slash == std::string::npos ? sprite : sprite.substr(slash + 1);
        // The first picture of a name is kept; a later one of the same name is not added.
        dicSpriteMap.insert({name, sprite});
    }
}

std::optional<std::string> CustomSpritesMgr::GetSpirte(const std::string& spName) const {
    const auto found = dicSpriteMap.find(spName);
    if (found == dicSpriteMap.end()) return std::nullopt;
    return found->second;
}
