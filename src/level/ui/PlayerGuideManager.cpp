#include "level/ui/PlayerGuideManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/SceneBodies.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "level/core/CastleSpecEvent.h"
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
#include "level/ui/MagicToolBtn.h"
#include "level/ui/PlayGuideCastleUIManager.h"
#include "level/ui/PlayGuideEntryUIManager.h"
#include "level/ui/PlayerGuideMoneyUIManager.h"
#include "level/ui/UIManager.h"
#include "level/ui/castleinBottom.h"
#include "shell/ShellServices.h"
#include "shell/modules/BgTexManagerCastleIn.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "storage/UserDataManager.h"
#include "storage/UserDataSeams.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PlayerGuideManager)

namespace {

using Qv::RDCenter::Vista::QvVista;

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kBack{0, 0, -1};
constexpr glm::vec3 kRight{1, 0, 0};
/// Layout factors, from the full distance down to none.
constexpr float kLayoutFactors[] = {1, 0.75f, 0.5f, 0.25f, 0};
/// The reference width of the screen that the finger's edge tilt is measured in.
constexpr float kReferenceWidth = 720;
// How high above the box guided models are laid, over the pile.
constexpr float kGuideLayHeight = 7.747f;
constexpr float kGuideLayerHeight = 5;
/// How far under the goal plate's centre the goal explanation's bubble stands, in panel units: half the plate,
/// half the bubble and a gap.
constexpr float kGoalBubbleDrop = 165;
/// Above the level HUD's canvas, which holds the guide's dim.
constexpr int kOverHudOrder = 6;
/// Below this squared length a model's resting scale has not been taken yet.
constexpr float kUnsetScale = 1e-6f;

/// The local records' view of the guide's progress, kept in the manager.
class ManagerGuideSteps : public Kvt::GuideSteps {
public:
    int State() const override { return PlayerGuideManager::Instance().state; }
    void SetState(int value) override { PlayerGuideManager::Instance().state = value; }
    int MoneyState() const override { return PlayerGuideManager::Instance().moneyState; }
    void SetMoneyState(int value) override { PlayerGuideManager::Instance().moneyState = value; }
};

engine::LayerMask MaskOf(const char* layer) {
    return engine::LayerBit(engine::LayerNamed(layer));
}

void NarrowPicking(const char* layer = PlayerGuideManager::guideOverlayLayer) {
    if (PlayerControl* picking = levelui::Ptr(PlayerControl::instance)) picking->puppetLayer = MaskOf(layer);
}

void RestorePicking() {
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    if (picking && SceneManger::instance) picking->puppetLayer = SceneManger::instance->puppetLayerMaks;
}

PlayGuideCastleUIManager* Overlay() {
    return PlayGuideCastleUIManager::instance.Get();
}

void ShowOverlayMask(bool shown) {
    PlayGuideCastleUIManager* overlay = Overlay();
    if (!overlay) return;
    levelui::SetActive(overlay->mask, shown);
    // The three-match tip explains the dimmed step and goes with it.
    if (!shown) levelui::SetActive(overlay->tip3BoomTip, false);
}

/// Opens the guide panel with a step's record; the panel reads it as it opens, later in the frame.
void OpenGuide(guidePanelData record) {
    if (auto* data = levelui::OpenWithRecord(UIPanelName::GuidePanel)) data->userObject = std::move(record);
}

void CloseGuide() {
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel), -1);
}

/// Covers the screen for a box step: taps reach only the guided box, and the cover's close gives picking back,
/// returns the box to its layer and ends the guide.
void OpenBoxCover(engine::Handle<Puppet> box) {
    guidePanelData cover;
    cover.justCover = true;
    cover.onClose = [box] {
        RestorePicking();
        if (Puppet* guided = box.Get()) guided->SetLayer("Default");
        PlayerGuideManager::Instance().state = PlayerGuideManager::kDone;
    };
    OpenGuide(std::move(cover));
}

PuppeBoxScreenFit* BoxFit() {
    return SceneManger::instance ? SceneManger::instance->puppeBoxScreenFit.Get() : nullptr;
}

bool BoxFitted() {
    PuppeBoxScreenFit* fit = BoxFit();
    return fit && fit->fitDone;
}

bool PileLoaded() {
    PupeManager* models = PupeManager::instance.Get();
    return models && models->loadDone;
}

glm::vec3 Extent(const Puppet& model) {
    return model.bounds.extents * model.GetNode().LossyScale();
}

/// Puts a model on the guide's layer, above the dim, with no shadow cast or taken.
void LiftOverDim(Puppet& model) {
    model.SetLayer(PlayerGuideManager::guideOverlayLayer);
    model.TurnShadow(false);
    model.TurnShadowProxy(false);
    model.TurnReceiveShadow(false);
}

/// Lifts a guided model above the dim and out of the physics.
void Prepare(Puppet& model) {
    // A model made this frame has not started yet: give it the size it starts with, so that its outline swell
    // grows from that size and not from nothing.
    if (glm::dot(model.defaultScale, model.defaultScale) < kUnsetScale) model.defaultScale = model.LocalScale();
    LiftOverDim(model);
    model.ShowShappeLine(false, false);
    if (engine::RigidBody* body = model.rigidbodyThis.Get()) {
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
    }
    model.Setkinematic(true, -1);
}

void LogPlacement(const Puppet& model, glm::vec3 at) {
    engine::LogInfo("{}{}:Pos:{}, {}, {}", model.typeP, model.uniCode, at.x, at.y, at.z);
}

using InsideTest = std::function<bool(glm::vec3)>;

bool InBox(glm::vec3 p) {
    return BoxFit() && BoxFit()->IsPosInBox(p) == 1;
}

/// Forgets the listed models that went while the step waited.
void ForgetGone(std::vector<engine::Handle<Puppet>>& models) {
    std::erase_if(models, [](const engine::Handle<Puppet>& model) { return !model; });
}

