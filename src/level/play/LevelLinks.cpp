/*
 * Answers questions and passes on requests between level play and the rest of the level scene.
 * Each function finds the piece it needs at the moment of the call, through a static instance
 * handle, a search of the current world or a static flag, and keeps no pointer afterwards, so a
 * scene change cannot leave an old one behind. When the piece is absent, requests do nothing and
 * questions get a neutral answer. That answer is not always false or zero: it is the one that lets
 * the caller carry on.
 */
#include "level/play/LevelLinks.h"

#include <memory>

#include "content/audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/PickInfo.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/GuidePanel.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayGuideCastleUIManager.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "shell/Game.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "ui/dev/GmPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game::LevelLinks {

namespace {
PupeManager* Models() {
    return PupeManager::instance.Get();
}
RockStack* Bar() {
    return RockStack::instance.Get();
}

/// The guide manager when one runs; asking for it never makes one.
PlayerGuideManager* Guide() {
    // The world is searched on every call and the first match is used, so the result is good for
    // immediate use only.
    auto found = engine::World::Current().FindAll<PlayerGuideManager>();
    return found.empty() ? nullptr : found.front();
}
}  // namespace

namespace detail {
Game* RunningGame() {
    const auto found = engine::World::Current().FindAll<Game>();
    return found.empty() ? nullptr : found.front();
}
}  // namespace detail

std::int32_t LevelKind() {
    // The manager's number is passed on as it is, to be compared with the Kind values. NoLevel is
    // -1 and equals no real kind, so a test such as "is it Goose" is simply false without a
    // manager.
    return Models() ? Models()->LoadTp : NoLevel;
}

bool GooseGuideLevel() {
    return Models() && Models()->daeGuideLevel;
}

bool PileLoaded() {
    return Models() && Models()->loadDone;
}

bool BarFull() {
    return Bar() && Bar()->isFull;
}

bool GuideShowing() {
    return GuidePanel::isguiding;
}

bool GuideHoldsClock() {
    return PlayerGuideManager::HoldsLevelClock();
}

bool KeepsPress(engine::Node* receiver) {
    if (!receiver) return false;
    // With no step showing, every receiver keeps its press. While one shows, a button still keeps
    // it, even a button inside the guide, so this test has to come before the one for the guide's
    // own parts.
    if (!GuidePanel::isguiding || receiver->FindInParents<UIButton>()) return true;
    return !receiver->FindInParents<GuidePanel>() && !receiver->FindInParents<PlayGuideCastleUIManager>();
}

bool HudSlidIn() {
    UIManager* hud = UIManager::instance.Get();
    // A missing HUD counts as ready; otherwise a caller waiting for the slide-in would wait
    // forever in a scene without one.
    return !hud || hud->EnterEffectDone();
}

void ShowPauseTip(std::int32_t state) {
    if (UIManager* hud = UIManager::instance.Get()) hud->ShowPauseTip(state != 0);
}

std::int32_t CurrentLevel() {
    auto* levels = LevelLinks::Module<LevelModule>();
    return levels ? levels->GetLevelData().CurLevel : 0;
}

std::string LoadedModel(const std::string& templateName) {
    PupeManager* models = Models();
    return models ? models->GetPuppetPrefabByN(templateName) : std::string();
}

std::string MainLineProgress() {
    return Models() ? Models()->getcastleLeftModel() : std::string();
}

std::string GooseProgress() {
    return Models() ? std::to_string(Models()->getDaeCastleProcess()) : std::string();
}

std::int32_t GooseGrade() {
    auto* scenes = LevelLinks::Module<SceneModule>();
    return scenes ? static_cast<std::int32_t>(scenes->GetGooseLevelModel()) : 1;
}

bool LevelShowsOutlines() {
    // Outlines are on unless a manager says otherwise, so a scene without one still shows them.
    return !Models() || Models()->hadShapeLine;
}

bool OutsideBox(const glm::vec3& position) {
    SceneManger* controller = SceneManger::instance.Get();
    // Without a controller or a fitted box no point counts as outside, so callers that pull strays
    // back leave them where they are.
    return controller && controller->puppeBoxScreenFit && controller->puppeBoxScreenFit->IsPosOut(position);
}

std::uint64_t ListenToFanPush(std::function<void(float, glm::vec3, float)> listener) {
    PupeManager* models = Models();
    // Zero stands for "not listening", and StopListeningToFanPush skips it, so callers can hand
    // their id back without checking it.
    return models ? models->explosionForceAct.Add(std::move(listener)) : 0;
}

void StopListeningToFanPush(std::uint64_t id) {
    // The manager may be gone before its listener; then there is no list left to remove the id
    // from.
    if (PupeManager* models = Models(); models && id) models->explosionForceAct.Remove(id);
}

