#include "level/core/LevelPeers.h"

#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/PuppetTrigger.h"
#include "level/play/GameTimer.h"
#include "level/play/PlayerControl.h"
#include "level/play/Rocket.h"
#include "level/play/SceneManger.h"
#include "level/play/Trellis.h"
#include "level/play/chickenMgr.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/ComboTipShowManager.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "level/ui/castleinTop.h"
#include "shell/Game.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "ui/kit/SimpleTip.h"

namespace Tandu::Game::peers {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

SceneManger* Controller() {
    return SceneManger::instance;
}

template <class T>
T* First() {
    const auto found = engine::World::Current().FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

glm::vec2 Screen() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) return ui->ScreenSize();
    return {kDesignWidth, kDesignHeight};
}

/// A module of the running game; none while there is no game (the core alone, in its tests).
template <class T>
T* Module() {
    const auto games = engine::World::Current().FindAll<Game>();
    return games.empty() ? nullptr : games.front()->GetModule<T>();
}

int GooseGrade() {
    SceneModule* scenes = Module<SceneModule>();
    return scenes ? static_cast<int>(scenes->GetGooseLevelModel()) : 1;
}

}  // namespace

PuppeBoxScreenFit* Box() {
    if (SceneManger* scene = Controller(); scene && scene->puppeBoxScreenFit) return scene->puppeBoxScreenFit.Get();
    return First<PuppeBoxScreenFit>();
}

puppePipeScreenFit* Pipe() {
    if (SceneManger* scene = Controller(); scene && scene->puppePipeScreenFit) return scene->puppePipeScreenFit.Get();
    return First<puppePipeScreenFit>();
}

PuppetTrigger* SweepTrigger() {
    if (SceneManger* scene = Controller(); scene && scene->_PuppetTrigger) return scene->_PuppetTrigger.Get();
    return First<PuppetTrigger>();
}

float RatioX() {
    if (SceneManger* scene = Controller()) return scene->ratioX;
    return Screen().x / kDesignWidth;
}

float RatioY() {
    if (SceneManger* scene = Controller()) return scene->ratioY;
    return Screen().y / kDesignHeight;
}

float PileTop() {
    if (SceneManger* scene = Controller(); scene && scene->puppeBoxScreenFit) return scene->GetPuppetMaxHigh();
    PuppeBoxScreenFit* box = Box();
    return box ? box->yMin : 0;
}

int GameWinState() {
    SceneManger* scene = Controller();
    return scene ? scene->gameWinState : 0;
}

void SetGameWinState(int state) {
    if (SceneManger* scene = Controller()) scene->gameWinState = state;
}

void GameWin() {
    if (SceneManger* scene = Controller()) scene->GameWin();
}

void GameFail(int reason) {
    if (SceneManger* scene = Controller()) scene->GameFail(reason);
}

std::vector<engine::Handle<engine::Node>> LiftedDropPoints() {
    SceneManger* scene = Controller();
    if (!scene) return {};
    scene->ReSetStackBackPosS();
    return scene->stackBackPosS;
}

std::vector<std::string> FanExcludedLayers() {
    return {SceneManger::puppetLayer};
}
std::vector<std::string> DefaultExcludedLayers() {
    return {};
}

int PickedStars() {
    SceneManger* scene = Controller();
    return scene ? scene->pickedStarCache : 0;
}

glm::vec3 CameraPlanePos(glm::vec3 position, float height) {
    SceneManger* scene = Controller();
    return scene ? scene->GetObjCameraPlanePos(position, height) : position;
}

engine::Handle<engine::Node> CoinTargetNode() {
    SceneManger* scene = Controller();
    return scene ? scene->GetCoinInP() : engine::Handle<engine::Node>();
}

namespace {

engine::Handle<engine::Node> PrefabOf(Effect effect) {
    SceneManger* scene = Controller();
    if (!scene) return {};
    switch (effect) {
        case Effect::RocketBoom:
            return scene->rocketBoomPrefab;
        case Effect::Coin:
            return scene->coinPrefab;
        case Effect::CoinArrival:
            return UIManager::instance ? UIManager::instance->coinInEffectPrefab : engine::Handle<engine::Node>();
    }
    return {};
}

}  // namespace

engine::Handle<engine::Node> TakeEffect(Effect effect, glm::vec3 position, float returnAfter) {
    SceneManger* scene = Controller();
    engine::Handle<engine::Node> prefab = PrefabOf(effect);
    if (!scene || !prefab) return {};
    engine::Handle<engine::Node> made = scene->TakeFromPool(*prefab, scene->NodeHandle());
    if (!made) return {};
    made->SetPosition(position);
    if (returnAfter >= 0) scene->ReturnToPool(*prefab, made, returnAfter);
    return made;
}

