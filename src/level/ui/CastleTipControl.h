#pragma once

#include <functional>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// A buy tip of the older tool buttons: shows one tool's offer and holds the clock while it shows.
class BuySomeTip : public engine::Behaviour {
public:
    int tp = 0;
    int curCost = 300;
    engine::Handle<engine::Text> costTxt;
    /// Tip, icon and word image per tool, in the order rocket, spring, fan, magic bar.
    std::vector<engine::Handle<engine::Node>> toolSets;
    /// The tip's buy and close buttons, wired to `OnClick` and `Closk` when the tip first shows.
    engine::Handle<UIButton> buyBtn, closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, costTxt, toolSets, buyBtn, closeBtn)

    void Start() override;
    void Show(int tp);
    void OnClick();
    void Closk();
};

/// A buy tip offered at the level start: the extra-time set or the rocket-at-start set.
class BuyToolTIp : public engine::Behaviour {
public:
    /// What closing does: `kCastleStart` brings the castle screen's level-start dialog back, `kGameFail` shows the
    /// level-failed tip.
    static constexpr int kCastleStart = 1;
    static constexpr int kGameFail = 2;
    /// Opens the castle screen's level-start dialog again. The castle screen sets it, since the level's views know
    /// nothing of the screens around the levels; while no castle screen stands it does nothing.
    static inline std::function<void()> reopenCastleStart;

    int tp = 0;
    int mode = kCastleStart;
    engine::Handle<NumImgTipCom> costNum;
    engine::Handle<engine::Node> timeUpSet;
    engine::Handle<engine::Node> rocketSet;
    /// The tip's buy and close buttons, wired to `OnClick` and `Closk` when the tip first shows.
    engine::Handle<UIButton> buyBtn, closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, mode, costNum, timeUpSet, rocketSet, buyBtn, closeBtn)

    void Start() override;
    void Show(int tp);
    void OnClick() {}
    void Closk();
};

/// The HUD's in-level tip controller: the dimming background behind tips and tool effects, the tip objects, and the
/// selection outline kept off while any tip shows.
class CastleTipControl : public engine::Behaviour {
public:
    engine::Handle<engine::Node> bkMaskObj;
    engine::Handle<engine::Image> bkMaskObjImg;
    engine::Handle<TweenImgCol> _TweenImgColBKMask;
    engine::Colour bkMaskInitCol{0, 0, 0, 0.6f};
    engine::Colour bkMaskFadeColor{0, 0, 0, 0};
    engine::Handle<engine::Node> gameFailObj, quitCastleObj, stackFullObj, timeOverObj;
    engine::Handle<engine::Node> DaERescueEndObj, DaEGameFailObj;
    engine::Handle<BuyToolTIp> _BuyToolTIp;
    engine::Handle<BuySomeTip> _BuySomeTip;
    engine::Handle<engine::Node> gameWinLogo;
    std::vector<engine::Handle<engine::Node>> activeTipObjS;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, bkMaskObj, bkMaskObjImg, _TweenImgColBKMask, bkMaskInitCol, gameFailObj,
                          quitCastleObj, stackFullObj, timeOverObj, DaERescueEndObj, DaEGameFailObj, _BuyToolTIp,
                          _BuySomeTip, gameWinLogo)

    void ShowBK();
    void HideBK();
    void FadeBK(float duration);
    void ShowBKTween(float duration);
    void ShowGameFail();
    void QuitCastleTip();
    void showDaEResend(int ifwin);
    void showDaEGameFail();
    void ShowStackFull();
    void ShowTimeOver();
    void ShowBuyToolOnStartTip(int tp);
    void ShowBuySomeTip(int tp);
    void TurnGameWinLogo(bool val, float bkFadeInTime);

    void Start() override;

private:
    void ShowTip(engine::Handle<engine::Node> tip, bool moveLast);
    engine::Routine Sweep();
    engine::Routine HideWhenFaded();
};

}  // namespace Tandu::Game
