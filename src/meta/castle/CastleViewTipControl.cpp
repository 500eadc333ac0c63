/*
 * Switches the castle screen's dialogs on over one shared mask and handles the taps that close
 * them or act on them. Showing a dialog turns the mask on, activates its node and lists it in
 * activeTipObjS; closers only deactivate nodes, and a routine begun in Start drops the inactive
 * entries at the end of each frame. Mask fades run through one colour tween fetched on demand.
 * Buying a tool is an asynchronous chain under the waiting display, guarded by a flag so that only
 * one runs at a time.
 */
#include "meta/castle/CastleViewTipControl.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "level/ui/CastleTipControl.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/WordTipManagerEntryScene.h"
#include "meta/castle/rank/UIRank.h"
#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"

ENGINE_COMPONENT(CastleViewTipControl)
ENGINE_COMPONENT(CastleCombineInfoTip)
ENGINE_COMPONENT(BuyStaminaTip)
ENGINE_COMPONENT(TheBitBNeedTip)
ENGINE_COMPONENT(UnlockCastleTip)

namespace {

// Used by the two tips that fade the mask in; a plain Show puts the mask up at full strength at
// once.
constexpr float kMaskFadeInSeconds = 0.2f;

}  // namespace

void CastleViewTipControl::Start() {
    // Same colour with zero alpha, so a fade changes opacity and not hue: the default 0.6 alpha
    // runs to 0. It is derived here because bkMaskInitCol is a listed field and may differ from
    // its default.
    bkMaskFadeColor = bkMaskInitCol;
    bkMaskFadeColor.a = 0;
    StartRoutine(DropClosedTips());
    castle::OnTap(buyToolCloseBtn, *this, [this] {
        if (auto tip = FetchBuyToolTip()) tip->Closk();
    });
    castle::OnTap(buyToolBuyBtn, *this, [this] { BuyShownTool(); });
}

// Gives an empty handle while the object or its component is missing, and looks again on the next
// call, so callers must test the result.
engine::Handle<Tandu::Game::BuyToolTIp> CastleViewTipControl::FetchBuyToolTip() {
    if (!_BuyToolTip && buyToolTIpObj)
        _BuyToolTip = engine::Handle<Tandu::Game::BuyToolTIp>(buyToolTIpObj->Find<Tandu::Game::BuyToolTIp>());
    return _BuyToolTip;
}

int CastleViewTipControl::ToolItemOf(int tp) {
    using Tandu::Game::LevelItemIdEnum;
    if (tp == 1) return static_cast<int>(LevelItemIdEnum::ExtraTime);
    if (tp == -1) return static_cast<int>(LevelItemIdEnum::Rocket);
    // 0 stands for no item; the price lookup and the purchase both stop on it.
    return 0;
}

void CastleViewTipControl::ShowBuyToolTip(int tp) {
    Show(buyToolTIpObj);
    if (!buyToolTIpObj) return;
    auto tip = FetchBuyToolTip();
    if (!tip) return;
    tip->Show(tp);
    // The tip names the price the purchase takes, which is the coin shop's for the tool.
    auto* levels = Tandu::Game::Game::Inst().GetModule<Tandu::Game::LevelModule>();
    // Written after the tip's own Show, so this price is the last one set. Without a shop row the
    // tip keeps the number it has.
    if (const int item = ToolItemOf(tp); item != 0 && levels && tip->costNum)
        if (const auto row = levels->GetShopCoins(static_cast<Tandu::Game::LevelItemIdEnum>(item)))
            tip->costNum->Show(row->NeedCoins);
}