/// The box of the level's event with a box id, empty when the level has none.
engine::Handle<Puppet> EventBox(int id) {
    if (const auto& event = PupeManager::instance->csEvent)
        if (auto box = event->FindBox(id)) return box->PuppetItem;
    return {};
}

/// Turns a model laid above the box to face the camera.
void FaceCamera(engine::Node& node) {
    node.SetRotation(glm::angleAxis(glm::radians(-90.0f), kRight) * node.Rotation());
}

/// The first candidate, from the full distance down, that lies inside; the model stays where it is otherwise.
void PlaceFirstInside(Puppet& model, const std::function<glm::vec3(float)>& candidate, const InsideTest& inside) {
    for (float g : kLayoutFactors) {
        const glm::vec3 at = candidate(g);
        if (!inside(at)) continue;
        model.GetNode().SetPosition(at);
        LogPlacement(model, at);
        return;
    }
}

/// The guided models in front of the player: the first in the middle, the next two behind it to either side.
void LayOut(PlayerGuideManager& guide, glm::vec3 base, const InsideTest& inside) {
    auto& list = guide.puppetSOnUnPick;
    if (list.empty() || !list[0]) return;
    Puppet& first = *list[0];
    guide.mostMidPp = list[0];
    const float e0 = glm::length(Extent(first));
    PlaceFirstInside(
        first, [&](float g) { return base + kForward * (e0 + 0.1f) * g; }, inside);
    for (std::size_t i = 1; i < list.size() && i < 3; ++i) {
        Puppet* side = list[i].Get();
        if (!side) continue;
        const float ei = glm::length(Extent(*side));
        const float s = i == 1 ? 1.0f : -1.0f;
        PlaceFirstInside(
            *side, [&](float g) { return base + kBack * (e0 + ei + g * ei) + kRight * s * (ei + g * ei); }, inside);
    }
}

/// Sets a shown finger on a world point, in its canvas's space, upright; a finger of this width pointing at a model
/// near the box's side tilts in from it.
void AimFinger(engine::Node& finger, float width, const engine::SceneCamera& cam, glm::vec3 aim,
               const Puppet* tiltFor) {
    const glm::vec3 screen = cam.WorldToScreen(aim);
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui && finger.Parent())
        if (auto local = ui->ScreenToLocal(*finger.Parent(), glm::vec2(screen)))
            levelui::PlaceLocal(finger, {*local, 0});
    finger.SetLocalEuler({0, 0, 0});
    PuppeBoxScreenFit* fit = BoxFit();
    if (!tiltFor || !fit || fit->xMax == 0) return;
    const float x = tiltFor->GetNode().LocalPosition().x;
    if ((fit->xMax - std::abs(x)) / fit->xMax * kReferenceWidth * 0.5f < width * 0.5f) {
        const float a = x > 0 ? 50.0f : -45.0f;
        finger.SetLocalEuler({0, 0, a * width / 180});
    }
}

/// Points the overlay's finger at a world point, in the HUD's space.
void PointFinger(glm::vec3 aim, const Puppet* tiltFor) {
    PlayGuideCastleUIManager* overlay = Overlay();
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    if (!overlay || !overlay->fingerRect || !picking || !picking->cam) return;
    engine::Node& finger = overlay->fingerRect->GetNode();
    finger.SetActive(true);
    AimFinger(finger, overlay->fingerSizeVector2.x, *picking->cam, aim, tiltFor);
}

/// Where a marker of the HUD shows on the screen, in pixels from the top left.
std::optional<glm::vec2> MarkerOnScreen(const engine::Node& marker) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return std::nullopt;
    return ui->LocalToScreen(marker, {0, 0});
}

/// Points the finger at a HUD marker, upright.
void PointFingerAtMarker(const engine::Node& marker) {
    PlayGuideCastleUIManager* overlay = Overlay();
    engine::UiSystem* ui = engine::UiSystem::Current();
    const std::optional<glm::vec2> screen = MarkerOnScreen(marker);
    if (!overlay || !overlay->fingerRect || !ui || !screen) return;
    engine::Node& finger = overlay->fingerRect->GetNode();
    finger.SetActive(true);
    if (finger.Parent())
        if (auto local = ui->ScreenToLocal(*finger.Parent(), *screen)) levelui::PlaceLocal(finger, {*local, 0});
    finger.SetLocalEuler({0, 0, 0});
}

/// The point at the guide's height above the box that shows under a HUD marker; guided models are laid there, over
/// the pile.
std::optional<glm::vec3> UnderMarker(const engine::Node& marker) {
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    const std::optional<glm::vec2> screen = MarkerOnScreen(marker);
    if (!picking || !picking->cam || !screen) return std::nullopt;
    const engine::Ray ray = picking->cam->ScreenRay(*screen);
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    const float along = (kGuideLayHeight - ray.origin.y) / ray.direction.y;
    if (along <= 0) return std::nullopt;
    return ray.origin + ray.direction * along;
}

/// Where a finger points at a model: over its top, a little in front of it.
glm::vec3 FingerAim(const Puppet& model) {
    const glm::vec3 e = Extent(model);
    return model.GetNode().Position() + model.GetNode().Up() * e.y + kForward * glm::length(e);
}

void PointFingerAt(const Puppet& model) {
    PointFinger(FingerAim(model), &model);
}

void ShowThreeMatchTip(const std::string& key) {
    if (PlayGuideCastleUIManager* overlay = Overlay()) {
        levelui::SetActive(overlay->tipVirusEgg, false);
        overlay->showTip3Boom(key);
    }
}

