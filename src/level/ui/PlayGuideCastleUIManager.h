#pragma once

#include <string>

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace Tandu::Game {

/// The guide's overlay in a level scene: the in-level dim, the finger and the step tips.
class PlayGuideCastleUIManager : public engine::Behaviour {
public:
    static inline engine::Handle<PlayGuideCastleUIManager> instance;

    engine::Handle<engine::UiRect> fingerRect;
    engine::Handle<engine::Node> goalsIconTip;
    glm::vec2 fingerSizeVector2{120, 140};
    engine::Handle<engine::Node> mask;
    engine::Handle<engine::Node> tip3BoomTip;
    engine::Handle<engine::Text> tip3BoomTmp;
    engine::Handle<engine::Node> tipVirusEgg, tipPickRocket, tipPickStar;
    engine::Handle<engine::Node> specialItemPos, fingerPos;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, fingerRect, goalsIconTip, fingerSizeVector2, mask, tip3BoomTip,
                          tip3BoomTmp, tipVirusEgg, tipPickRocket, tipPickStar, specialItemPos, fingerPos)

    void showTip3Boom(const std::string& key);
    /// A tool was used: the finger and the dim go and the level's guide is done.
    void OnClickMagicToolTip(int tp);
    void OnGoalSIconClick();
    void HideFinger();
    void HideMask();

    void OnCreate() override;
    void OnDestroy() override;
};

/// Draws the toys a guide step lifts onto its layer above the interface's dim: a camera that follows the level's
/// camera and sees that layer alone, while the level's camera leaves the layer out for as long as the dim shows.
class GuideLayerCamera : public engine::Behaviour {
public:
    engine::Handle<engine::SceneCamera> follow;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, follow)

    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Restore();
    engine::Handle<engine::SceneCamera> narrowed_;
    std::vector<std::string> saved_;
};

}  // namespace Tandu::Game
