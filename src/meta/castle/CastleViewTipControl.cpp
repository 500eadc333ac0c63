#include "meta/castle/CastleViewTipControl.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"

ENGINE_COMPONENT(CastleViewTipControl)
ENGINE_COMPONENT(CastleCombineInfoTip)

void CastleViewTipControl::Start() {
    bkMaskFadeColor = bkMaskInitCol;
    bkMaskFadeColor.a = 0;
    StartRoutine(DropClosedTips());
}

void CastleViewTipControl::TurnMask(bool show) {
    if (!maskObj) return;
    maskObj->SetActive(show);
    // A mask left faded shows at full strength again.
    if (show)
        if (auto* image = maskObj->Find<engine::Image>()) image->colour = bkMaskInitCol;
}

void CastleViewTipControl::Show(const engine::Handle<engine::Node>& dialog) {
    TurnMask(true);
    if (!dialog) return;
    dialog->SetActive(true);
    activeTipObjS.push_back(dialog);
}

void CastleViewTipControl::ShowCaslteCombineInfo(int tp) {
    if (tp == 0) return Show(castleCombineInfoTip);
    if (tp == 1) return Show(castleCombineInfoTipDiffic);
    TurnMask(true);
}

void CastleViewTipControl::ShowRankStartTip() {
    Show(rankStartTip);
    castle::Play(FUNCTION_UNLOCK);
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

void CastleCombineInfoTip::ClickClose() {
    GetNode().SetActive(false);
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleStartTip();
}