/// Sets the three-match tip in the gap between the two guided models at the back and the one in front, so that
/// it covers none of them.
void PlaceTipBetweenGuided(const PlayerGuideManager& guide) {
    PlayGuideCastleUIManager* overlay = Overlay();
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!overlay || !overlay->tip3BoomTip || !picking || !picking->cam || !ui || !guide.mostMidPp) return;
    engine::Node& tip = *overlay->tip3BoomTip;
    if (!tip.Parent()) return;
    float backY = 0;
    int backs = 0;
    for (const auto& model : guide.puppetSOnUnPick) {
        if (!model || model == guide.mostMidPp) continue;
        backY += picking->cam->WorldToScreen(model->GetNode().Position()).y;
        ++backs;
    }
    if (backs == 0) return;
    const glm::vec3 front = picking->cam->WorldToScreen(guide.mostMidPp->GetNode().Position());
    const glm::vec2 between(front.x, (backY / static_cast<float>(backs) + front.y) * 0.5f);
    const auto local = ui->ScreenToLocal(*tip.Parent(), between);
    if (!local) return;
    if (auto* rect = tip.Find<engine::UiRect>()) rect->anchoredPosition.y = local->y;
    tip.SetLocalPosition({tip.LocalPosition().x, local->y, tip.LocalPosition().z});
}

/// Sets the three-match tip under the guided models laid in a row, clear of their length, so that it covers none of
/// them and they cover none of its text.
void PlaceTipBelowGuided(const PlayerGuideManager& guide) {
    // Half a laid model's length and a small gap, in the tip's canvas units.
    constexpr float kModelHalfLength = 80;
    constexpr float kGap = 16;
    PlayGuideCastleUIManager* overlay = Overlay();
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!overlay || !overlay->tip3BoomTip || !picking || !picking->cam || !ui) return;
    engine::Node& tip = *overlay->tip3BoomTip;
    if (!tip.Parent()) return;
    std::optional<float> lowest;
    for (const auto& model : guide.puppetSOnUnPick) {
        if (!model) continue;
        const glm::vec3 screen = picking->cam->WorldToScreen(model->GetNode().Position());
        const auto local = ui->ScreenToLocal(*tip.Parent(), {screen.x, screen.y});
        if (local && (!lowest || local->y < *lowest)) lowest = local->y;
    }
    if (!lowest) return;
    auto* rect = tip.Find<engine::UiRect>();
    const float halfTip = rect ? rect->sizeDelta.y * 0.5f : 0;
    const float y = *lowest - kModelHalfLength - kGap - halfTip;
    if (rect) rect->anchoredPosition.y = y;
    tip.SetLocalPosition({tip.LocalPosition().x, y, tip.LocalPosition().z});
}

/// Holds a guided pickup still where the guide lays it. A pickup dropped in this very frame has not started yet and
/// so has not taken its body; the body is found on its object then, or it would fall back into the pile.
void HoldPickup(PickInfo& pick) {
    engine::RigidBody* body = pick.rigidbodyThis.Get();
    if (!body) body = pick.GetNode().Find<engine::RigidBody>();
    if (!body) return;
    body->SetVelocity(glm::vec3(0));
    body->SetKinematic(true);
}

/// A pickup lifted above the dim for its step: on the guide's layer, outlined, and held still where the step lays
/// it; its body stays, kinematic, as the pickup draws where its body says.
void LiftPickup(PickInfo& pick) {
    pick.SetLayer(PlayerGuideManager::guideOverlayLayer);
    pick.ShowShappeLine();
    pick.TurnShadow(false);
    pick.TurnReceiveShadow(false);
    HoldPickup(pick);
}

glm::vec3 ScenePoint() {
    return SceneManger::instance ? SceneManger::instance->GetNode().Position() : glm::vec3(0);
}

/// Nothing was found to guide: the cover goes and picking opens again, so the level is not left locked.
void GiveUpStep(PlayerGuideManager& guide) {
    CloseGuide();
    ShowOverlayMask(false);
    RestorePicking();
    guide.state = PlayerGuideManager::kDone;
}

}  // namespace

void PlayerGuideManager::Init() {
    // The local records read and write the guide's progress through the manager from now on.
    UserDataManager& records = UserDataManager::Instance();
    if (records.guide) {
        state = records.guide->State();
        moneyState = records.guide->MoneyState();
    }
    records.guide = std::make_unique<ManagerGuideSteps>();
}

void PlayerGuideManager::InstallRoads() {
    ShellServices& roads = ShellServices::Get();
    roads.resetGuideState = [] { Instance().guidestateRESET(); };
    roads.loadGuideLogic = [](const std::string& sceneName) { return Instance().loadGuideLogic(sceneName); };
}

void PlayerGuideManager::Startup() {
    StartRoutine(LoadCor());
}

engine::Routine PlayerGuideManager::LoadCor() {
    BgTexManagerCastleIn::Instance().LoadTex();
    co_await engine::EndOfFrame();
    OnSceneLoad(std::string(ConstVariant::castleInSceneN));
    if (OnSceneLoaded) OnSceneLoaded();
}

engine::Promise<> PlayerGuideManager::loadGuideLogic(const std::string& sceneName) {
    engine::Promise<> done;
    StartRoutine(onSceneLoad(sceneName, done));
    return done;
}

engine::Routine PlayerGuideManager::onSceneLoad(std::string sceneName, engine::Promise<> done) {
    OnSceneLoad(sceneName);
    co_await engine::EndOfFrame();
    done.Resolve();
}