void CastleViewTipControl::BuyShownTool() {
    auto tip = FetchBuyToolTip();
    const int item = tip ? ToolItemOf(tip->tp) : 0;
    auto* levels = Tandu::Game::Game::Inst().GetModule<Tandu::Game::LevelModule>();
    auto* scenes = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>();
    if (item == 0 || !levels || !scenes || buyingTool_) return;
    // Set before the chain starts, so a second tap during the wait returns above instead of buying
    // twice.
    buyingTool_ = true;
    // The callbacks may run after this component is gone; they test this handle rather than use a
    // captured this.
    const engine::Handle<CastleViewTipControl> alive(this);
    scenes->showWaitting()
        .Then([levels, item] { return levels->LevelBuy(static_cast<Tandu::Game::LevelItemIdEnum>(item)); })
        .Then([alive] {
            // Closing the tip brings the level start back, which shows the count the purchase raised.
            if (alive)
                if (auto shown = alive->_BuyToolTip) shown->Closk();
        })
        .Catch([](const std::string& message) { engine::LogWarning("castle tool purchase: {}", message); })
        .Finally([alive] {
            // Runs after success and failure alike; otherwise one refused purchase would block
            // later ones and leave the waiting display up.
            if (alive) alive->buyingTool_ = false;
            if (auto* again = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>()) again->hideWaitting();
        });
}

void CastleViewTipControl::FetchMask() {
    if (!maskObj) return;
    if (!bkMaskObjImg) bkMaskObjImg = engine::Handle<engine::Image>(maskObj->FindInChildren<engine::Image>());
    if (!_TweenImgColBKMask && bkMaskObjImg) {
        engine::Node& image = bkMaskObjImg->GetNode();
        auto* tween = image.Find<TweenImgCol>();
        if (!tween) {
            // A mask image without a tween gets one here, so fades need no setup in the scene.
            // Later calls find the cached handle and add nothing.
            tween = &image.Add<TweenImgCol>();
            tween->thisImg = bkMaskObjImg;
            tween->resetInDisable = false;
        }
        _TweenImgColBKMask = engine::Handle<TweenImgCol>(tween);
    }
}

void CastleViewTipControl::TurnMask(bool show) {
    if (!maskObj) return;
    maskObj->SetActive(show);
    FetchMask();
    // A mask left faded shows at full strength again.
    if (show && bkMaskObjImg) bkMaskObjImg->colour = bkMaskInitCol;
}

void CastleViewTipControl::FadeBK(float duration) {
    FetchMask();
    if (maskObj && maskObj->ActiveInTree() && _TweenImgColBKMask) {
        if (bkMaskObjImg) bkMaskObjImg->colour = bkMaskInitCol;
        // Two colours need one duration, that of the single step between them.
        _TweenImgColBKMask->stateColS = {bkMaskInitCol, bkMaskFadeColor};
        _TweenImgColBKMask->stateTimeS = {duration};
        _TweenImgColBKMask->Play();
    }
    // Started even when no fade could be played, so the mask still gets switched off.
    StartRoutine(HideMaskWhenFaded());
}

engine::Routine CastleViewTipControl::HideMaskWhenFaded() {
    const engine::Handle<TweenImgCol> tween = _TweenImgColBKMask;
    // A mask without a fade behind it goes at once.
    const auto fading = [tween] {
        // The last colour's index marks the end: with two colours the wait lasts while curState is
        // 0 and stops at 1.
        return tween && !tween->stateColS.empty() && tween->curState < static_cast<int>(tween->stateColS.size()) - 1;
    };
    co_await engine::EndOfFrame();
    while (fading()) co_await engine::EndOfFrame();
    if (maskObj) maskObj->SetActive(false);
}

void CastleViewTipControl::ShowBKTween(float duration) {
    if (!maskObj) return;
    maskObj->SetActive(true);
    FetchMask();
    // Set before the tween plays, so the mask does not flash at its former strength.
    if (bkMaskObjImg) bkMaskObjImg->colour = bkMaskFadeColor;
    if (!_TweenImgColBKMask) return;
    _TweenImgColBKMask->stateColS = {bkMaskFadeColor, bkMaskInitCol};
    _TweenImgColBKMask->stateTimeS = {duration};
    _TweenImgColBKMask->Play();
}

