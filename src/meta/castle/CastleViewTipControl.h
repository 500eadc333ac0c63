#pragma once

#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"

class RankBoxRewardView;
namespace Tandu::Game {
class BuyToolTIp;
}

/// Shows the castle screen's dialogs: each is a scene object switched on over one dimming mask. It keeps the
/// dialogs showing in `activeTipObjS`, trimmed at the end of every frame, so that hints and effects hold back while
/// one is up.
class CastleViewTipControl : public engine::Behaviour {
public:
    engine::Handle<engine::Node> settingObj, rankObj, accountDelWarnObj, intoCastleNormal, intoCastleDiffical,
        needStamina;
    engine::Handle<engine::Node> maskObj;
    engine::Handle<engine::Node> castleCombineInfoTip, castleCombineInfoTipDiffic, collectStarTipObj, rankStartTip,
        startCollectStarTip, RankBoxRewardView;
    /// The buy-tool tip of the level start, and its close button; closing it brings the level start back.
    engine::Handle<engine::Node> buyToolTIpObj, buyToolCloseBtn, buyToolBuyBtn;
    /// Fetched from its object on first use.
    engine::Handle<Tandu::Game::BuyToolTIp> _BuyToolTip;
    /// The tip that the next castle opens once this one is built.
    engine::Handle<engine::Node> unlockCastleTip;
    /// The tip that building on needs more levels won, with the level to play.
    engine::Handle<engine::Node> theBitBNeedTip;
    /// The mask's image and its colour tween, fetched from the mask on first use.
    engine::Handle<engine::Image> bkMaskObjImg;
    engine::Handle<TweenImgCol> _TweenImgColBKMask;
    engine::Colour bkMaskInitCol{0.1f, 0.05f, 0.2f, 0.6f};
    engine::Colour bkMaskFadeColor{0, 0, 0, 0};
    std::vector<engine::Handle<engine::Node>> activeTipObjS;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, settingObj, rankObj, accountDelWarnObj, intoCastleNormal,
                          intoCastleDiffical, needStamina, maskObj, castleCombineInfoTip, castleCombineInfoTipDiffic,
                          collectStarTipObj, rankStartTip, startCollectStarTip, RankBoxRewardView, buyToolTIpObj,
                          buyToolCloseBtn, buyToolBuyBtn, unlockCastleTip, theBitBNeedTip, bkMaskInitCol)

    void Start() override;

    void TurnMask(bool show);
    /// Fades the mask out over `duration` seconds and switches it off once the fade has ended.
    void FadeBK(float duration);
    /// Switches the mask on and fades it in over `duration` seconds.
    void ShowBKTween(float duration);
    void ShowSetting() { Show(settingObj); }
    void ShowRank() { Show(rankObj); }
    void ShowAccountDelWarn() { Show(accountDelWarnObj); }
    void ShowStaminaBuy() { Show(needStamina); }
    void ShowIntoCastleNormal() { Show(intoCastleNormal); }
    void ShowIntoCastleDiffical() { Show(intoCastleDiffical); }
    void ShowCaslteCombineInfo(int tp);
    /// Buys the tool the buy-tool tip offers with coins; once bought the tip closes and the level start shows the
    /// new count. A refused purchase leaves the tip open under the service's toast.
    void BuyShownTool();
    /// The item a buy-tool tip kind offers: the time-up bonus for 1, the rocket at start for -1, none otherwise.
    static int ToolItemOf(int tp);
    void ShowRankStartTip();
    /// Shows the rank chest and gives its view.
    ::RankBoxRewardView* ShowRankBoxRewardView();
    void ShowCollectStarTip() { Show(collectStarTipObj); }
    void ShowStartCollectStarTip();
    void ShowUnlockCastleTip() { Show(unlockCastleTip); }
    void ShowTheBitBNeedTip() { Show(theBitBNeedTip); }
    /// The buy-tool tip for the time-up bonus (1) or the rocket at start (-1).
    void ShowBuyToolTip(int tp);
    void ShowBitsBuy() {}
    bool AnyTipShowing() const { return !activeTipObjS.empty(); }

private:
    void Show(const engine::Handle<engine::Node>& dialog);
    engine::Routine DropClosedTips();
    engine::Routine HideMaskWhenFaded();
    void FetchMask();
    engine::Handle<Tandu::Game::BuyToolTIp> FetchBuyToolTip();
    /// A purchase is on its way; further taps on buy wait for it.
    bool buyingTool_ = false;
};

/// The combine-info tip: its close reopens the level-start dialog under the same mask.
class CastleCombineInfoTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, closeBtn)
    void Start() override;
    void ClickClose();
};

/// The stamina tip: its buy button only floats a word; nothing is bought and the tip stays.
class BuyStaminaTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> buyBtn, closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, buyBtn, closeBtn)
    void Start() override;
    void BuyClick();
    void CloseClick();
};

/// The tip that a castle build needs more levels: shows the level to play and leads to it.
class TheBitBNeedTip : public engine::Behaviour {
public:
    engine::Handle<NumImgTipCom> castleIndexShower;
    engine::Handle<engine::Node> toCastleBtn, closeBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, castleIndexShower, toCastleBtn, closeBtn)
    void Start() override;
    void OnEnable() override;
    void OnToCastleClick();
    void CloseClick();

private:
    /// The digits below wake after the tip itself, so they take the level a frame later.
    engine::Routine ShowLevel();
};

/// The tip of a castle still locked: what opens it. It has no behaviour beyond its close.
class UnlockCastleTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> closeBtn, okBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, closeBtn, okBtn)
    void Start() override;
};

/// Closes the dialog it sits on, and the mask: the closers of the castle screen's simple dialogs.
void CloseCastleTip(engine::Node& dialog);
