#include "meta/castle/CastleStart.h"

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/rank/RankMgr.h"
#include "shell/Game.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/SceneModule.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/UIButton.h"

ENGINE_COMPONENT(CastleStartBtn)
ENGINE_COMPONENT(CastleStartTip)

namespace {

constexpr int kHardLevel = 1;
constexpr int kRankGateIndex = 15;
constexpr double kFingerSeconds = 2.0;
constexpr float kSpeedAfterPress = 3;
constexpr int kCollectorIndex = 7;
constexpr const char* kLevelScene = "CastleIn";

CastleBuilding::UIManager* Manager() {
    return CastleBuilding::UIManager::instance();
}

double RealNow() {
    return engine::World::Current().GetClock().RealTime();
}

}  // namespace

bool BossPending(int level) {
    const auto* castle = castle::Castle();
    return castle && level != castle->curCastleMonsterIndex() && ConfigManager::Instance().HadCastleMonsterScene(level);
}

bool CoinPending(int level) {
    const auto* castle = castle::Castle();
    return castle && level != castle->curCastleMoneyIndex() && ConfigManager::Instance().HadCastleMoneyScene(level);
}

CastleStartBtn::Kind CastleStartBtn::KindOf(int level, bool pendingSpecial) {
    const auto* row = ConfigManager::Instance().GetCastleById(level);
    if (row && row->HardLevel == kHardLevel) return Kind::Difficult;
    return pendingSpecial ? Kind::Special : Kind::Normal;
}

void CastleStartBtn::Start() {
    ToEnable();
    if (engine::Node* self = &GetNode(); auto* button = self->Find<UIButton>()) {
        button->AddListener([alive = engine::Handle<CastleStartBtn>(this)](UIButton&) {
            if (auto* start = alive.Get()) start->OnClick();
        });
    }
}

void CastleStartBtn::Present(int level, Kind kind) {
    if (btnImg) btnImg->sprite = kind == Kind::Difficult && !difficalImg.empty() ? difficalImg : norImg;
    castle::SetActive(diffiCalLVObj, kind == Kind::Difficult);
    castle::SetActive(specialLVObj, kind == Kind::Special);
    castle::SetActive(castleIndexRootDiff, kind == Kind::Difficult);
    castle::SetActive(castleIndexRootNor, kind == Kind::Normal);
    if (kind == Kind::Difficult && castleIndexIconDiff) castleIndexIconDiff->Show(level);
    if (kind == Kind::Normal && castleIndexIconNor) castleIndexIconNor->Show(level);
}

void CastleStartBtn::ToEnable() {
    showDone = false;
    if (norImg.empty() && btnImg) norImg = btnImg->sprite;
    auto* castle = castle::Castle();
    if (!castle) {
        showDone = true;
        return;
    }
    const int last = castle->lastCastleIndex;
    const bool bossPending =
        ConfigManager::Instance().HadCastleMonsterScene(last) &&
        !(castle->curCastleMonsterIndex() >= 1 && castle->lastCastleMonsterIndex == castle->curCastleMonsterIndex());
    const bool coinPending =
        ConfigManager::Instance().HadCastleMoneyScene(last) &&
        !(castle->curCastleMoneyIndex() >= 1 && castle->lastCastleMoneyIndex == castle->curCastleMoneyIndex());
    Present(last, KindOf(last, bossPending || coinPending));

    const int next = castle::CurLevel();
    if (last != next) return void(StartRoutine(ShowCor()));
    if (castle->lastCastleMoneyIndex != castle->curCastleMoneyIndex()) {
        castle->lastCastleMoneyIndex = castle->curCastleMoneyIndex();
        return void(StartRoutine(ShowCor()));
    }
    if (castle->lastCastleMonsterIndex != castle->curCastleMonsterIndex()) {
        castle->lastCastleMonsterIndex = castle->curCastleMonsterIndex();
        return void(StartRoutine(ShowCor()));
    }
    showDone = true;
}

engine::Routine CastleStartBtn::ShowCor() {
    while (true) {
        CastleBuilding::UIManager* manager = Manager();
        if (!manager || (!manager->moneyInning && manager->starBitInningState != 0)) break;
        co_await engine::EndOfFrame();
    }
    while (Manager() && !Manager()->loadiDone) co_await engine::EndOfFrame();
    if (tweenScale1) {
        tweenScale1->Play();
        while (tweenScale1 && tweenScale1->tweening && tweenScale1->curState < 2) co_await engine::EndOfFrame();
    }
    const int level = castle::CurLevel();
    Present(level, KindOf(level, BossPending(level) || CoinPending(level)));
    castle::Play(LEVEL_CHANGE);
    const auto* castle = castle::Castle();
    if (castle && castle->curCastleIndex() == kCollectorIndex && castle->lastCastleIndex == kCollectorIndex - 1) {
        co_await engine::RealSeconds(1.0f);
        if (Manager() && Manager()->_CastleViewTipControl) Manager()->_CastleViewTipControl->ShowStartCollectStarTip();
        castle::Play(FUNCTION_UNLOCK);
    }
    showDone = true;
}