void ReturnEffect(Effect effect, engine::Handle<engine::Node> object) {
    SceneManger* scene = Controller();
    engine::Handle<engine::Node> prefab = PrefabOf(effect);
    if (scene && prefab && object) scene->ReturnToPool(*prefab, object, 0);
}

void OnPickMoneyPuppetBoom(Puppet& first, Puppet& middle, Puppet& last) {
    if (SceneManger* scene = Controller()) {
        scene->OnPickMoneyPuppetBoom(engine::Handle<Puppet>(&first), engine::Handle<Puppet>(&middle),
                                     engine::Handle<Puppet>(&last));
    }
}

void ShootMonster(Puppet& /*middle*/) {
    // The boss level comes with its own scene and controller.
}

void ShowElectricComboScreen(bool shown) {
    if (SceneManger* scene = Controller()) scene->TurnElectriComboEffect(shown);
}

void SmallRocketCombo() {
    if (SceneManger* scene = Controller()) scene->SmallRocketCombo();
}

void SpecRocketCombo() {
    if (SceneManger* scene = Controller()) scene->SpecRocketCombo();
}

void ElectriComboAuto() {
    if (SceneManger* scene = Controller()) scene->ElectriComboAuto();
}

void Fly(engine::Handle<engine::Node> flyer, engine::Handle<engine::Node> target, float yOffset, float maxRight,
         float maxHeight, float speedUp, float moveSpeed, float endScale, bool lookAt) {
    if (!flyer) return;
    Rocket* rocket = flyer->Find<Rocket>();
    if (!rocket) rocket = &flyer->Add<Rocket>();
    flyer->SetActive(true);
    rocket->Init(target, yOffset, maxRight, maxHeight, speedUp, moveSpeed, endScale, lookAt);
}

bool FlyerActive(engine::Handle<engine::Node> flyer) {
    return flyer && flyer->ActiveSelf();
}

engine::SceneCamera* LevelCamera() {
    if (PlayerControl* control = PlayerControl::instance; control && control->cam) return control->cam.Get();
    const auto cameras = engine::World::Current().FindAllComponents<engine::SceneCamera>();
    return cameras.empty() ? nullptr : cameras.front();
}

void SetPickLayer(const std::string& layer) {
    if (PlayerControl* control = PlayerControl::instance) {
        control->puppetLayer = engine::LayerBit(engine::LayerNamed(layer));
    }
}

void StartClock(int minutes, int seconds, float delay) {
    if (GameTimer* timer = GameTimer::instance) timer->GameStart(minutes, seconds, delay);
}

int SecondsLeft() {
    GameTimer* timer = GameTimer::instance;
    return timer ? timer->GetLast() : 0;
}

engine::Handle<engine::Node> HudAnchor(const std::string& name) {
    UIManager* hud = UIManager::instance.Get();
    if (!hud) return {};
    if (name == "gBoxUp") return hud->gBoxUp;
    if (name == "gBoxDown") return hud->gBoxDown;
    if (name == "screenLeft") return hud->screenLeft;
    if (name == "screenRight") return hud->screenRight;
    if (name == "screenUp") return hud->screenUp;
    if (name == "screenDown") return hud->screenDown;
    return {};
}

float HudHeight() {
    UIManager* hud = UIManager::instance.Get();
    return hud ? hud->GetNode().Position().y : 0;
}

void GoalCountChanged(const std::string& type, int count) {
    if (UIManager* hud = UIManager::instance.Get()) hud->goalsDisplayerFlashNumAct.Raise(type, count);
}

void GoalIconBurst(const std::string& type, int count, bool last) {
    if (CastleGoalDisplayer* goals = First<CastleGoalDisplayer>()) goals->FlashDisplayNumVirusEgg(type, count, last);
}

void ShowCoinCount(int count) {
    UIManager* hud = UIManager::instance.Get();
    if (hud && hud->castleIntopshowCoinAct) hud->castleIntopshowCoinAct(count);
}

engine::Handle<engine::Node> TopBarCoinText() {
    castleinTop* top = First<castleinTop>();
    if (!top || !top->coinNum) return {};
    return top->coinNum->NodeHandle();
}

void ShowComboTip(int kind, int count) {
    if (ComboTipShowManager* tips = ComboTipShowManager::instance.Get()) tips->Show(kind, count);
}

void StartGuide() {
    if (PlayerGuideManager* guide = First<PlayerGuideManager>()) guide->Startup();
}

