/*
 * Runs the tips shown over a level: it dims the picture behind them, activates the tip's node and
 * records it in activeTipObjS. The buy tips close by deactivating their own node and do not touch
 * the list; the Sweep routine, started in Start, drops inactive nodes at the end of each frame and
 * switches the selection outline by whether the list was empty. Sweep leaves the dimming
 * background alone, so hiding or fading that is a separate call.
 */
#include "level/ui/CastleTipControl.h"

#include <algorithm>

#include "content/render/SelectionManage.h"
#include "engine/scene/ComponentTypes.h"
#include "level/play/SceneManger.h"
#include "level/play/Trellis.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/UIManager.h"
#include "shell/modules/CastleModule.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/WordTips.h"

namespace Tandu::Game {

ENGINE_COMPONENT(CastleTipControl)
ENGINE_COMPONENT(BuySomeTip)
ENGINE_COMPONENT(BuyToolTIp)

namespace {

constexpr int kToolCost = 300;

void PauseClock(bool paused) {
    if (UIManager* hud = UIManager::Get()) hud->TurnPause(paused);
}

}  // namespace

void CastleTipControl::Start() {
    bkMaskFadeColor = bkMaskInitCol;
    // The faded colour is the shown colour with alpha 0, so a tween between the two changes
    // opacity and not hue; with the default colour alpha runs between 0.6 and 0.
    bkMaskFadeColor.a = 0;
    if (bkMaskObj && !bkMaskObjImg)
        if (auto* image = bkMaskObj->Find<engine::Image>()) bkMaskObjImg = engine::Handle<engine::Image>(image);
    if (bkMaskObj && !_TweenImgColBKMask)
        if (auto* tween = bkMaskObj->Find<TweenImgCol>()) _TweenImgColBKMask = engine::Handle<TweenImgCol>(tween);
    StartRoutine(Sweep());
}

engine::Routine CastleTipControl::Sweep() {
    for (;;) {
        co_await engine::EndOfFrame();
        // Emptiness is read before the erase, so the outline returns one frame late: at the end of
        // the frame that closes the last tip the list still holds it and isOn becomes false, and
        // at the end of the next frame the list is empty and isOn becomes true.
        const bool wasEmpty = activeTipObjS.empty();
        std::erase_if(activeTipObjS,
                      [](const engine::Handle<engine::Node>& tip) { return !tip || !tip->ActiveInTree(); });
        if (SelectionManage* outline = SelectionManage::Get()) outline->isOn = wasEmpty;
    }
}

void CastleTipControl::ShowBK() {
    levelui::SetActive(bkMaskObj, true);
    if (bkMaskObjImg) bkMaskObjImg->colour = bkMaskInitCol;
}

void CastleTipControl::HideBK() {
    levelui::SetActive(bkMaskObj, false);
}

void CastleTipControl::FadeBK(float duration) {
    TweenImgCol* tween = _TweenImgColBKMask.Get();
    // A background that is not showing has nothing to fade.
    if (!bkMaskObj || !bkMaskObj->ActiveInTree() || !tween) return;
    tween->stateColS = {bkMaskInitCol, bkMaskFadeColor};
    tween->stateTimeS = {duration};
    tween->Play();
    StartRoutine(HideWhenFaded());
}

// Waits out the tween that FadeBK has just started, then switches the background node off. A tween
// destroyed meanwhile ends the wait too.
engine::Routine CastleTipControl::HideWhenFaded() {
    co_await engine::NextFrame();
    while (_TweenImgColBKMask && _TweenImgColBKMask->tweening) co_await engine::EndOfFrame();
    HideBK();
}

void CastleTipControl::ShowBKTween(float duration) {
    levelui::SetActive(bkMaskObj, true);
    if (bkMaskObjImg) bkMaskObjImg->colour = bkMaskFadeColor;
    if (TweenImgCol* tween = _TweenImgColBKMask.Get()) {
        tween->stateColS = {bkMaskFadeColor, bkMaskInitCol};
        tween->stateTimeS = {duration};
        tween->Play();
    }
}

// With a null tip just the background appears. A tip shown twice is listed twice, and Sweep
// removes both entries once the node is inactive.
void CastleTipControl::ShowTip(engine::Handle<engine::Node> tip, bool moveLast) {
    ShowBK();
    if (!tip) return;
    tip->SetActive(true);
    if (moveLast) tip->SetAsLastSibling();
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    activeTipObjS.push_back(tip);
}

// Does more than show a tip: each call also runs ResetCastleCombine and then castleFail, even with
// no gameFailObj, and BuyToolTIp::Closk comes through here as well.
void CastleTipControl::ShowGameFail() {
    ShowBK();
    if (gameFailObj) {
        gameFailObj->SetActive(true);
        gameFailObj->SetAsLastSibling();
    }
    if (CastleModule* castles = levelui::Module<CastleModule>()) {
        castles->ResetCastleCombine();
        castles->castleFail();
    }
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    if (gameFailObj) activeTipObjS.push_back(gameFailObj);
}

void CastleTipControl::QuitCastleTip() {
    ShowTip(quitCastleObj, true);
}

// The flag is set before ShowTip activates the node, so code that runs on activation already finds
// it. Any nonzero ifwin counts as true.
void CastleTipControl::showDaEResend(int ifwin) {
    if (DaERescueEndObj)
        if (auto* rescue = DaERescueEndObj->FindInChildren<rescueFail>(true)) rescue->ifwin = ifwin != 0;
    ShowTip(DaERescueEndObj, true);
}

void CastleTipControl::showDaEGameFail() {
    ShowTip(DaEGameFailObj, true);
}

void CastleTipControl::ShowStackFull() {
    ShowTip(stackFullObj, true);
}

void CastleTipControl::ShowTimeOver() {
    ShowTip(timeOverObj, true);
}

void CastleTipControl::ShowBuyToolOnStartTip(int tp) {
    ShowBK();
    if (!_BuyToolTIp) return;
    engine::Handle<engine::Node> tip(&_BuyToolTIp->GetNode());
    tip->SetActive(true);
    _BuyToolTIp->Show(tp);
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    activeTipObjS.push_back(tip);
}

void CastleTipControl::ShowBuySomeTip(int tp) {
    ShowBK();
    if (!_BuySomeTip) return;
    engine::Handle<engine::Node> tip(&_BuySomeTip->GetNode());
    tip->SetActive(true);
    _BuySomeTip->Show(tp);
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    activeTipObjS.push_back(tip);
}

void CastleTipControl::TurnGameWinLogo(bool val, float bkFadeInTime) {
    if (val) {
        ShowBKTween(bkFadeInTime);
        // Listed before the node is activated below; that works because Sweep looks at the list at
        // the end of a frame, when the logo is already active.
        if (gameWinLogo) activeTipObjS.push_back(gameWinLogo);
    } else {
        HideBK();
    }
    levelui::SetActive(gameWinLogo, val);
}

// Buy tips of the older tool buttons.

void BuySomeTip::Start() {
    if (buyBtn) buyBtn->AddListener([this](UIButton&) { OnClick(); });
    if (closeBtn) closeBtn->AddListener([this](UIButton&) { Closk(); });
}

// Kinds count from 1, so kind 2 shows toolSets[1] and hides the rest. A kind out of range leaves
// sets and price as they were, but the clock is paused all the same.
void BuySomeTip::Show(int kind) {
    tp = kind;
    if (kind >= 1 && kind <= static_cast<int>(toolSets.size())) {
        for (std::size_t i = 0; i < toolSets.size(); ++i)
            levelui::SetActive(toolSets[i], static_cast<int>(i) == kind - 1);
        curCost = kToolCost;
        levelui::SetText(costTxt, std::to_string(curCost));
    }
    PauseClock(true);
}

void BuySomeTip::OnClick() {
    if (WordTipManager* words = WordTipManager::instance.Get()) words->Show(1.5f, words->GetNode().Position());
}

void BuySomeTip::Closk() {
    GetNode().SetActive(false);
    PauseClock(false);
    if (UIManager* hud = UIManager::Get())
        if (hud->_CastleTipControl) hud->_CastleTipControl->HideBK();
}

void BuyToolTIp::Start() {
    if (buyBtn) buyBtn->AddListener([this](UIButton&) { OnClick(); });
    if (closeBtn) closeBtn->AddListener([this](UIButton&) { Closk(); });
}

// Kind 1 is the extra-time offer and -1 the rocket offer; another kind leaves both sets as they
// stand.
void BuyToolTIp::Show(int kind) {
    tp = kind;
    if (NumImgTipCom* cost = costNum.Get()) cost->Show(kToolCost);
    if (kind == 1) {
        levelui::SetActive(timeUpSet, true);
        levelui::SetActive(rocketSet, false);
    } else if (kind == -1) {
        levelui::SetActive(rocketSet, true);
        levelui::SetActive(timeUpSet, false);
    }
}

void BuyToolTIp::Closk() {
    GetNode().SetActive(false);
    // The tip is already inactive here, so the screen that follows does not open beneath it. A
    // mode other than these two just closes the tip.
    if (mode == kCastleStart) {
        if (reopenCastleStart) reopenCastleStart();
    } else if (mode == kGameFail) {
        if (UIManager* hud = UIManager::Get())
            if (hud->_CastleTipControl) hud->_CastleTipControl->ShowGameFail();
    }
}

}  // namespace Tandu::Game