void PlayerGuideManager::OnSceneLoad(const std::string& /*sceneName*/) {
    state = 1;
    SceneModule* scenes = levelui::Module<SceneModule>();
    const std::string current = scenes ? scenes->curSceneName : std::string();
    // A step still waiting from an earlier level ends with that level.
    if (step_) StopRoutine(step_);
    step_ = {};
    if (current == ConstVariant::castleInSceneN) {
        LevelModule* levels = levelui::Module<LevelModule>();
        const int level = levels ? levels->GetLevelData().CurLevel : 0;
        // The levels that open with a guided step: the guide state it sets and the step.
        struct LevelStep {
            int level;
            int state;
            engine::Routine (PlayerGuideManager::*step)();
        };
        static constexpr LevelStep kLevelSteps[] = {
            {1, 2, &PlayerGuideManager::Guide1},        {3, 6, &PlayerGuideManager::Guide4},
            {5, 8, &PlayerGuideManager::Guide5},        {7, 10, &PlayerGuideManager::Guide6},
            {8, 10, &PlayerGuideManager::guide_hammer}, {9, 12, &PlayerGuideManager::Guide7},
            {10, 12, &PlayerGuideManager::guide_star},  {18, 12, &PlayerGuideManager::guide_modelRocket},
        };
        for (const LevelStep& entry : kLevelSteps) {
            if (entry.level != level) continue;
            state = entry.state;
            step_ = StartRoutine((this->*entry.step)());
            break;
        }
        StartRoutine(delayUnlockState());
        return;
    }
    if (current == ConstVariant::castleDaEInSceneN && PupeManager::instance && PupeManager::instance->daeGuideLevel)
        step_ = StartRoutine(dae_Guide1());
}

engine::Routine PlayerGuideManager::delayUnlockState() {
    co_await engine::Seconds(1);
    guideState = false;
}

bool PlayerGuideManager::IsInGuide() const {
    return GuidePanel::isguiding;
}

bool PlayerGuideManager::HoldsLevelClock() {
    if (GuidePanel::isguiding) return true;
    return clockHeldIn_ && SceneManger::instance && clockHeldIn_.Get() == &SceneManger::instance->GetNode();
}

bool PlayerGuideManager::IsSelectRight(const Puppet& puppet) const {
    for (const auto& entry : puppetSOnUnPick)
        if (entry.Get() == &puppet) return true;
    return false;
}

bool PlayerGuideManager::IsPickAndRight(Puppet& puppet) {
    if (!hasUnPickList || !IsSelectRight(puppet)) return false;
    if (!puppetSOnUnPick.empty() && puppetSOnUnPick.front().Get() == &puppet)
        if (PlayGuideCastleUIManager* overlay = Overlay()) overlay->HideFinger();
    std::erase_if(puppetSOnUnPick, [&](const engine::Handle<Puppet>& entry) { return entry.Get() == &puppet; });
    state += 1;
    if (puppetSOnUnPick.empty()) {
        CloseGuide();
        ShowOverlayMask(false);
        const bool gooseGuide = PupeManager::instance && PupeManager::instance->daeGuideLevel;
        if (state <= 5 && !gooseGuide) {
            guideState = true;
            if (SceneManger::instance) clockHeldIn_ = SceneManger::instance->NodeHandle();
            step_ = StartRoutine(Guide2(engine::Handle<Puppet>(&puppet)));
        }
    }
    puppet.DisShowShappeLine();
    return true;
}

bool PlayerGuideManager::IsPickAndRight(PickInfo& pick) {
    if (rocketPicked.Get() != &pick) return false;
    state += 1;
    RestorePicking();
    if (PlayGuideCastleUIManager* overlay = Overlay()) {
        overlay->HideMask();
        levelui::SetActive(overlay->tipPickRocket, false);
        overlay->HideFinger();
    }
    return true;
}

bool PlayerGuideManager::IsPickAndRightStar(PickInfo& pick) {
    const auto found = std::find_if(starPickInfoList.begin(), starPickInfoList.end(),
                                    [&](const engine::Handle<PickInfo>& entry) { return entry.Get() == &pick; });
    if (found == starPickInfoList.end()) return false;
    state += 1;
    if (found == starPickInfoList.begin())
        if (PlayGuideCastleUIManager* overlay = Overlay()) {
            overlay->HideFinger();
            levelui::SetActive(overlay->tipPickStar, false);
        }
    starPickInfoList.erase(found);
    if (starPickInfoList.empty()) {
        RestorePicking();
        ShowOverlayMask(false);
    }
    return true;
}

bool PlayerGuideManager::IsPickAndRightMoney(Puppet& puppet) {
    if (!hasMoney2PickList) return false;
    const auto found = std::find_if(puppetSMoney2Pick.begin(), puppetSMoney2Pick.end(),
                                    [&](const engine::Handle<Puppet>& entry) { return entry.Get() == &puppet; });
    if (found == puppetSMoney2Pick.end()) return false;
    PlayerGuideMoneyUIManager* overlay = PlayerGuideMoneyUIManager::instance.Get();
    if (overlay && mostMidPp.Get() == &puppet) levelui::SetActive(overlay->fingerRect, false);
    puppetSMoney2Pick.erase(found);
    moneyState += 1;
    if (puppetSMoney2Pick.empty()) {
        if (overlay) levelui::SetActive(overlay->mask, false);
        RestorePicking();
        if (overlay) levelui::SetActive(overlay->tip, false);
    }
    puppet.DisShowShappeLine();
    return true;
}

// Steps.

/// Opens a step on toys of the pile: picking narrows to a layer, the dim shows, and only the step's toys, none as
/// yet, are right to pick.
static void BeginToyStep(PlayerGuideManager& guide, const char* layer = PlayerGuideManager::guideOverlayLayer) {
    NarrowPicking(layer);
    ShowOverlayMask(true);
    guide.puppetSOnUnPick.clear();
    guide.hasUnPickList = true;
}

/// Collects up to three models of a type from a list, skipping its first entry.
static void CollectGuided(PlayerGuideManager& guide, const std::vector<engine::Handle<Puppet>>& from,
                          const std::string& type) {
    guide.puppetSOnUnPick.clear();
    guide.hasUnPickList = true;
    for (std::size_t i = 1; i < from.size() && guide.puppetSOnUnPick.size() < 3; ++i)
        if (from[i] && from[i]->typeP == type) guide.puppetSOnUnPick.push_back(from[i]);
}