void InitCards(const std::vector<int>& cards) {
    if (chickenMgr* cardsCaught = chickenMgr::Inst) cardsCaught->Init(cards);
}

bool IsCardModel(int modelId) {
    chickenMgr* cards = chickenMgr::Inst;
    return cards && cards->ifChicken(modelId);
}

bool CardCaught() {
    chickenMgr* cards = chickenMgr::Inst;
    return cards && cards->ifGetChicken();
}

void CatchCard(int modelId, glm::vec3 point) {
    if (chickenMgr* cards = chickenMgr::Inst) cards->GenerateChicken(modelId, point);
}

void PlayClearBurst(glm::vec3 point) {
    if (PuppetBoom* burst = PuppetBoom::instance) burst->Play(point);
}

int CurrentLevel() {
    if (LevelModule* levels = Module<LevelModule>()) return levels->GetLevelData().CurLevel;
    return 1;
}

int CurrentDropCard() {
    LevelModule* levels = Module<LevelModule>();
    return levels ? levels->GetLevelData().CurDropCard : 0;
}

int LastLevelWinState() {
    LevelModule* levels = Module<LevelModule>();
    return levels ? levels->lastLevelWinState : 1;
}

int CurrentGooseLevel() {
    GooseLevelModule* goose = Module<GooseLevelModule>();
    return goose ? goose->GetGooseLevelCurLevel(GooseGrade()) : 1;
}

std::vector<std::pair<int, int>> GooseDropCards() {
    std::vector<std::pair<int, int>> cards;
    GooseLevelModule* goose = Module<GooseLevelModule>();
    if (!goose) return cards;
    for (const auto& [card, count] : goose->GetGooseLevelData(GooseGrade()).LevelDropCardDic) {
        if (count > 0) cards.emplace_back(card, count);
    }
    return cards;
}

void ReportLevelResult(bool won, int seconds, int models, bool card, std::function<void(bool, std::string)> done) {
    LevelModule* levels = Module<LevelModule>();
    if (!levels) {
        done(false, "no level service");
        return;
    }
    levels->LevelResult(won, seconds, models, card)
        .Then([done] { done(true, {}); })
        .Catch([done](const std::string& error) { done(false, error); });
}

void ReportStars(int /*stars*/, std::function<void(bool, int, std::string)> done) {
    // The star progress service reports its own stars; the level only keeps them for it.
    done(false, 0, "the star progress is not reported from the level");
}

void QueueRewardFly(int modelType, int count) {
    if (ItemModule* items = Module<ItemModule>()) items->AddModelFlyDic(static_cast<ModelType>(modelType), count);
}

void ShowWaiting(std::function<void()> shown) {
    SceneModule* scenes = Module<SceneModule>();
    if (!scenes) {
        shown();
        return;
    }
    scenes->showWaitting().Then([shown] { shown(); }).Catch([shown](const std::string&) { shown(); });
}

void HideWaiting() {
    if (SceneModule* scenes = Module<SceneModule>()) scenes->hideWaitting();
}

void ClearWinFlag() {
    GameWinTipV1::CurWin = false;
}

void ShowLoadError(bool goose) {
    SimpleTip::ShowTip(LocalizationStringManager::Instance().GetLanguageByKey("Common_Error_1"), 3);
    SceneModule* scenes = Module<SceneModule>();
    if (!scenes) return;
    if (goose) {
        scenes->LoadSceneAsync(std::string(ConstVariant::castleDaEmainScene));
    } else {
        scenes->Jump2EntryScene();
    }
}

bool SlotTexturesReady() {
    // Without the theme service the slots keep their scene looks.
    BgTexManagerCastleIn* themes = First<BgTexManagerCastleIn>();
    return !themes || themes->loadZCL_BK_ImgDone > 0;
}

SlotTextures SlotTexturesOf(int index, int loadTp) {
    BgTexManagerCastleIn* found = First<BgTexManagerCastleIn>();
    if (!found) return {};
    BgTexManagerCastleIn& themes = *found;
    const BgTexManagerCastleIn::ZCLImgInfo info =
        loadTp == 3 ? themes.getCLImgInfoDae(index) : themes.GetCLImgInfo(index);
    const auto sprite = [](const ThemeTextureRef& texture) { return texture ? texture->sprite : std::string(); };
    return {sprite(info.zcTex), sprite(info.lrTex), sprite(info.warningTex)};
}

void CountSlotTextureSetUp() {
    if (BgTexManagerCastleIn* themes = First<BgTexManagerCastleIn>()) ++themes->setUpRockSitTexState;
}

}  // namespace Tandu::Game::peers
