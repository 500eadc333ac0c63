/*
 * Runs the castle screen: one bound UIManager, the build, shop and view pages that slide past each
 * other, and the dialogs opened over them. A tap on a page's navigation button asks
 * UIManager::instance() to activate and slide in the next page, while the tapped page slides
 * itself out in the same direction. Dialogs go through the manager's CastleViewTipControl. The
 * manager binds itself in OnCreate and fills the play guide's hooks in Start, so code that runs
 * before the binding finds no instance. Coin flights, two further level managers and the locked
 * shop buttons follow the same habit of testing a handle before use.
 */
#include "meta/castle/CastleMenus.h"

#include <cmath>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/events/SimpleEventManager.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/PlayGuideEntryUIManager.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleSettings.h"
#include "meta/castle/CastleStart.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/StarCollect.h"
#include "shell/Game.h"
#include "shell/i18n/I18Ctrl.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/SceneModule.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/BezierFlyers.h"
#include "ui/widgets/TweenPosLoops.h"

namespace {

// These two types live in a namespace and are registered under their qualified names, while the
// global ones use ENGINE_COMPONENT below. The constants exist for the registration that
// initialising them performs, which is why nothing reads them.
[[maybe_unused]] const bool kManager =
    engine::ComponentTypes::Register<CastleBuilding::UIManager>("CastleBuilding::UIManager");
[[maybe_unused]] const bool kBuildPage =
    engine::ComponentTypes::Register<CastleBuilding::CastleBuildMenuControl>("CastleBuilding::CastleBuildMenuControl");

constexpr float kSlideSeconds = 0.3f;
constexpr int kCollectorFromIndex = 7;
constexpr int kSurveyFromIndex = 16;
constexpr int kHardLevel = 1;
constexpr const char* kSceneNameKey = "Castle_Scene_";
constexpr float kPageHeight = 1280;
constexpr int kBurstCoins = 7;
constexpr float kCoinStartScale = 0.05f;
constexpr float kCoinSpread = 0.3f;
constexpr float kCoinRise = 0.3f;
constexpr float kCoinRiseStep = 0.04f;
constexpr float kCoinFade = 1.5f;
constexpr float kArriveEffectSeconds = 2;
constexpr float kBounceScale = 0.9f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kStartBounce1 = 0.25f;
constexpr float kStartBounce2 = 0.12f;

// The handle sits inside a function so that it is constructed on first use, whatever order the
// program's static objects are initialised in.
engine::Handle<CastleBuilding::UIManager>& Bound() {
    static engine::Handle<CastleBuilding::UIManager> bound;
    return bound;
}

/// A stop to the side lies at least a screen's width away, so that on a screen wider than the pages were laid out
/// for a page that has slid out is not left peeking in at the edge.
glm::vec3 OffScreen(const TweenPos& tween, glm::vec3 at) {
    const engine::Node* parent = tween.GetNode().Parent();
    if (!parent || at.x == 0) return at;
    const float width = engine::UiRect::BoxOf(*parent).Size().x;
    // Only the distance grows, the side is kept: a stop at -720 under a parent 900 wide becomes
    // -900, while under one 600 wide it stays at -720. A stop at x 0 has already returned, because
    // that is no side position.
    if (width > std::abs(at.x)) at.x = std::copysign(width, at.x);
    return at;
}

void Slide(TweenPos* tween, const glm::vec3& from, const glm::vec3& to) {
    if (!tween) return;
    // Two stops need a single duration between them. Both lists are replaced on every call, so a
    // slide keeps nothing of the previous one, and they have to be in place before Play.
    tween->stateS = {OffScreen(*tween, from), OffScreen(*tween, to)};
    tween->stateTimeS = {kSlideSeconds};
    tween->Play();
}

CastleViewTipControl* Tips() {
    auto* manager = CastleBuilding::UIManager::instance();
    return manager ? manager->_CastleViewTipControl.Get() : nullptr;
}

}  // namespace

ENGINE_COMPONENT(CastleShopMenuControl)
ENGINE_COMPONENT(CastleViewUIManager)
ENGINE_COMPONENT(EntryUIManager)
ENGINE_COMPONENT(EntryBottomToolBtn)
ENGINE_COMPONENT(CastleViewMenuControl)
ENGINE_COMPONENT(BtnShop)

