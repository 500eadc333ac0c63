#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace Tandu::Game {

/// The guide's overlay on the older castle screen: an information button lifted above a dim, and the finger and tip
/// that point at the star-bit collector.
class PlayGuideEntryUIManager : public engine::Behaviour {
public:
    /// Castle kinds the information button shows.
    static constexpr int kNormal = 0;
    static constexpr int kDifficult = 1;

    /// What the overlay needs of the castle screen, which sits above the level screens; the screen fills these in
    /// when it starts, and an empty one does nothing.
    struct CastleScreen {
        /// Hides the screen's entry tip of a castle kind.
        std::function<void(int)> hideEntryTip;
        /// Shows the combine information of a castle kind.
        std::function<void(int)> showCombineInfo;
        std::function<engine::Handle<engine::Node>()> starCollector;
        std::function<engine::Handle<engine::Node>()> screenManager;
        std::function<engine::Handle<engine::Node>()> tipControl;
        /// Hides the dim of the screen's tip control.
        std::function<void()> hideTipMask;
        /// The difficulty (`HardLevel`) of the castle the screen shows.
        std::function<int()> hardLevel;
        /// The screen is ready for the star-bit guide: slid in, its start button shown, no coins flying in, the
        /// star-bit collector active and its star-bit state set.
        std::function<bool()> readyForStarGuide;
        /// Subscribes to the star-bit collector's click; answers an id for `stopListening`.
        std::function<std::uint64_t(std::function<void()>)> listenToCollectorClick;
        std::function<void(std::uint64_t)> stopListeningToCollectorClick;
    };
    static CastleScreen& Screen();

    static inline engine::Handle<PlayGuideEntryUIManager> instance;
    std::string diffInfoBtn;
    std::string normalInfoBtn;
    engine::Handle<engine::Node> infoBtnObj;
    engine::Handle<engine::Image> infoBtnImg;
    engine::Handle<engine::Node> maskObj;
    engine::Handle<engine::Node> guideCollectStarTip;
    engine::Handle<engine::UiRect> guideFingerRect;
    engine::Handle<engine::Node> collectStarUIParentCache;
    int castleTpCache = kNormal;
    engine::Handle<engine::UiCanvas> maskCanvas;
    engine::Handle<engine::UiCanvas> infoBtnCanvas;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, diffInfoBtn, normalInfoBtn, infoBtnObj, infoBtnImg, maskObj,
                          guideCollectStarTip, guideFingerRect)

    void OnCreate() override;
    void OnDestroy() override;
    void Show(int tp);
    void OnClickInfoBtn();
    void OnClickInfoBtnInsert();
    void GuideCollectStar();
    void GuideCollectStarEnd();

private:
    /// Hides the button and the dim and takes their lifting canvases away; the guide moves on.
    void CloseInfo();
};

}  // namespace Tandu::Game
