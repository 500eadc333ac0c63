#include "meta/castle/CastleMenus.h"

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/events/SimpleEventManager.h"
#include "level/ui/PlayGuideEntryUIManager.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleSettings.h"
#include "meta/castle/CastleStart.h"
#include "meta/castle/CastleViewTipControl.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/CastleModule.h"
#include "storage/UserDataManager.h"

namespace {

[[maybe_unused]] const bool kManager =
    engine::ComponentTypes::Register<CastleBuilding::UIManager>("CastleBuilding::UIManager");
[[maybe_unused]] const bool kBuildPage =
    engine::ComponentTypes::Register<CastleBuilding::CastleBuildMenuControl>("CastleBuilding::CastleBuildMenuControl");

constexpr float kSlideSeconds = 0.3f;
constexpr int kCollectorFromIndex = 7;
constexpr int kSurveyFromIndex = 16;
constexpr int kHardLevel = 1;
constexpr float kPageHeight = 1280;

engine::Handle<CastleBuilding::UIManager>& Bound() {
    static engine::Handle<CastleBuilding::UIManager> bound;
    return bound;
}

void Slide(TweenPos* tween, const glm::vec3& from, const glm::vec3& to) {
    if (!tween) return;
    tween->stateS = {from, to};
    tween->stateTimeS = {kSlideSeconds};
    tween->Play();
}

CastleViewTipControl* Tips() {
    auto* manager = CastleBuilding::UIManager::instance();
    return manager ? manager->_CastleViewTipControl.Get() : nullptr;
}

}  // namespace

ENGINE_COMPONENT(CastleShopMenuControl)
ENGINE_COMPONENT(CastleViewMenuControl)
ENGINE_COMPONENT(BtnShop)