engine::Routine PlayerGuideManager::Guide1() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    const std::string guided = "M_brellow_1_yellow";
    guidePanelData cover;
    cover.justCover = true;
    OpenGuide(cover);
    BeginToyStep(*this);
    while (!BoxFitted()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    while (!PileLoaded()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    CollectGuided(*this, PupeManager::instance->goalS, guided);
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    for (auto& model : puppetSOnUnPick) Prepare(*model);
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    ForgetGone(puppetSOnUnPick);
    LayOut(*this, ScenePoint() + kUp * kGuideLayerHeight, InBox);
    if (mostMidPp) PointFingerAt(*mostMidPp);
    ShowThreeMatchTip("Guide_1");
    PlaceTipBetweenGuided(*this);
    state = 1;
}

engine::Routine PlayerGuideManager::Guide2(engine::Handle<Puppet> triggerPuppet) {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    while (triggerPuppet && !triggerPuppet->inStack) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    co_await engine::Seconds(0.9f);
    guidePanelData explain;
    explain.couldClickOutside = true;
    explain.isMultiLauguage = true;
    explain.bkText = "Guide_2";
    explain.bktextEase = {-100, 350};
    if (auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer)))
        if (auto* goals = dynamic_cast<CastleGoalDisplayer*>(window->viewBehaviour())) {
            explain.uiObjs = goals->getAllChidren();
            // The bubble hangs under the goals it explains, wherever the screen has put them.
            explain.bktextPos = goals->GetNode().Position();
            explain.bktextEase = {0, -kGoalBubbleDrop};
        }
    explain.onClose = [] {
        RestorePicking();
        PlayerGuideManager& guide = PlayerGuideManager::Instance();
        guide.guideState = false;
        clockHeldIn_ = {};
        guide.state = kDone;
    };
    OpenGuide(std::move(explain));
}

engine::Routine PlayerGuideManager::ToolStep(int tool) {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    static const char* const kTexts[] = {"Guide_4", "Guide_5", "Guide_6", "Guide_7"};
    const bool spring = tool == 1;
    if (spring) {
        while (!RockStack::instance || RockStack::instance->puppetStackSHadCrash.empty()) {
            if (!scene) co_return;
            co_await engine::EndOfFrame();
        }
    } else {
        while (!UIManager::Get() || !UIManager::Get()->tweenDone) {
            if (!scene) co_return;
            co_await engine::EndOfFrame();
        }
    }
    state += 1;
    if (spring) {
        ShowOverlayMask(true);
        if (UIManager* hud = UIManager::Get())
            if (engine::Node* button = hud->magicToolSpring.Get()) magicToolSInitParent = button->ParentHandle();
    }
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::castleinBottom));
    auto* bar = window ? dynamic_cast<castleinBottom*>(window->viewBehaviour()) : nullptr;
    if (!bar) co_return;
    const engine::Handle<engine::Node> anchors[] = {bar->guideRocket, bar->guidespring, bar->guidefanRocket,
                                                    bar->guideMagicBar};
    engine::Node* anchor = anchors[tool].Get();
    if (!anchor) co_return;
    guidePanelData spot;
    spot.uiPos = anchor->Position();
    if (auto* image = anchor->Find<engine::Image>()) spot.sprite = image->sprite;
    spot.isMultiLauguage = true;
    spot.bkText = kTexts[tool];
    spot.fingerPos = anchor->Position();
    spot.fingerRot = 180;
    spot.fingerEase = {0, 50};
    if (spring) spot.size = {100, 120};
    OpenGuide(std::move(spot));
}

engine::Routine PlayerGuideManager::Guide4() {
    return ToolStep(0);
}
engine::Routine PlayerGuideManager::Guide5() {
    return ToolStep(1);
}
engine::Routine PlayerGuideManager::Guide6() {
    return ToolStep(2);
}
engine::Routine PlayerGuideManager::Guide7() {
    return ToolStep(3);
}