bool WallNormal(const engine::Node& wall, glm::vec3& normal) {
    const auto* info = wall.FindInParents<GameBoxInfo>();
    if (!info) return false;
    // The normals are the wall node's own axes, so they turn with the box. Opposite walls use the
    // same axis with opposite signs. The output is written only when the result is true, so
    // callers must test that before reading it.
    switch (info->boxType) {
        case GameBoxInfo::BoxType::Left:
            normal = wall.Right();
            return true;
        case GameBoxInfo::BoxType::Right:
            normal = -wall.Right();
            return true;
        case GameBoxInfo::BoxType::Front:
            normal = -wall.Forward();
            return true;
        case GameBoxInfo::BoxType::Back:
            normal = wall.Forward();
            return true;
        default:
            return false;
    }
}

bool InTornado() {
    return Models() && Models()->IsInTornado();
}

bool CollectIntoBar(Puppet& model) {
    // A missing bar reads as a refusal, so on false the caller still has the model to deal with.
    return Bar() && Bar()->CollectPuppet(engine::Handle<Puppet>(&model));
}

bool MaxComboRunning() {
    return Bar() && Bar()->maxComboTime > 0;
}

std::int32_t GuideCoinState() {
    PlayerGuideManager* guide = Guide();
    // With no guide running the state reads as finished, so play is not held up by a tutorial that
    // is not there.
    return guide ? guide->moneyState : PlayerGuideManager::kDone;
}

std::int32_t GuideState() {
    PlayerGuideManager* guide = Guide();
    return guide ? guide->state : PlayerGuideManager::kDone;
}

void TellGuidePicked(Puppet& model) {
    if (PlayerGuideManager* guide = Guide()) guide->IsPickAndRight(model);
}

void TellGuidePickedPickup(PickInfo& pickup) {
    if (PlayerGuideManager* guide = Guide()) guide->IsPickAndRight(pickup);
}

void TellGuidePickedCoinModel(Puppet& model) {
    if (PlayerGuideManager* guide = Guide()) guide->IsPickAndRightMoney(model);
}

void TellGuidePickedStar(PickInfo& pickup) {
    if (PlayerGuideManager* guide = Guide()) guide->IsPickAndRightStar(pickup);
}

void CloseGuideOverlay() {
    Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel));
    // The overlay is separate from the panel closed above, so its finger and mask have to be
    // hidden on their own.
    if (PlayGuideCastleUIManager* overlay = PlayGuideCastleUIManager::instance.Get()) {
        overlay->HideFinger();
        overlay->HideMask();
    }
}

std::shared_ptr<std::vector<engine::Handle<Puppet>>> AskTopGroup() {
    // The caller and the manager's sweep share this list, which stays alive while either holds it.
    // With no manager it stays empty, so an empty list can mean "not yet" as well as "nothing".
    auto found = std::make_shared<PupeManager::PuppetList>();
    if (PupeManager* models = Models()) models->Get1GroupPuppetToper(found);
    return found;
}

void ShowHintFinger(const glm::vec3& world, float lowerBy) {
    UIManager* hud = UIManager::instance.Get();
    SceneManger* controller = SceneManger::instance.Get();
    if (!hud || !hud->fingerTweened || !controller) return;
    // The HUD is drawn over the screen: the finger goes where the level camera shows the toys.
    PlayerControl* control = PlayerControl::instance.Get();
    auto* ui = engine::UiSystem::Current();
    engine::Node* parent = hud->fingerTweened->Parent();
    if (!control || !control->cam || !ui || !parent) return;
    // The point goes from the world to the screen through the level camera, then into the space of
    // the finger's parent, and is lowered there. A local point of (30, 200) with lowerBy 50 puts
    // the finger at (30, 150).
    const glm::vec3 screen = control->cam->WorldToScreen(world);
    const std::optional<glm::vec2> at = ui->ScreenToLocal(*parent, glm::vec2(screen));
    if (!at) return;
    levelui::PlaceLocal(*hud->fingerTweened, glm::vec3(at->x, at->y - lowerBy, 0));
    // The finger is switched on only once it is placed; if a check above fails it stays as it was,
    // shown or hidden.
    hud->fingerTweened->SetActive(true);
}

void HideHintFinger() {
    UIManager* hud = UIManager::instance.Get();
    if (hud && hud->fingerTweened) hud->fingerTweened->SetActive(false);
}

void CheckModelsOut() {
    if (PupeManager* models = Models()) models->checkOutOperatiopnAll.Raise();
}

void ShakePile(const glm::vec3& force, std::int32_t count) {
    if (PupeManager* models = Models()) models->shakePhone(force, count);
}

float GooseShakeFactor() {
    // A developer panel, while it lives, scales the goose shake so that its pile can be tried harder or softer.
    const GmPanel* gm = GmPanel::Present();
    return gm ? gm->daeShakeProb : 1.0f;
}

bool GoalIconsShowing() {
    UIManager* hud = UIManager::instance.Get();
    return hud && hud->_CastleGoalDisplayer && hud->_CastleGoalDisplayer->IconCount() > 0;
}

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

void PlaySoundAt(AudioEnum sound, const engine::Node& owner) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, owner);
}

}  // namespace Tandu::Game::LevelLinks
