/*
 * Turns taps on the older tool bar into calls to the HUD, the guide overlay, the buy panel or the
 * tip controller. The tool buttons share a base that finds their view, binds the click and can
 * redraw on the HUD's tool-count event. Only the rocket spends stock, taken from castleTempItem;
 * spring and fan merely answer their guide step. The two openers at the end stand apart from that
 * base and need just a button and their target.
 */
#include "level/ui/OlderToolBtns.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayGuideCastleUIManager.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "shell/modules/LevelItemIdEnum.h"
#include "shell/modules/LevelModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/UIWindowUserData.h"

namespace Tandu::Game {

ENGINE_COMPONENT(RocketToolBtn)
ENGINE_COMPONENT(SpringToolBtn)
ENGINE_COMPONENT(TornadoToolBtn)
ENGINE_COMPONENT(MagicBarToolBtn)
ENGINE_COMPONENT(BuyTipOpener)
ENGINE_COMPONENT(RocketShotOpener)

namespace {

constexpr float kRocketAbovePile = 2;
/// The guide overlay's tool-tip indices.
constexpr int kRocketTip = 0, kSpringTip = 1, kFanTip = 2;

// Gives 0 without a LevelModule, which is below the first level of each button here, so no count
// is drawn.
int CurrentLevel() {
    LevelModule* levels = levelui::Module<LevelModule>();
    return levels ? levels->GetLevelData().CurLevel : 0;
}

int GuideState() {
    return PlayerGuideManager::Instance().state;
}

void ToolTipClicked(int index) {
    if (PlayGuideCastleUIManager* overlay = PlayGuideCastleUIManager::instance.Get())
        overlay->OnClickMagicToolTip(index);
}

}  // namespace

void OlderToolBtn::OnEnable() {
    if (!_MagicToolBtn)
        if (auto* view = GetNode().Find<MagicToolBtn>()) _MagicToolBtn = engine::Handle<MagicToolBtn>(view);
}

void OlderToolBtn::Start() {
    if (UIButton* pressed = button.Get()) pressed->AddListener([this](UIButton&) { OnClick(); });
}

// An id of 0 means not subscribed. If the HUD has already gone there is nothing to remove from,
// and only the id is cleared.
void OlderToolBtn::OnDestroy() {
    if (refreshListener_ == 0) return;
    if (UIManager* hud = UIManager::Get()) hud->flashMagicToolNumAct.Remove(refreshListener_);
    refreshListener_ = 0;
}

void OlderToolBtn::FlashNum() {
    if (MagicToolBtn* view = _MagicToolBtn.Get()) {
        // Digits first, then the icon: a count of 0 is written as "0" and then replaced by "+".
        view->FlashNumUI();
        view->ShowIconOnNum();
    }
}

void OlderToolBtn::SubscribeRefresh() {
    UIManager* hud = UIManager::Get();
    // Keeps a button to one listener, however often this is called.
    if (!hud || refreshListener_ != 0) return;
    // FlashNum is virtual, so the event reaches RocketToolBtn's version, which reads the stock
    // again.
    refreshListener_ = hud->flashMagicToolNumAct.Add(*this, [this] { FlashNum(); });
}

void OlderToolBtn::StartFromLevel(int firstLevel) {
    // Named with its class on purpose: the derived Start calls this method, and a virtual call
    // would recurse without end.
    OlderToolBtn::Start();
    // With firstLevel 3, level 2 binds the tap but draws no count, while level 3 does both.
    if (CurrentLevel() < firstLevel) return;
    FlashNum();
    SubscribeRefresh();
}

void RocketToolBtn::Start() {
    StartFromLevel(kFirstLevel);
}

// The view's count must be fresh before the base draws it. Without a castleTempItem it is 0, which
// shows as "+".
void RocketToolBtn::FlashNum() {
    if (MagicToolBtn* view = _MagicToolBtn.Get())
        view->curNum = castleTempItem::Inst ? castleTempItem::Inst->getItemTempNum(TempItemID) : 0;
    OlderToolBtn::FlashNum();
}

void RocketToolBtn::OnClick() {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    // Taps are ignored before guide state 7 and while a rocket is in use. At 7 the tap also
    // advances to the guide overlay; later states go straight to the stock.
    if (!scene || scene->rocketTooling || GuideState() < kGuideState) return;
    if (GuideState() == kGuideState) ToolTipClicked(kRocketTip);
    UIManager* hud = UIManager::Get();
    if (castleTempItem::Inst && castleTempItem::Inst->useTempItem(TempItemID, 1)) {
        if (!hud) return;
        glm::vec3 from =
            posTransf ? scene->GetCamWorldCanvasWorldPos(hud->GetNode(), posTransf->Position(), 0) : glm::vec3(0);
        // The canvas point gives only the sideways place; the height comes from the pile, so a top
        // at 3.5 starts the rocket at 5.5.
        from.y = scene->GetPuppetMaxHigh() + kRocketAbovePile;
        hud->SpecRockAct(from);
        return;
    }
    engine::LogWarning("没有足够的道具");
    // The panel must be opened first, because Record below finds the window only while it is open.
    // Two records are filled: "itemType" with a number and "_" with the tool.
    if (auto* record = levelui::OpenWithRecord(UIPanelName::castleinBuyPanel, "itemType")) {
        record->userNumber = 0;
        // The buy panel sells by tool id; this button's tool is the super rocket.
        if (auto* tool = levelui::Record(UIPanelName::castleinBuyPanel, "_"))
            tool->userObject = static_cast<LevelItemIdEnum>(itemID);
    }
}

void SpringToolBtn::OnClick() {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    // An exact match, unlike the rocket's lower bound: outside state 9 the tap does nothing.
    if (!scene || scene->springTooling || GuideState() != kGuideState) return;
    ToolTipClicked(kSpringTip);
}

void TornadoToolBtn::OnClick() {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    // As with the spring, but for state 11 and the fan's own busy flag.
    if (!scene || scene->fanTooling || GuideState() != kGuideState) return;
    ToolTipClicked(kFanTip);
}

void MagicBarToolBtn::Start() {
    // FlashNum is not overridden here, so the count drawn is the view's own curNum, not the
    // level-local stock.
    StartFromLevel(kFirstLevel);
}

void BuyTipOpener::Start() {
    if (UIButton* pressed = button.Get()) pressed->AddListener([this](UIButton&) { Open(); });
}

void BuyTipOpener::Open() {
    levelui::PlayBtn();
    UIManager* hud = UIManager::Get();
    CastleTipControl* tips = hud ? hud->_CastleTipControl.Get() : nullptr;
    if (!tips) return;
    // Every value other than kStartToolTip opens the tool tip; `tp` is passed on unchanged, and
    // its meaning depends on which tip is chosen.
    if (tip == kStartToolTip)
        tips->ShowBuyToolOnStartTip(tp);
    else
        tips->ShowBuySomeTip(tp);
}

void RocketShotOpener::Start() {
    if (UIButton* pressed = button.Get()) pressed->AddListener([this](UIButton&) { Open(); });
}

// Reads no stock and fires nothing itself: the rocket follows from RocketShootBtn::OnEnd, so that
// component has to sit on the shot's node.
void RocketShotOpener::Open() {
    levelui::PlayBtn();
    // The shot plays where it stands; its end fires the rocket.
    if (TrellisGraphicPlay* play = shot.Get()) play->Play(play->GetNode().Position());
}

}  // namespace Tandu::Game