void CastleStartBtn::OnClick() {
    castle::Play(BTN);
    if (CastleBuilding::UIManager* manager = Manager()) manager->speedUIaction = kSpeedAfterPress;
    if (!showDone) return;
    const auto* castle = castle::Castle();
    const int index = castle ? castle->curCastleIndex() : 0;
    if (index < kRankGateIndex || RankMgr::Inst().GetShowStartState() != 0) {
        UserDataManager::Instance().SaveData();
        if (CastleBuilding::UIManager* manager = Manager(); manager && manager->_CastleBuildMenuControl)
            manager->_CastleBuildMenuControl->CastleInClick();
        return;
    }
    engine::LogInfo("管卡大于15？Or RankMgr.Inst.GetShowStartState()==0:{}", RankMgr::Inst().GetShowStartState());
}

void CastleStartBtn::OnUpdate() {
    UpdateFinger();
}

void CastleStartBtn::UpdateFinger() {
    if (!finger) return;
    CastleBuilding::UIManager* manager = Manager();
    const bool dialogUp = manager && manager->_CastleViewTipControl && manager->_CastleViewTipControl->AnyTipShowing();
    if (!showDone || dialogUp) return;
    if (engine::Input::Get().PressedThisFrame()) {
        lastClick = RealNow();
        finger->SetActive(false);
    } else if (RealNow() - lastClick >= kFingerSeconds) {
        finger->SetActive(true);
    }
}

// ---- the level-start dialog

void CastleStartTip::Start() {
    castle::OnTap(playBtn, *this, [this] { ClickPlay(); });
    castle::OnTap(closeBtn, *this, [this] { CloseClick(); });
}

void CastleStartTip::OnEnable() {
    const int level = castle::CurLevel();
    if (BossPending(level)) {
        castle::SetActive(castleIndexRoot, false);
        castle::SetActive(bearBossMark, true);
        castle::SetActive(specialLVImg, true);
    } else if (CoinPending(level)) {
        castle::SetActive(castleIndexRoot, false);
        castle::SetActive(bearBossMark, false);
        castle::SetActive(specialLVImg, true);
    } else {
        castle::SetActive(castleIndexRoot, true);
        castle::SetActive(bearBossMark, false);
        castle::SetActive(specialLVImg, false);
        StartRoutine(ShowLevel(level));
    }
}

engine::Routine CastleStartTip::ShowLevel(int level) {
    // The digits lay themselves out once they have started, which happens after this dialog is switched on.
    co_await engine::NextFrame();
    if (castleIndexShower) castleIndexShower->Show(level);
}

void CastleStartTip::ClickPlay() {
    if (hadClickPlay) return;
    hadClickPlay = true;
    ClickPlayDetail();
}

void CastleStartTip::ClickPlayDetail() {
    auto* castle = castle::Castle();
    const int level = castle::CurLevel();
    if (!ConfigManager::Instance().GetCastleById(level)) {
        // A level the tables do not hold cannot be played: the dialog stays, and a later press may try again.
        engine::LogError("管卡配置表读取有误: {}", level);
        hadClickPlay = false;
        return;
    }
    if (castle && castle->curCastleDaeIndex() != -1) {
        if (BossPending(level)) {
            castle->lastCastleMonsterIndex = castle->curCastleMonsterIndex();
            castle->curCastleMonsterIndex(level);
        } else if (CoinPending(level)) {
            castle->lastCastleMoneyIndex = castle->curCastleMoneyIndex();
            castle->curCastleMoneyIndex(level);
        }
    }
    auto* scenes = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>();
    if (!scenes) return engine::LogError("the scene module is not there");
    scenes->nextSceneN = kLevelScene;
    scenes->Jump2Castle();
}

void CastleStartTip::CloseClick() {
    CloseCastleTip(GetNode());
}

void CastleStartTip::ShowCombineInfo(int tp) {
    GetNode().SetActive(false);
    if (auto* manager = Manager(); manager && manager->_CastleViewTipControl)
        manager->_CastleViewTipControl->ShowCaslteCombineInfo(tp);
}