void CastleViewTipControl::Show(const engine::Handle<engine::Node>& dialog) {
    TurnMask(true);
    if (!dialog) return;
    dialog->SetActive(true);
    // A dialog shown twice is listed twice; both entries go once its node is inactive. After a
    // close, AnyTipShowing stays true until that end-of-frame sweep.
    activeTipObjS.push_back(dialog);
}

void CastleViewTipControl::ShowCaslteCombineInfo(int tp) {
    if (tp == 0) return Show(castleCombineInfoTip);
    if (tp == 1) return Show(castleCombineInfoTipDiffic);
    TurnMask(true);
}

void CastleViewTipControl::ShowStartCollectStarTip() {
    Show(startCollectStarTip);
    // Must follow Show, whose TurnMask sets the mask to full colour and would undo the transparent
    // start.
    ShowBKTween(kMaskFadeInSeconds);
}

void CastleViewTipControl::ShowRankStartTip() {
    Show(rankStartTip);
    // A tip that comes up by itself fades its mask in.
    ShowBKTween(kMaskFadeInSeconds);
    castle::Play(FUNCTION_UNLOCK);
}

::RankBoxRewardView* CastleViewTipControl::ShowRankBoxRewardView() {
    Show(RankBoxRewardView);
    // The member handle hides the class of the same name, hence the leading colons. The result is
    // null when the handle is empty, so callers must check it.
    return RankBoxRewardView ? RankBoxRewardView->FindInChildren<::RankBoxRewardView>() : nullptr;
}

engine::Routine CastleViewTipControl::DropClosedTips() {
    while (true) {
        co_await engine::EndOfFrame();
        std::erase_if(activeTipObjS,
                      [](const engine::Handle<engine::Node>& tip) { return !tip || !tip->ActiveInTree(); });
    }
}

void CloseCastleTip(engine::Node& dialog) {
    dialog.SetActive(false);
    auto* manager = CastleBuilding::UIManager::instance();
    if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->TurnMask(false);
}

void CastleCombineInfoTip::Start() {
    castle::OnTap(closeBtn, *this, [this] { ClickClose(); });
}

// Does not use CloseCastleTip, which would turn off the mask that the reopened level start needs.
void CastleCombineInfoTip::ClickClose() {
    GetNode().SetActive(false);
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleStartTip();
}

void BuyStaminaTip::Start() {
    castle::OnTap(buyBtn, *this, [this] { BuyClick(); });
    castle::OnTap(closeBtn, *this, [this] { CloseClick(); });
}

void BuyStaminaTip::BuyClick() {
    if (WordTipManagerEntryScene* words = WordTipManagerEntryScene::instance.Get()) words->Show(1.5f);
}

void BuyStaminaTip::CloseClick() {
    CloseCastleTip(GetNode());
}

void TheBitBNeedTip::Start() {
    castle::OnTap(toCastleBtn, *this, [this] { OnToCastleClick(); });
    castle::OnTap(closeBtn, *this, [this] { CloseClick(); });
}

// Runs on every activation, so the tip shows the current level each time it opens.
void TheBitBNeedTip::OnEnable() {
    StartRoutine(ShowLevel());
}

engine::Routine TheBitBNeedTip::ShowLevel() {
    co_await engine::NextFrame();
    if (castleIndexShower) castleIndexShower->Show(castle::CurLevel());
}

void TheBitBNeedTip::OnToCastleClick() {
    if (auto* scenes = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>())
        scenes->LoadSceneAsync("CastleIn");
}

void UnlockCastleTip::Start() {
    castle::OnTap(closeBtn, *this, [this] { CloseCastleTip(GetNode()); });
    castle::OnTap(okBtn, *this, [this] { CloseCastleTip(GetNode()); });
}

void TheBitBNeedTip::CloseClick() {
    CloseCastleTip(GetNode());
}
