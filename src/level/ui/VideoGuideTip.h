#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/EffectPlayers.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// The two-page introduction over the first goose levels: the game stands still while it shows.
class VideoGuideTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> btnClose, btnNext, btnGuide1Confirm;
    engine::Handle<updateSpriteAnimLogic> animPhone, animVideo;
    engine::Handle<engine::Node> guide1Obj, guide2Obj;
    glm::vec3 guide1ObjOriPos{0}, guide2ObjOriPos{0};
    bool hadOpen = false;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, btnClose, btnNext, btnGuide1Confirm, animPhone, animVideo, guide1Obj,
                          guide2Obj)

    void OnViewOpen() override;
    void OnViewClose() override;
    void moveGuidePos();
    void loopAnim();
    void resetPos();
    void playGuide2();
    /// Where a page stands now, as the layout places it.
    float PageX(const engine::Handle<engine::Node>& page) const;

    /// Where the pages slide to: the first out to the left, the second into view.
    static constexpr float kPageOutX = -800;
    static constexpr float kPageInX = 0;
    static constexpr float kSlideSeconds = 0.25f;

private:
    engine::Routine setTimeScale();
    engine::Routine movetoTarget(engine::Handle<engine::Node> page, float targetX);
    engine::Routine closeguide();
    bool looping_ = false;
};

}  // namespace Tandu::Game