namespace CastleBuilding {

UIManager* UIManager::instance() {
    return Bound().Get();
}

void UIManager::OnCreate() {
    if (UIManager* first = Bound().Get(); first && first != this) {
        engine::LogInfo("{} log 存在UIMnager@{}", GetNode().Name(), first->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    Bound() = engine::Handle<UIManager>(this);
    // The screen counts as loaded once the scene manager reports it; its edge effect slides in then. The listener
    // goes with this manager.
    engine::World::Current().Scenes().loaded.Add(
        *this, [alive = engine::Handle<UIManager>(this)](const std::string& scene, engine::LoadMode) {
            if (UIManager* self = alive.Get(); self && scene == kSceneName) self->loadiDone = true;
        });
}

void UIManager::OnDestroy() {
    if (Bound().Get() == this) Bound() = {};
}

void UIManager::OnEnable() {
    speedUIaction = 1;
}

void UIManager::FillHooks() {
    using Tandu::Game::PlayGuideEntryUIManager;
    const engine::Handle<UIManager> alive(this);
    PlayGuideEntryUIManager::CastleScreen& screen = PlayGuideEntryUIManager::Screen();
    screen.hideEntryTip = [alive](int kind) {
        if (UIManager* self = alive.Get(); self && self->_CastleViewTipControl) {
            CastleViewTipControl& tips = *self->_CastleViewTipControl;
            castle::SetActive(kind != 0 ? tips.intoCastleDiffical : tips.intoCastleNormal, false);
        }
    };
    screen.showCombineInfo = [alive](int kind) {
        if (UIManager* self = alive.Get(); self && self->_CastleViewTipControl)
            self->_CastleViewTipControl->ShowCaslteCombineInfo(kind);
    };
    screen.starCollector = [alive] {
        UIManager* self = alive.Get();
        return self && self->_CastleBuildMenuControl ? self->_CastleBuildMenuControl->_CollectorStarBit
                                                     : engine::Handle<engine::Node>();
    };
    screen.screenManager = [alive] {
        UIManager* self = alive.Get();
        return self ? engine::Handle<engine::Node>(&self->GetNode()) : engine::Handle<engine::Node>();
    };
    screen.tipControl = [alive] {
        UIManager* self = alive.Get();
        return self && self->_CastleViewTipControl
                   ? engine::Handle<engine::Node>(&self->_CastleViewTipControl->GetNode())
                   : engine::Handle<engine::Node>();
    };
    // The slide-in of this screen waits for its load; other scenes keep what they asked for.
    static const bool chained = [] {
        auto previous = UIEnterEffectManager::contentReady;
        UIEnterEffectManager::contentReady = [previous](const std::string& scene) {
            if (scene == kSceneName) {
                UIManager* manager = UIManager::instance();
                return manager && manager->loadiDone;
            }
            return !previous || previous(scene);
        };
        return true;
    }();
    (void)chained;
}

void UIManager::Start() {
    if (Bound().Get() != this) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayBgm_entryMusic(BGM_ENTRY);
    auto* castle = castle::Castle();
    if (castle && castle->lastCastleIndex != castle->curCastleIndex()) {
        Tandu::Game::BgTexManagerCastleIn::Instance().ClearAndDestroyTex();
    }
    FillHooks();
}

void UIManager::ShowCastleBuild() {
    if (!_CastleBuildMenuControl) return;
    _CastleBuildMenuControl->GetNode().SetActive(true);
    _CastleBuildMenuControl->TweenToShow();
    castle::Play(BUILD_FINISH);
}

void UIManager::ShowCastleBuildSwitch(int dir) {
    if (!_CastleBuildMenuControl) return;
    _CastleBuildMenuControl->GetNode().SetActive(true);
    _CastleBuildMenuControl->OnMenuSwithTween(dir);
}

void UIManager::ShowShopS(int dir) {
    if (!_CastleShopMenuControl) return;
    _CastleShopMenuControl->GetNode().SetActive(true);
    _CastleShopMenuControl->OnMenuSwithTween(dir);
}

void UIManager::ShowCastleView(int dir) {
    if (!_CastleViewMenuControl) return;
    _CastleViewMenuControl->GetNode().SetActive(true);
    _CastleViewMenuControl->OnMenuSwithTween(dir);
}

const Tandu::Game::Conf::Castle* UIManager::GetInitCurCastleConfig() {
    auto* castle = castle::Castle();
    const int index = castle ? castle->curCastleIndex() : 0;
    if (castleConfig && castleConfig->LevelID == index) return &*castleConfig;
    const Tandu::Game::Conf::Castle* row = ConfigManager::Instance().GetCastleById(index);
    if (!row) {
        castleConfig.reset();
        return nullptr;
    }
    castleConfig = *row;
    return &*castleConfig;
}

void UIManager::ShowCastleStartTip() {
    const Tandu::Game::Conf::Castle* row = GetInitCurCastleConfig();
    if (!row || row->LevelID <= 0) {
        engine::LogError("管卡配置表读取有误");
    } else if (_CastleViewTipControl) {
        if (row->HardLevel == kHardLevel) {
            _CastleViewTipControl->ShowIntoCastleDiffical();
        } else {
            _CastleViewTipControl->ShowIntoCastleNormal();
        }
    }
    if (OnShowCastleStartTip) OnShowCastleStartTip();
}

void UIManager::BuildACastle() {
    if (_CastleViewTipControl) _CastleViewTipControl->ShowBitsBuy();
}

// ---- build page

void CastleBuildMenuControl::Start() {
    castle::OnTap(shopBtn, *this, [this] { OnClickShopBottomBtn(); });
    castle::OnTap(viewBtn, *this, [this] { OnClickCastleViewBottomBtn(); });
    castle::OnTap(settingBtn, *this, [this] { ShowSetting(); });
    castle::OnTap(rankBtn, *this, [this] { ShowRank(); });
}

void CastleBuildMenuControl::OnEnable() {
    const auto* castle = castle::Castle();
    const int index = castle ? castle->curCastleIndex() : 0;
    castle::SetActive(_CollectorStarBit, index >= kCollectorFromIndex);
    castle::SetActive(surveyObj, index >= kSurveyFromIndex && SurveyBtn::Configured());
}

void CastleBuildMenuControl::OnMenuSwithTween(int dir) {
    Slide(_TweenPosThis.Get(), dir == 1 ? posLeft : posRight, posShow);
}

void CastleBuildMenuControl::OnClickShopBottomBtn() {
    if (auto* manager = UIManager::instance()) manager->ShowShopS(1);
    Slide(_TweenPosThis.Get(), posShow, posRight);
}

void CastleBuildMenuControl::OnClickCastleViewBottomBtn() {
    if (auto* manager = UIManager::instance()) manager->ShowCastleView(1);
    Slide(_TweenPosThis.Get(), posShow, posRight);
}

void CastleBuildMenuControl::ShowSetting() {
    if (auto* tips = Tips()) tips->ShowSetting();
}

void CastleBuildMenuControl::ShowRank() {
    if (auto* tips = Tips()) tips->ShowRank();
}

void CastleBuildMenuControl::OnClickBuildCastleView() {
    if (auto* tips = Tips()) tips->ShowBitsBuy();
}

void CastleBuildMenuControl::CastleInClick() {
    if (auto* manager = UIManager::instance()) manager->ShowCastleStartTip();
}

}  // namespace CastleBuilding

// ---- shop and view pages

void CastleMenuPage::OnMenuSwithTween(int dir) {
    Slide(_TweenPos.Get(), dir == 1 ? posLeft : posRight, posShow);
}

void CastleMenuPage::ShowSetting() {
    if (auto* tips = Tips()) tips->ShowSetting();
}

void CastleMenuPage::LeaveTo(const glm::vec3& to) {
    Slide(_TweenPos.Get(), posShow, to);
    StartRoutine(WaitTweenPosDoneHide());
}

engine::Routine CastleMenuPage::WaitTweenPosDoneHide() {
    while (true) {
        co_await engine::EndOfFrame();
        TweenPos* tween = _TweenPos.Get();
        if (!tween || tween->curState >= static_cast<int>(tween->stateS.size()) - 1) break;
    }
    GetNode().SetActive(false);
}

void CastleShopMenuControl::Start() {
    castle::OnTap(buildBtn, *this, [this] { OnClickCastleBuild(); });
    castle::OnTap(otherBtn, *this, [this] { OnClickCastleView(); });
    castle::OnTap(settingBtn, *this, [this] { ShowSetting(); });
}

void CastleShopMenuControl::OnClickCastleView() {
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleView(-1);
    LeaveTo(posLeft);
}

void CastleShopMenuControl::OnClickCastleBuild() {
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleBuildSwitch(-1);
    LeaveTo(posLeft);
}

void CastleViewMenuControl::Start() {
    castle::OnTap(buildBtn, *this, [this] { OnClickCastleBuild(); });
    castle::OnTap(otherBtn, *this, [this] { OnClickShop(); });
    castle::OnTap(settingBtn, *this, [this] { ShowSetting(); });
}

void CastleViewMenuControl::OnEnable() {
    if (inited) return;
    BuildList(UserDataManager::Instance().castleSceneIndex);
}

namespace {

const CaslteSceneInfoUI& SceneRecord(const std::vector<CaslteSceneInfoUI>& records, int index) {
    static const CaslteSceneInfoUI none;
    return index >= 0 && static_cast<std::size_t>(index) < records.size() ? records[static_cast<std::size_t>(index)]
                                                                          : none;
}

}  // namespace

void CastleViewMenuControl::BuildList(int scenesReached) {
    if (!caslteSceneContent || !castleSceneStart || !castleSceneUnlock) return;
    const int n = std::max(1, scenesReached);
    const engine::Handle<CastleViewMenuControl> self(this);
    const auto add = [&](bool first, bool done, int index) {
        const engine::Node& source = first || !castleSceneMid ? *castleSceneStart : *castleSceneMid;
        engine::Handle<engine::Node> page = engine::Clone(source, caslteSceneContent);
        page->SetActive(true);
        CastleViewPageStart* view = first ? page->Find<CastleViewPageStart>() : page->Find<CastleViewPageMid>();
        if (!view) view = page->Find<CastleViewPageStart>();
        if (view) view->Init(done, SceneRecord(spritesCastleScene, index), self);
    };
    for (int i = 0; i + 1 < n; ++i) add(i == 0, true, i);
    add(n == 1, false, n - 1);
    engine::Handle<engine::Node> locked = engine::Clone(*castleSceneUnlock, caslteSceneContent);
    locked->SetActive(true);
    if (auto* lock = locked->Find<CastleViewPageLock>()) lock->Init(SceneRecord(spritesCastleScene, n).iconSprite);
    if (auto* rect = caslteSceneContent->Find<engine::UiRect>())
        rect->sizeDelta.y = static_cast<float>(caslteSceneContent->ChildCount()) * kPageHeight;
    inited = true;
}

void CastleViewMenuControl::ViewCastleScene() {
    if (!castleSceneViewObj) return;
    engine::Handle<engine::Node> view = engine::Clone(*castleSceneViewObj, engine::Handle<engine::Node>(&GetNode()));
    view->SetActive(true);
    if (auto* replay = view->Find<CastleBuildViewBack>()) replay->PlayViewLoop(0);
}

void CastleViewMenuControl::OnClickCastleBuild() {
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleBuildSwitch(-1);
    LeaveTo(posLeft);
}

void CastleViewMenuControl::OnClickShop() {
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowShopS(1);
    LeaveTo(posRight);
}

// ---- locked shop buttons

std::string BtnShop::UnlockText(int languageIndex, int level) {
    const std::string number = std::to_string(level);
    switch (languageIndex) {
        case 1:
            return "Desbloquear en nivel " + number;
        case 2:
            return "在" + number + "關解鎖";
        case 3:
            return number + " فتح عند المستوى ";
        case 4:
            return "Desbloquear no nível " + number;
        case 5:
            return "レベル" + number + "でアンロック";
        case 6:
            return "레벨 " + number + "에서 해제";
        default:
            return "Unlock in level " + number;
    }
}

void BtnShop::Start() {
    castle::OnTap(engine::Handle<engine::Node>(&GetNode()), *this, [this] {
        const std::string text = UnlockText(Tandu::Game::I18Ctrl::Inst().GetLanguage(), unlockLevel);
        Qv::RDCenter::SimpleEventManager::Inst().DispatchMsg(Qv::RDCenter::MessageType::GAME_SHOWTIP, text);
    });
}
