#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/fields/OrderedMap.h"
#include "engine/scene/Behaviour.h"

/// Pictures placed on the behaviour in the scene, looked up by their own name (the sprite name after its group), for
/// panels that need a picture by name.
class CustomSpritesMgr : public engine::Behaviour {
public:
    /// A named picture; kept for scene data that names its pictures apart.
    struct CustomPic {
        std::string Name;
        std::string sprite;
    };

    /// Sprite names of the registry, "GROUP/NAME".
    std::vector<std::string> CustomPics;
    ENGINE_FIELDS(CustomPics)

    /// The last instance created; none before one exists or after it is gone.
    static CustomSpritesMgr* GetInst();
    /// The sprite of that picture name; none for an unknown name or before the behaviour first became active.
    std::optional<std::string> GetSpirte(const std::string& spName) const;

    void OnCreate() override;
    void OnEnable() override;

private:
    static inline engine::Handle<CustomSpritesMgr> instance;
    engine::OrderedMap<std::string, std::string> dicSpriteMap;
    bool filled_ = false;
};