engine::Routine PlayerGuideManager::guide_hammer() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    const std::string guided = "special_2_red";
    BeginToyStep(*this);
    while (!BoxFitted()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    while (!PileLoaded()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    CollectGuided(*this, PupeManager::instance->unGoalS, guided);
    const engine::Handle<Puppet> hammerBox = EventBox(1049);
    if (Puppet* box = hammerBox.Get()) {
        LiftOverDim(*box);
        if (engine::RigidBody* body = box->rigidbodyThis.Get()) {
            body->mass = 9999;
            body->linearDamping = 0;
        }
        box->GetNode().SetLocalPosition({-1.73f, 0, 2.45f});
        const int ui = engine::LayerNamed("UI");
        for (std::size_t i = 0; i < box->GetNode().ChildCount(); ++i) box->GetNode().Child(i).SetLayer(ui);
    }
    OpenBoxCover(hammerBox);
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    for (auto& model : puppetSOnUnPick) Prepare(*model);
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    ForgetGone(puppetSOnUnPick);
    static const glm::vec3 kSpots[] = {
        {0, kGuideLayHeight, -2.14f}, {2.22f, kGuideLayHeight, -2.14f}, {-2.22f, kGuideLayHeight, -2.14f}};
    for (std::size_t i = 0; i < puppetSOnUnPick.size(); ++i) {
        engine::Node& node = puppetSOnUnPick[i]->GetNode();
        FaceCamera(node);
        node.SetLocalPosition(kSpots[i]);
    }
    mostMidPp = puppetSOnUnPick.front();
    PointFingerAt(*mostMidPp);
    ShowThreeMatchTip("Guide_14");
    PlaceTipBelowGuided(*this);
    state = kDone;
}

engine::Routine PlayerGuideManager::PickupStep(bool star) {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    guidePanelData cover;
    cover.justCover = true;
    cover.onClose = [] {
        // The pickup was tapped: its tip and the dim go with the step.
        ShowOverlayMask(false);
        RestorePicking();
        PlayerGuideManager::Instance().state = kDone;
    };
    OpenGuide(std::move(cover));
    NarrowPicking();
    ShowOverlayMask(true);
    while (!BoxFitted()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    while (!PileLoaded()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    while (!SceneManger::instance || SceneManger::instance->sceneLoadDone == 0) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    const auto& drops = star ? SceneManger::instance->starPickedList : SceneManger::instance->rocketPickedList;
    PickInfo* pick = nullptr;
    for (const auto& drop : drops)
        if (drop && (pick = drop->Find<PickInfo>())) break;
    if (!pick) {
        GiveUpStep(*this);
        co_return;
    }
    specialObjSOnUnPick = engine::Handle<PickInfo>(pick);
    LiftPickup(*pick);
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    PlayGuideCastleUIManager* overlay = Overlay();
    // The markers stand on the HUD: the pickup is laid above the box under one, and the finger points at the other.
    if (overlay && overlay->specialItemPos && specialObjSOnUnPick)
        if (const auto point = UnderMarker(*overlay->specialItemPos))
            specialObjSOnUnPick->GetNode().SetPosition(*point);
    if (overlay && overlay->fingerPos) PointFingerAtMarker(*overlay->fingerPos);
    ShowThreeMatchTip(star ? "Guide_9" : "Guide_13");
    state = kDone;
}

engine::Routine PlayerGuideManager::guide_star() {
    return PickupStep(true);
}

engine::Routine PlayerGuideManager::guide_modelRocket() {
    return PickupStep(false);
}

engine::Routine PlayerGuideManager::dae_Guide1() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    guidePanelData cover;
    cover.justCover = true;
    OpenGuide(cover);
    // No model sits on this layer: nothing can be picked while the step prepares.
    BeginToyStep(*this, "Defaut");
    while (!BoxFitted()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    while (!PileLoaded()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    CollectGuided(*this, PupeManager::instance->goalS, PupeManager::instance->get1GoalPpType());
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    for (auto& model : puppetSOnUnPick) Prepare(*model);
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    ForgetGone(puppetSOnUnPick);
    const InsideTest inFunnel = [](glm::vec3 p) {
        auto* pipe = SceneManger::instance ? SceneManger::instance->puppePipeScreenFit.Get() : nullptr;
        return pipe && pipe->isPosInPipe(p);
    };
    LayOut(*this, ScenePoint() + kUp * kGuideLayerHeight, inFunnel);
    if (mostMidPp) PointFingerAt(*mostMidPp);
    ShowThreeMatchTip("Guide_1");
    PlaceTipBetweenGuided(*this);
    state = 1;
    co_await engine::Seconds(0.8f);
    NarrowPicking();
}

engine::Routine PlayerGuideManager::dae_Guide2(engine::Handle<Puppet> triggerPuppet) {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    while (triggerPuppet && !triggerPuppet->inStack) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    co_await engine::Seconds(0.9f);
    guidePanelData explain;
    explain.couldClickOutside = true;
    explain.isMultiLauguage = true;
    explain.bkText = "Guide_2";
    explain.onClose = [] {
        RestorePicking();
        PlayerGuideManager::Instance().state = kDone;
    };
    OpenGuide(std::move(explain));
}

// Steps that no level entry starts.

namespace {

void LayPickupOverScene(PickInfo& pick) {
    // At the height the guide lays its toys, over the pile and under the camera, in the pickup's upright pose, which
    // faces the camera.
    const glm::vec3 scene = ScenePoint();
    pick.GetNode().SetPosition({scene.x, kGuideLayHeight, scene.z});
    pick.GetNode().SetLocalEuler({0, 0, 0});
}

/// A tip shown on top of the HUD, last among its children so that nothing of the HUD covers it.
void ShowTipOnTop(engine::Node* tip) {
    if (!tip) return;
    tip->SetActive(true);
    if (UIManager* hud = UIManager::Get()) tip->SetParent(engine::Handle<engine::Node>(&hud->GetNode()), true);
    tip->SetAsLastSibling();
}

CastleGoalDisplayer* GoalDisplay() {
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer));
    return window ? dynamic_cast<CastleGoalDisplayer*>(window->viewBehaviour()) : nullptr;
}

bool HudSlidIn() {
    UIManager* hud = UIManager::Get();
    return hud && hud->tweenDone;
}

/// The list's first pickup found on the drop objects.
PickInfo* FirstPickup(const std::vector<engine::Handle<engine::Node>>& drops) {
    for (const auto& drop : drops)
        if (drop)
            if (PickInfo* pick = drop->Find<PickInfo>()) return pick;
    return nullptr;
}

}  // namespace

engine::Routine PlayerGuideManager::Guide3() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    const auto goalsShown = [] {
        CastleGoalDisplayer* goals = GoalDisplay();
        return goals && goals->displayDone;
    };
    while (!BoxFitted() || !PileLoaded() || !goalsShown() || !HudSlidIn()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    co_await engine::RealSeconds(0.1f);
    if (!scene) co_return;
    NarrowPicking();
    state += 1;
    CastleGoalDisplayer* goals = GoalDisplay();
    const int icons = goals ? goals->IconCount() : 0;
    engine::Handle<CastleGoalPuppetIcon> icon;
    for (int i = goals ? static_cast<int>(goals->GetNode().ChildCount()) - 1 : -1; i >= 0 && !icon; --i)
        icon = goals->GetCastleGoalPuppetIcon(i);
    puppetSOnUnPick.clear();
    hasUnPickList = true;
    if (icon && icons > 0) puppetSOnUnPick = PupeManager::instance->GetTheTypePuppetS(icon->showType);
    ForgetGone(puppetSOnUnPick);
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    ShowOverlayMask(true);
    for (auto& model : puppetSOnUnPick) Prepare(*model);
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    ForgetGone(puppetSOnUnPick);
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    // Laid as the first step lays its toys, but the side toys stand only their own size behind the middle one.
    Puppet& first = *puppetSOnUnPick[0];
    mostMidPp = puppetSOnUnPick[0];
    const glm::vec3 base = ScenePoint() + kUp * kGuideLayerHeight;
    const float e0 = glm::length(Extent(first));
    PlaceFirstInside(
        first, [&](float g) { return base + kForward * (e0 + 0.1f) * g; }, InBox);
    for (std::size_t i = 1; i < puppetSOnUnPick.size() && i < 3; ++i) {
        Puppet& side = *puppetSOnUnPick[i];
        const float ei = glm::length(Extent(side));
        const float s = i == 1 ? 1.0f : -1.0f;
        PlaceFirstInside(
            side, [&](float g) { return base + kBack * (e0 + g * ei) + kRight * s * (ei + g * ei); }, InBox);
    }
    PointFingerAt(first);
    if (PlayGuideCastleUIManager* overlay = Overlay()) {
        levelui::SetActive(overlay->tipVirusEgg, true);
        levelui::SetActive(overlay->tip3BoomTip, false);
        // The goal's icon stands over the dim beside its tip; tapping the tip ends the step.
        levelui::SetActive(overlay->goalsIconTip, true);
    }
    if (icon) {
        // The icon is lifted over the HUD and its dim where it stands: the goal display keeps laying it out, in its
        // own canvas's units, whatever the screen's shape.
        liftedGoalIcon_ = icon->NodeHandle();
        engine::UiCanvas& lift = icon->GetNode().Add<engine::UiCanvas>();
        lift.overrideSorting = true;
        lift.sortingOrder = kOverHudOrder;
        liftedGoalIconCanvas_ = engine::Handle<engine::UiCanvas>(&lift);
    }
}

void PlayerGuideManager::EndGoalStep() {
    if (liftedGoalIcon_) {
        for (auto& model : puppetSOnUnPick) {
            if (!model || model->inStack) continue;
            model->DisShowShappeLine();
            model->SetLayer("Puppet");
            model->TurnShadow(true);
            model->TurnShadowProxy(true);
            model->TurnReceiveShadow(true);
            model->Setkinematic(false, -1);
        }
        puppetSOnUnPick.clear();
    }
    if (liftedGoalIconCanvas_) engine::Destroy(engine::Handle<engine::Object>(liftedGoalIconCanvas_.Get()));
    liftedGoalIcon_ = {};
    liftedGoalIconCanvas_ = {};
}

void PlayerGuideManager::Guide8() {
    state += 1;
    PlayGuideEntryUIManager::CastleScreen& screen = PlayGuideEntryUIManager::Screen();
    if (screen.hideTipMask) screen.hideTipMask();
    if (PlayGuideEntryUIManager* overlay = PlayGuideEntryUIManager::instance.Get())
        overlay->Show(screen.hardLevel ? screen.hardLevel() : PlayGuideEntryUIManager::kNormal);
    if (CastleModule* castles = levelui::Module<CastleModule>()) {
        castles->castleCombineCount = 1;
        castles->castleCombineCountCache = 1;
    }
}

engine::Routine PlayerGuideManager::Guide8_1Cor() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    while (!BoxFitted() || !PileLoaded() || !SceneManger::instance || SceneManger::instance->sceneLoadDone <= 1) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    PickInfo* pick = FirstPickup(SceneManger::instance->rocketPickedList);
    if (!pick) {
        GiveUpStep(*this);
        co_return;
    }
    state += 1;
    // The cover lets the level's picking tell the guide which pickup was taken, and goes with the rocket.
    guidePanelData cover;
    cover.justCover = true;
    cover.onClose = [] { ShowOverlayMask(false); };
    OpenGuide(std::move(cover));
    NarrowPicking();
    ShowOverlayMask(true);
    rocketPicked = engine::Handle<PickInfo>(pick);
    LiftPickup(*pick);
    co_await engine::NextPhysicsStep();
    if (!scene || !rocketPicked) co_return;
    LayPickupOverScene(*rocketPicked);
    PointFinger(rocketPicked->GetNode().Position() + kForward * 0.2f, nullptr);
    if (PlayGuideCastleUIManager* overlay = Overlay()) ShowTipOnTop(overlay->tipPickRocket.Get());
}

engine::Routine PlayerGuideManager::Guide9() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    while (!BoxFitted() || !PileLoaded() || !SceneManger::instance || SceneManger::instance->sceneLoadDone < 2) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    starPickInfoList.clear();
    for (const auto& drop : SceneManger::instance->starPickedList)
        if (drop)
            if (PickInfo* pick = drop->Find<PickInfo>()) starPickInfoList.emplace_back(pick);
    if (starPickInfoList.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    // Picking hands star pickups to the guide only while the guide counts a star step, so the step keeps the count
    // there: the dim and the narrowed picking go with the last star.
    state = std::clamp(state + 1, 11, 12);
    NarrowPicking();
    ShowOverlayMask(true);
    for (auto& pick : starPickInfoList) {
        LiftPickup(*pick);
        LayPickupOverScene(*pick);
    }
    co_await engine::NextPhysicsStep();
    if (!scene) co_return;
    std::erase_if(starPickInfoList, [](const engine::Handle<PickInfo>& pick) { return !pick; });
    if (starPickInfoList.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    const glm::vec3 base = ScenePoint() + kUp * kGuideLayHeight;
    for (std::size_t i = 0; i < starPickInfoList.size() && i < 2; ++i) {
        const float s = i == 0 ? 1.0f : -1.0f;
        for (float g : kLayoutFactors) {
            const glm::vec3 at = base + kRight * s * g;
            if (!InBox(at)) continue;
            starPickInfoList[i]->GetNode().SetPosition(at);
            break;
        }
    }
    PointFinger(starPickInfoList.front()->GetNode().Position() + kForward * 0.5f, nullptr);
    if (PlayGuideCastleUIManager* overlay = Overlay(); overlay && overlay->tipPickStar) {
        ShowTipOnTop(overlay->tipPickStar.Get());
        if (auto* rect = overlay->tipPickStar->Find<engine::UiRect>()) rect->anchoredPosition.x = 0;
    }
}

engine::Routine PlayerGuideManager::Guide10Cor() {
    PlayGuideEntryUIManager::CastleScreen& screen = PlayGuideEntryUIManager::Screen();
    while (!screen.readyForStarGuide || !screen.readyForStarGuide()) co_await engine::EndOfFrame();
    state += 1;
    if (PlayGuideEntryUIManager* overlay = PlayGuideEntryUIManager::instance.Get()) overlay->GuideCollectStar();
    if (screen.listenToCollectorClick && !collectorClick_)
        collectorClick_ = screen.listenToCollectorClick([] { PlayerGuideManager::Instance().Guide10Click(); });
}

void PlayerGuideManager::Guide10Click() {
    state += 1;
    if (PlayGuideEntryUIManager* overlay = PlayGuideEntryUIManager::instance.Get()) overlay->GuideCollectStarEnd();
    PlayGuideEntryUIManager::CastleScreen& screen = PlayGuideEntryUIManager::Screen();
    if (collectorClick_ && screen.stopListeningToCollectorClick) screen.stopListeningToCollectorClick(collectorClick_);
    collectorClick_ = 0;
}

engine::Routine PlayerGuideManager::GuideMoney() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    PlayerGuideMoneyUIManager* overlay = PlayerGuideMoneyUIManager::instance.Get();
    NarrowPicking();
    if (overlay) levelui::SetActive(overlay->mask, true);
    while (!BoxFitted() || !PileLoaded()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    puppetSMoney2Pick.clear();
    hasMoney2PickList = true;
    const auto& goals = PupeManager::instance->goalS;
    for (std::size_t i = 1; i < goals.size() && puppetSMoney2Pick.size() < 3; ++i)
        if (goals[i]) puppetSMoney2Pick.push_back(goals[i]);
    const auto giveUp = [] {
        if (PlayerGuideMoneyUIManager* coins = PlayerGuideMoneyUIManager::instance.Get())
            levelui::SetActive(coins->mask, false);
        RestorePicking();
    };
    if (puppetSMoney2Pick.empty()) {
        giveUp();
        co_return;
    }
    for (auto& model : puppetSMoney2Pick) {
        model->SetLayer(guideOverlayLayer);
        model->ShowShappeLine(false, false);
        model->Setkinematic(true, -1);
    }
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    ForgetGone(puppetSMoney2Pick);
    if (!scene || puppetSMoney2Pick.empty()) {
        if (scene) giveUp();
        co_return;
    }
    const glm::vec3 base = ScenePoint() + kUp * 3.0f;
    static constexpr float kMiddleFactors[] = {0.5f, 0.25f, 0, -0.25f, -0.5f};
    Puppet& first = *puppetSMoney2Pick[0];
    mostMidPp = puppetSMoney2Pick[0];
    const float e0 = glm::length(Extent(first));
    for (float g : kMiddleFactors) {
        const glm::vec3 at = base + kForward * e0 * g;
        if (!InBox(at)) continue;
        first.GetNode().SetPosition(at);
        LogPlacement(first, at);
        break;
    }
    for (std::size_t i = 1; i < puppetSMoney2Pick.size() && i < 3; ++i) {
        Puppet& side = *puppetSMoney2Pick[i];
        const float ei = glm::length(Extent(side));
        const float s = i == 1 ? 1.0f : -1.0f;
        PlaceFirstInside(
            side, [&](float g) { return base + kBack * (e0 + ei + g * ei) + kRight * s * (ei + g * ei); }, InBox);
    }
    overlay = PlayerGuideMoneyUIManager::instance.Get();
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (overlay && overlay->fingerRect && picking && picking->cam && ui) {
        engine::Node& finger = overlay->fingerRect->GetNode();
        finger.SetActive(true);
        // A finger shown for the first time has not been laid out in its canvas yet: lay it out, so that it moves
        // from where it stands.
        ui->RunLayout();
        AimFinger(finger, overlay->fingerSizeVector2.x, *picking->cam, FingerAim(first), &first);
    }
    if (overlay) levelui::SetActive(overlay->tip, true);
    moneyState += 1;
}

engine::Routine PlayerGuideManager::guide_Keybox() {
    // The step ends with its level scene.
    const engine::Handle<SceneManger> scene(levelui::Ptr(SceneManger::instance));
    BeginToyStep(*this);
    while (!BoxFitted() || !PileLoaded()) {
        if (!scene) co_return;
        co_await engine::EndOfFrame();
    }
    CollectGuided(*this, PupeManager::instance->unGoalS, "special_4");
    const engine::Handle<Puppet> keyBox = EventBox(1053);
    if (Puppet* box = keyBox.Get()) {
        box->GetNode().SetPosition(box->GetNode().Position() + kUp * 8.0f);
        LiftOverDim(*box);
        box->ShowShappeLine(false, false);
        box->Setkinematic(true, -1);
    }
    OpenBoxCover(keyBox);
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    for (auto& model : puppetSOnUnPick) Prepare(*model);
    co_await engine::EndOfFrame();
    co_await engine::NextPhysicsStep();
    ForgetGone(puppetSOnUnPick);
    if (!scene) co_return;
    if (puppetSOnUnPick.empty()) {
        GiveUpStep(*this);
        co_return;
    }
    // Turned to face the camera, as the hammer step turns its toys.
    for (auto& model : puppetSOnUnPick) FaceCamera(model->GetNode());
    LayOut(*this, ScenePoint() + kUp * 8.0f, InBox);
    if (mostMidPp) PointFingerAt(*mostMidPp);
    ShowThreeMatchTip("Guide_1");
    PlaceTipBelowGuided(*this);
    state = kDone;
}

}  // namespace Tandu::Game
