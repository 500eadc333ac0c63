#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"

namespace Tandu::Game {

/// The guide's overlay in a coin level: its dim, its pointing finger and its tip. The coin-level guide shows them and
/// the coin-level pick check takes them away again.
class PlayerGuideMoneyUIManager : public engine::Behaviour {
public:
    static inline engine::Handle<PlayerGuideMoneyUIManager> instance;

    engine::Handle<engine::UiRect> fingerRect;
    glm::vec2 fingerSizeVector2{120, 140};
    engine::Handle<engine::Node> tip;
    engine::Handle<engine::Node> mask;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, fingerRect, fingerSizeVector2, tip, mask)

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tandu::Game