namespace CastleBuilding {

UIManager* UIManager::instance() {
    return Bound().Get();
}

void UIManager::OnCreate() {
    // The first manager wins. A second one returns here before it touches the reopen hook or the
    // scene listener, so those keep serving the bound manager.
    if (UIManager* first = Bound().Get(); first && first != this) {
        engine::LogInfo("{} log 存在UIMnager@{}", GetNode().Name(), first->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    Bound() = engine::Handle<UIManager>(this);
    // The level-start tool tip's close leads back to this screen's level-start dialog.
    Tandu::Game::BuyToolTIp::reopenCastleStart = [] {
        if (UIManager* manager = UIManager::instance()) manager->ShowCastleStartTip();
    };
    // The screen counts as loaded once the scene manager reports it; its edge effect slides in then. The listener
    // goes with this manager.
    engine::World::Current().Scenes().loaded.Add(
        *this, [alive = engine::Handle<UIManager>(this)](const std::string& scene, engine::LoadMode) {
            if (UIManager* self = alive.Get(); self && scene == kSceneName) self->loadiDone = true;
        });
}

void UIManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and without this test its end would unbind the
    // manager that is still in use.
    if (Bound().Get() == this) Bound() = {};
}

void UIManager::OnEnable() {
    speedUIaction = 1;
}

void UIManager::FillHooks() {
    using Tandu::Game::PlayGuideEntryUIManager;
    // Each hook captures this handle instead of `this`, because the play guide's screen record can
    // outlive the manager. Once the manager is gone the hooks do nothing or answer with an empty
    // node, 0, false or no listener id.
    const engine::Handle<UIManager> alive(this);
    PlayGuideEntryUIManager::CastleScreen& screen = PlayGuideEntryUIManager::Screen();
    screen.hideEntryTip = [alive](int kind) {
        if (UIManager* self = alive.Get(); self && self->_CastleViewTipControl) {
            CastleViewTipControl& tips = *self->_CastleViewTipControl;
            // Kind 0 means the normal start dialog, any other kind the difficult one.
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
    screen.hideTipMask = [alive] {
        if (UIManager* self = alive.Get(); self && self->_CastleViewTipControl)
            self->_CastleViewTipControl->TurnMask(false);
    };
    screen.hardLevel = [alive] {
        UIManager* self = alive.Get();
        const Tandu::Game::Conf::Castle* row = self ? self->GetInitCurCastleConfig() : nullptr;
        return row ? row->HardLevel : 0;
    };
    screen.readyForStarGuide = [alive] {
        UIManager* self = alive.Get();
        // The star guide must wait until its target is visible and still: the screen's edge slide
        // is over, the start button has been shown, no money is coming in, and the collector is
        // active in the tree with a star state other than 0. One missing part is enough to answer
        // false.
        if (!self || !self->_UIEnterEffectManager || !self->_UIEnterEffectManager->tweenDone) return false;
        CastleBuildMenuControl* build = self->_CastleBuildMenuControl.Get();
        if (!build || !build->_CastleStartBtn || !build->_CastleStartBtn->showDone) return false;
        return !self->moneyInning && build->_CollectorStarBit && build->_CollectorStarBit->ActiveInTree() &&
               self->starBitInningState != 0;
    };
    const auto collector = [alive]() -> CollectorStarBit* {
        UIManager* self = alive.Get();
        if (!self || !self->_CastleBuildMenuControl || !self->_CastleBuildMenuControl->_CollectorStarBit)
            return nullptr;
        return self->_CastleBuildMenuControl->_CollectorStarBit->Find<CollectorStarBit>();
    };
    screen.listenToCollectorClick = [collector](std::function<void()> action) -> std::uint64_t {
        CollectorStarBit* bits = collector();
        // An id of 0 tells the caller that there was no collector to listen to.
        return bits ? bits->AddClickAct(std::move(action)) : 0;
    };
    screen.stopListeningToCollectorClick = [collector](std::uint64_t id) {
        if (CollectorStarBit* bits = collector()) bits->RemoveClickAct(id);
    };
    // The slide-in of this screen waits for its load; other scenes keep what they asked for.
    static const bool chained = [] {
        // The earlier check is copied before it is replaced, so scenes other than this one still
        // get its answer, or true if there was none. The static initialiser runs once per program,
        // so entering the screen again does not wrap the check in another layer. That is also why
        // the new check looks up the current instance instead of capturing a manager.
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
    // Keeps a duplicate that OnCreate turned away from restarting the music or taking over the
    // hooks.
    if (Bound().Get() != this) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayBgm_entryMusic(BGM_ENTRY);
    auto* castle = castle::Castle();
    // The cached background textures are dropped only when the castle has changed since the last
    // one recorded; otherwise they are kept for reuse.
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
    // LeaveTo switches this page off once it has slid out, so it has to be active again before its
    // entry slide starts.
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
    // The row is copied and reused while the castle index stays the same. The returned pointer
    // leads into that copy, so after the castle changes, the next call overwrites or clears what
    // an earlier caller still points to. Fetch it again instead of storing it.
    if (castleConfig && castleConfig->LevelID == index) return &*castleConfig;
    const Tandu::Game::Conf::Castle* row = ConfigManager::Instance().GetCastleById(index);
    if (!row) {
        // Clearing the copy leaves no row of a previous castle behind when the current index has
        // none.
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
    // The callback runs on every call, including when no valid row was found and no dialog was
    // opened, so a listener can't take it as proof that one is showing.
    if (OnShowCastleStartTip) OnShowCastleStartTip();
}

void UIManager::BuildACastle() {
    if (_CastleViewTipControl) _CastleViewTipControl->ShowBitsBuy();
}

engine::Handle<engine::Node> UIManager::GetCoinInWorldP() {
    // The target is made once and keeps the position coinInP had at that moment; it does not
    // follow later movement. All coins and arrival effects share it, and it is made anew only if
    // the node has been destroyed.
    if (coinInWorldP) return coinInWorldP;
    coinInWorldP = engine::Node::Create("CoinInWorldPos");
    if (coinInP) coinInWorldP->SetPosition(coinInP->Position());
    return coinInWorldP;
}

engine::Routine UIManager::ShowCoinInMoneyCor() {
    co_await engine::NextFrame();
    if (!coinObjPrefab || !coinOutP || !gameBox) co_return;
    engine::Random& random = engine::World::Current().GetRandom();
    for (int i = 0; i < kBurstCoins; ++i) {
        engine::Handle<engine::Node> coin = engine::Clone(*coinObjPrefab, gameBox);
        coin->SetActive(true);
        // The coins start at the same small scale from which the flight below begins to grow them,
        // so there is no jump in size when it takes over. Each is placed up to 0.3 to either side
        // of coinOutP in x and y.
        coin->SetLocalScale(kCoinStartScale);
        const glm::vec3 spread{random.Range(-kCoinSpread, kCoinSpread), random.Range(-kCoinSpread, kCoinSpread), -1};
        coin->SetPosition(coinOutP->Position() + spread);
    }
}

engine::Routine UIManager::ShowCoinInMoneyCor(engine::Handle<engine::Node> coinObj, int indexZ, int money, float delay,
                                              std::function<void()> onDone) {
    (void)money;
    co_await engine::Seconds(delay);
    // The coin may be destroyed during any wait, so it is tested again after the delay, on every
    // step of the rise and before the flight.
    if (!coinObj) co_return;
    // The coin swells and fades in as it rises towards the viewer, then flies to the money icon.
    const glm::vec3 from = coinObj->Position();
    // A higher index rises further, which keeps the coins apart in depth: index 3 travels 0.9
    // along the coin's forward axis, index 0 stays where it is.
    const glm::vec3 to = from + coinObj->Forward() * (static_cast<float>(indexZ) * kCoinRise);
    auto* image = coinObj->Find<engine::Image>();
    // The rise is counted in frames, not seconds: steps of 0.04 take about 25 frames. Opacity runs
    // ahead of it at 1.5 times the progress, so the coin is fully opaque after two thirds of the
    // way.
    for (float progress = 0; progress < 1 && coinObj; progress += kCoinRiseStep) {
        coinObj->SetPosition(from + (to - from) * progress);
        coinObj->SetLocalScale(kCoinStartScale + (1 - kCoinStartScale) * progress);
        if (image) image->colour.a = std::min(1.0f, kCoinFade * progress);
        co_await engine::NextFrame();
    }
    if (!coinObj) co_return;
    // The flight counts as finished when the coin is switched off or destroyed. The wait below
    // watches for just that, so whatever moves the coin has to deactivate it on arrival for the
    // effect, sound and callback to follow.
    auto* flyer = coinObj->Find<CustLinear>();
    if (!flyer) flyer = &coinObj->Add<CustLinear>();
    flyer->target = GetCoinInWorldP();
    flyer->Init();
    while (coinObj && coinObj->ActiveSelf()) co_await engine::NextFrame();
    if (coinObj) engine::Destroy(engine::Handle<engine::Object>(coinObj.Get()));
    if (coinArriveEffect) {
        engine::Handle<engine::Node> effect =
            engine::Clone(*coinArriveEffect, engine::Handle<engine::Node>(&GetNode()));
        effect->SetActive(true);
        effect->SetPosition(GetCoinInWorldP()->Position());
        // A separate sequence removes the effect after two seconds, so the sound, the bounce and
        // the callback need not wait for it. The effect is a child of this manager and may go
        // earlier, hence the test inside.
        engine::tweens::MakeSequence()->AppendInterval(kArriveEffectSeconds).AppendCallback([effect] {
            if (effect) engine::Destroy(engine::Handle<engine::Object>(effect.Get()));
        });
    }
    castle::Play(GET_COIN);
    if (_CastleBuildMenuControl)
        if (TweenScale1* bounce = _CastleBuildMenuControl->moneyIconRootTweenScale.Get()) {
            // The money icon dips to 0.9 of its size and returns, a tenth of a second each way.
            bounce->scaleStateS = {glm::vec3(1), glm::vec3(kBounceScale), glm::vec3(1)};
            bounce->scaleStateTimeS = {kBounceSeconds, kBounceSeconds};
            bounce->Play();
        }
    // Reached only by a coin that lasted through the delay and the rise; the early exits above
    // skip the callback, so a caller that counts arrivals must allow for that.
    if (onDone) onDone();
}

engine::Routine UIManager::ActionCor(std::function<void()> action) {
    // Puts the action off until the end of the frame, after the frame's other updates have run.
    co_await engine::EndOfFrame();
    if (action) action();
}

// ---- build page

void CastleBuildMenuControl::Start() {
    castle::OnTap(shopBtn, *this, [this] { OnClickShopBottomBtn(); });
    castle::OnTap(viewBtn, *this, [this] { OnClickCastleViewBottomBtn(); });
    castle::OnTap(settingBtn, *this, [this] { ShowSetting(); });
    castle::OnTap(rankBtn, *this, [this] { ShowRank(); });
    castle::OnTap(castleBtn, *this, [] {
        auto* manager = UIManager::instance();
        if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->ShowTheBitBNeedTip();
    });
}

void CastleBuildMenuControl::OnEnable() {
    const auto* castle = castle::Castle();
    const int index = castle ? castle->curCastleIndex() : 0;
    // Both thresholds are inclusive: the collector is hidden at castle 6 and shown from 7. Without
    // a castle module the index counts as 0, which hides both objects. The check is made on
    // enabling, so a castle change while the page is active does not show here by itself.
    castle::SetActive(_CollectorStarBit, index >= kCollectorFromIndex);
    castle::SetActive(surveyObj, index >= kSurveyFromIndex && SurveyBtn::Configured());
}

void CastleBuildMenuControl::TweenRows(int keys) {
    const auto fetch = [](const engine::Handle<TweenPos>& row, engine::Handle<TweenPosInfo>& info) {
        // The info component is looked up on the first use of a row and kept in the member, so
        // later calls skip the search.
        if (!info && row) info = engine::Handle<TweenPosInfo>(row->GetNode().Find<TweenPosInfo>());
    };
    fetch(bottomIconRootTweenP, bottomIconRootTweenPInfo);
    fetch(topIconRootTweenP, topIconRootTweenPInfo);
    const std::pair<TweenPos*, TweenPosInfo*> rows[] = {{bottomIconRootTweenP.Get(), bottomIconRootTweenPInfo.Get()},
                                                        {topIconRootTweenP.Get(), topIconRootTweenPInfo.Get()}};
    for (const auto& [row, info] : rows) {
        if (!row) continue;
        // `keys` selects one prepared set of stops from each row's own list. A row that has no
        // info or too few sets stays where it is, while the other row still moves.
        if (!info || keys >= static_cast<int>(info->statesList.size())) continue;
        row->stateS = info->statesList[static_cast<std::size_t>(keys)].states;
        row->stateTimeS = info->statesList[static_cast<std::size_t>(keys)].times;
        row->Play();
    }
}

void CastleBuildMenuControl::TweenCastleStartBtn() {
    if (!castleStartBtnTweenScale || !_CastleStartBtn) return;
    const glm::vec3 s = _CastleStartBtn->GetNode().LocalScale();
    // Only the width changes. At scale 1 the button starts at 1.25, returns to 1, widens to 1.12
    // and settles at 1, with three legs of a tenth of a second between the four stops.
    castleStartBtnTweenScale->scaleStateS = {{s.x + kStartBounce1, s.y, s.z}, s, {s.x + kStartBounce2, s.y, s.z}, s};
    castleStartBtnTweenScale->scaleStateTimeS = {kBounceSeconds, kBounceSeconds, kBounceSeconds};
    castleStartBtnTweenScale->Play();
}

void CastleBuildMenuControl::OnMenuSwithTween(int dir) {
    // Direction 1 enters from posLeft and anything else from posRight. The page being left must go
    // to the opposite stop, so that the two move together instead of crossing.
    Slide(_TweenPosThis.Get(), dir == 1 ? posLeft : posRight, posShow);
}

void CastleBuildMenuControl::OnClickShopBottomBtn() {
    if (auto* manager = UIManager::instance()) manager->ShowShopS(1);
    // This page only slides away and stays active, unlike the shop and view pages, which LeaveTo
    // switches off afterwards.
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
    // The slide is set up before the routine starts, because the routine reads the number of stops
    // and the current one from the same tween.
    Slide(_TweenPos.Get(), posShow, to);
    StartRoutine(WaitTweenPosDoneHide());
}

engine::Routine CastleMenuPage::WaitTweenPosDoneHide() {
    while (true) {
        co_await engine::EndOfFrame();
        TweenPos* tween = _TweenPos.Get();
        // With the two stops of a slide the page is hidden once the tween reaches index 1; hiding
        // it sooner would cut the slide short. A page without a tween is hidden at the end of the
        // first frame.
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
    // The next page enters from posRight because of the -1, which matches this page leaving to
    // posLeft.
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
    // The page is enabled again on every visit, and building again would append a second set of
    // scene pages. BuildList sets the flag only at its end, so a build that stopped for want of a
    // template is tried again next time.
    if (inited) return;
    BuildList(UserDataManager::Instance().castleSceneIndex);
}

namespace {

const CaslteSceneInfoUI& SceneRecord(const std::vector<CaslteSceneInfoUI>& records, int index) {
    // An index outside the list gets this empty record. It is static because the function returns
    // a reference, which must stay valid after the call.
    static const CaslteSceneInfoUI none;
    return index >= 0 && static_cast<std::size_t>(index) < records.size() ? records[static_cast<std::size_t>(index)]
                                                                          : none;
}

/// Each castle scene's page shows that scene's name, "Castle_Scene_1" for the first; the page templates name the first.
void NameScenePage(engine::Node& page, int index) {
    if (engine::Node* name = page.FindChild("name"))
        if (auto* text = name->Find<engine::Text>(); text && !text->key.empty())
            text->key = kSceneNameKey + std::to_string(index + 1);
}

}  // namespace

void CastleViewMenuControl::BuildList(int scenesReached) {
    if (!caslteSceneContent || !castleSceneStart || !castleSceneUnlock) return;
    // Scenes before the last one reached are complete and the last is in progress, followed by one
    // locked page. With 3 reached, pages 0 and 1 are done, page 2 is not, and the locked page
    // takes its icon from record 3. A count of 0 is treated as 1, so the first scene is always
    // listed.
    const int n = std::max(1, scenesReached);
    const engine::Handle<CastleViewMenuControl> self(this);
    const auto add = [&](bool first, bool done, int index) {
        // The first page has its own template. The middle template is optional, and without it
        // later pages are cloned from the first one, which is why the view lookup below falls back
        // to CastleViewPageStart.
        const engine::Node& source = first || !castleSceneMid ? *castleSceneStart : *castleSceneMid;
        engine::Handle<engine::Node> page = engine::Clone(source, caslteSceneContent);
        page->SetActive(true);
        CastleViewPageStart* view = first ? page->Find<CastleViewPageStart>() : page->Find<CastleViewPageMid>();
        if (!view) view = page->Find<CastleViewPageStart>();
        if (view) view->Init(done, SceneRecord(spritesCastleScene, index), self);
        NameScenePage(*page, index);
    };
    for (int i = 0; i + 1 < n; ++i) add(i == 0, true, i);
    add(n == 1, false, n - 1);
    engine::Handle<engine::Node> locked = engine::Clone(*castleSceneUnlock, caslteSceneContent);
    locked->SetActive(true);
    if (auto* lock = locked->Find<CastleViewPageLock>()) lock->Init(SceneRecord(spritesCastleScene, n).iconSprite);
    // The height comes from the real number of children, the locked page included, so it must be
    // set after the last clone: four pages at the default 1280 make 5120. A page height of 0 or
    // less in the field selects that default.
    if (auto* rect = caslteSceneContent->Find<engine::UiRect>())
        rect->sizeDelta.y = static_cast<float>(caslteSceneContent->ChildCount()) *
                            (caslteScenePageHigh > 0 ? static_cast<float>(caslteScenePageHigh) : kPageHeight);
    inited = true;
}

void CastleViewMenuControl::ViewCastleScene() {
    if (!castleSceneViewObj) return;
    engine::Handle<engine::Node> view = engine::Clone(*castleSceneViewObj, engine::Handle<engine::Node>(&GetNode()));
    view->SetActive(true);
    // The replay is started on the fresh clone, after it has been activated; each call makes
    // another clone.
    if (auto* replay = view->Find<CastleBuildViewBack>()) replay->PlayViewLoop(0);
}

void CastleViewMenuControl::OnClickCastleBuild() {
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowCastleBuildSwitch(-1);
    LeaveTo(posLeft);
}

void CastleViewMenuControl::OnClickShop() {
    // The shop lies the other way from the build page: it enters from posLeft, so this page leaves
    // to posRight.
    if (auto* manager = CastleBuilding::UIManager::instance()) manager->ShowShopS(1);
    LeaveTo(posRight);
}

// ---- the screen family's level managers

namespace {

// Each manager type gets its own static handle, so a manager of one kind never blocks or replaces
// one of another.
template <class T>
engine::Handle<T>& BoundOf() {
    static engine::Handle<T> bound;
    return bound;
}

/// The first manager of a kind binds itself; a later one names both and goes.
template <class T>
void BindFirst(T& manager, const char* kind) {
    // A handle whose manager has been destroyed reads as null, so the next manager of that kind
    // can bind without the old one having unbound itself.
    if (T* first = BoundOf<T>().Get(); first && first != &manager) {
        engine::LogInfo("{} log 存在{}@{}", manager.GetNode().Name(), kind, first->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(&manager));
        return;
    }
    BoundOf<T>() = engine::Handle<T>(&manager);
}

void LoadLevelScene() {
    // Both level managers lead to this same scene; without a scene module the click has no effect.
    if (auto* scenes = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>())
        scenes->LoadSceneAsync("CastleIn");
}

}  // namespace

CastleViewUIManager* CastleViewUIManager::instance() {
    return BoundOf<CastleViewUIManager>().Get();
}

void CastleViewUIManager::OnCreate() {
    BindFirst(*this, "CastleViewUIManager");
}

void CastleViewUIManager::OnCastleLevelClick() {
    LoadLevelScene();
}

EntryUIManager* EntryUIManager::instance() {
    return BoundOf<EntryUIManager>().Get();
}

void EntryUIManager::OnCreate() {
    BindFirst(*this, "EntryUIManager");
}

void EntryUIManager::OnLevelClick() {
    LoadLevelScene();
}

// ---- locked shop buttons

std::string BtnShop::UnlockText(int languageIndex, int level) {
    const std::string number = std::to_string(level);
    // The number stands at a different place in each language, so every case builds the whole
    // sentence. Index 0 and any index without a case fall back to English.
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
        // The level is read when the button is tapped, not when it is wired, so a later change of
        // unlockLevel still picks the right branch. Levels without a handler of their own show the
        // general unlock tip.
        switch (unlockLevel) {
            case 50:
                return OnClick1();
            case 80:
                return OnClick2();
            case 90:
                return OnClick3();
            case 100:
                return OnClick4();
            default:
                return Tip(unlockLevel);
        }
    });
}

void BtnShop::Tip(int level) {
    // The language is asked for on every tip, so a switch of language shows in the next one. The
    // finished text travels as an event, and this button needs no reference to whatever displays
    // it.
    const std::string text = UnlockText(Tandu::Game::I18Ctrl::Inst().GetLanguage(), level);
    Qv::RDCenter::SimpleEventManager::Inst().DispatchMsg(Qv::RDCenter::MessageType::GAME_SHOWTIP, text);
}
