/*
 * Prepares a level scene for play and offers the measurements, pool and strike that its tools
 * share. Start finds the scene's parts and runs HideLoadingCor, which waits for the pile, drops
 * bonuses on it and plays the chosen start tools. Progress is counted in sceneLoadDone, which that
 * path brings to 2. Flyers leave from HUD points converted to world points just above the pile; a
 * Rocket deactivates its node on arrival, and the routines here watch for that before they pool
 * the flyer and apply its effect.
 */
#include "level/play/SceneManger.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/render/SelectionManage.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/PuppetTrigger.h"
#include "level/play/GameTimer.h"
#include "level/play/LevelLinks.h"
#include "level/play/PlayerControl.h"
#include "level/play/Rocket.h"
#include "level/play/Trellis.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/UIManager.h"
#include "shell/Game.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

ENGINE_COMPONENT(SceneManger)

using Qv::RDCenter::Vista::QvVista;

namespace {
constexpr float kStartDelay = 0.1f;
constexpr float kBurstSeconds = 2;
constexpr float kFadeSeconds = 0.15f;
constexpr float kRocketGap = 0.1f;
/// How far above the pile top the level's flyers travel.
constexpr float kFlightAbovePile = 2;
constexpr float kStrikeStep = 0.08f;
constexpr float kSwell = 1.5f;
constexpr float kShrunk = 0.01f;
constexpr std::int32_t kStreakRocketLevel = 18;
constexpr std::int32_t kStarLevel = 10;
constexpr std::int32_t kMaxStreakRockets = 3;
constexpr std::int32_t kItemRocket = 4;
constexpr std::int32_t kItemExtraTime = 5;

PupeManager* Models() {
    return PupeManager::instance.Get();
}

bool Unlocked(SystemFunction function) {
    auto* unlocks = LevelLinks::Module<SystemUnlockModule>();
    return unlocks && unlocks->IsSystemUnlock(function);
}

/// Seconds of the current state of the animated object's clip player, or 1 when it has none.
float AnimatedSeconds(const engine::Node& object) {
    auto* player = object.FindInChildren<engine::ClipPlayer>(true);
    if (!player) return 1;
    std::string clip(player->CurrentClip());
    // Before a clip is current, the one set to play on start stands in for it, so the length can
    // be asked for right after the object is cloned.
    if (clip.empty()) clip = player->playOnStart;
    if (clip.empty()) return 1;
    try {
        // The clip's length is turned into playing time: a 2 second clip at speed 2 lasts 1
        // second. A speed of 0 or less counts as 1, which avoids dividing by zero.
        return player->LengthOf(clip) / (player->speed > 0 ? player->speed : 1);
    } catch (const std::exception&) {
        return 1;
    }
}

glm::vec3 TopPoint(const Puppet& model) {
    const engine::Node& node = model.GetNode();
    // The offset follows the model's own up axis, so for a model lying on its side this point is
    // beside its centre and not above it.
    return node.Position() + node.Up() * model.bounds.extents.y;
}

engine::SceneCamera* LevelCamera() {
    return PlayerControl::instance ? PlayerControl::instance->cam.Get() : nullptr;
}
}  // namespace

// Only one instance stays registered. A second one destroys itself and returns before it touches
// the shared handle or sets up a pool.
void SceneManger::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<SceneManger>(this);
    auto* ui = engine::UiSystem::Current();
    // Without a UI system the default size stands in and both ratios are 1. A screen twice as wide
    // as defaultWidth gives a ratioX of 2.
    const glm::vec2 screen = ui ? ui->ScreenSize() : glm::vec2(defaultWidth, defaultHeight);
    ratioY = screen.y / defaultHeight;
    ratioX = screen.x / defaultWidth;
    initDone = true;
    // A mask of all layers is read as not set and is narrowed to the layer named by puppetLayer,
    // so that the height casts below hit that layer alone.
    if (puppetLayerMaks == engine::kAllLayers) puppetLayerMaks = engine::LayerBit(engine::LayerNamed(puppetLayer));
    mLevelModule = LevelLinks::Module<LevelModule>();
    if (!_PoolGameObj) _PoolGameObj = &GetNode().Add<Qv::RDCenter::PoolGameObj>();
}

void SceneManger::OnDestroy() {
    // The comparison matters when a duplicate is destroyed: the handle then belongs to the first
    // instance and has to survive.
    if (instance.Get() == this) instance = {};
}

void SceneManger::Start() {
    if (!puppeBoxScreenFit) {
        auto found = engine::World::Current().FindAll<PuppeBoxScreenFit>();
        if (!found.empty()) puppeBoxScreenFit = found.front();
    }
    if (!puppePipeScreenFit) {
        auto found = engine::World::Current().FindAll<Tandu::Game::puppePipeScreenFit>();
        if (!found.empty()) puppePipeScreenFit = found.front();
    }
    if (!_PuppetTrigger) {
        auto found = engine::World::Current().FindAll<PuppetTrigger>();
        if (!found.empty()) _PuppetTrigger = found.front();
    }
    // The drop points above the box, when the scene does not name them: the children of its "DropPoints".
    if (std::none_of(stackBackPosS.begin(), stackBackPosS.end(), [](const auto& point) { return bool(point); })) {
        engine::Node* points = nullptr;
        if (const engine::Scene* scene = GetNode().GetScene()) {
            for (std::size_t i = 0; i < scene->RootCount() && !points; ++i) {
                engine::Node& root = scene->RootAt(i);
                points = root.Name() == "DropPoints" ? &root : root.FindChild("DropPoints");
            }
        }
        // The children are taken in order and only if there are enough for every slot; with fewer,
        // all slots stay empty. Code that walks the slots therefore has to skip empty ones.
        if (points && points->ChildCount() >= stackBackPosS.size()) {
            for (std::size_t i = 0; i < stackBackPosS.size(); ++i) stackBackPosS[i] = &points->Child(i);
        }
    }
    // The count is cleared before the routine starts, because the routine and the tools it
    // launches only add to it.
    sceneLoadDone = 0;
    StartRoutine(HideLoadingCor());
}

// The point is made on first request and kept. It is placed at the middle of the box's top face,
// from the box limits at that moment; later changes of the box do not move it.
engine::Handle<engine::Node> SceneManger::SpringPosOut() {
    if (springPosOut) return springPosOut;
    std::unique_ptr<engine::Node> point = engine::Node::MakeLoose("SpringPosOut");
    engine::Node& made = *point;
    GetNode().AddChild(std::move(point));
    if (const PuppeBoxScreenFit* box = puppeBoxScreenFit.Get()) {
        made.SetPosition({(box->xMin + box->xMax) / 2, box->yMax, (box->zMin + box->zMax) / 2});
    }
    springPosOut = &made;
    return springPosOut;
}

// Projections.

float SceneManger::GetPuppetMaxHigh() const {
    // A wide box is cast down from the lid, and the height of its first contact is the pile top.
    // An empty box gives its floor, yMin; a missing box or physics system gives 0.
    const PuppeBoxScreenFit* box = puppeBoxScreenFit.Get();
    auto* physics = engine::PhysicsSystem::Current();
    if (!box || !physics) return 0;
    const glm::vec3 lid = box->boxTop ? box->boxTop->Position() : glm::vec3(0, box->yMax, 0);
    engine::QueryBox cast;
    cast.pose.position = lid;
    cast.halfExtents = {box->xMax - box->xMin, 1, box->zMax - box->zMin};
    const auto hit = physics->GetWorld().BoxCast(cast, glm::vec3(0, -1, 0), 1e6f, {.layers = puppetLayerMaks});
    return hit ? hit->point.y : box->yMin;
}

// Measures the pile only under the given footprint, by a cast from lid height at the position's x
// and z. When nothing is hit the result is yMax, unlike GetPuppetMaxHigh, which falls back to
// yMin.
float SceneManger::GetPuppetMaxHighOnPos(glm::vec3 pos, glm::vec3 sizeHalf) const {
    const PuppeBoxScreenFit* box = puppeBoxScreenFit.Get();
    auto* physics = engine::PhysicsSystem::Current();
    if (!box || !physics) return pos.y;
    const float lidHeight = box->boxTop ? box->boxTop->Position().y : box->yMax;
    engine::QueryBox cast;
    cast.pose.position = {pos.x, lidHeight, pos.z};
    cast.halfExtents = sizeHalf;
    const auto hit = physics->GetWorld().BoxCast(cast, glm::vec3(0, -1, 0), 1e6f, {.layers = puppetLayerMaks});
    return hit ? hit->point.y : box->yMax;
}

glm::vec3 SceneManger::GetScreenPos2WorldPosDepth(glm::vec3 worldPos, glm::vec3 screenPos) const {
    engine::SceneCamera* camera = LevelCamera();
    if (!camera) return worldPos;
    // Depth is measured along the camera's forward axis and not as a distance, so points of equal
    // depth lie on a plane parallel to the screen.
    const float depth = glm::dot(worldPos - camera->GetNode().Position(), camera->GetNode().Forward());
    const engine::Ray ray = camera->ScreenRay(glm::vec2(screenPos));
    const float along = glm::dot(ray.direction, camera->GetNode().Forward());
    if (std::abs(along) < 1e-6f) return worldPos;
    // The ray's length is found from its share of the forward axis. For a depth of 10, a ray
    // starting at the camera with a share of 0.8 has to run 12.5 units.
    const float t = (depth - glm::dot(ray.origin - camera->GetNode().Position(), camera->GetNode().Forward())) / along;
    return ray.origin + ray.direction * t;
}

// Finds the point that shows at the same place on screen as pos but lies at the depth of pos moved
// to height yOffest. Something drawn there covers pos from the camera's view.
glm::vec3 SceneManger::GetObjCameraPlanePos(glm::vec3 pos, float yOffest) const {
    engine::SceneCamera* camera = LevelCamera();
    if (!camera) return pos;
    const glm::vec3 screen = camera->WorldToScreen(pos);
    return GetScreenPos2WorldPosDepth({pos.x, yOffest, pos.z}, screen);
}

glm::vec3 SceneManger::GetObjCameraPlanePos(glm::vec3 pos, bool onAllPpTop, float boundsX, float boundsY,
                                            float boundsZ) const {
    // The bounds matter only for the local measurement; with onAllPpTop set they are ignored and
    // the top of the whole pile is used.
    const float h = onAllPpTop ? GetPuppetMaxHigh() : GetPuppetMaxHighOnPos(pos, {boundsX, boundsY, boundsZ});
    return GetObjCameraPlanePos(pos, h);
}

float SceneManger::HudHeight() const {
    // Flyers between the pile and the HUD travel here: higher, nearer the camera, they would swing far across the
    // screen on their way.
    return GetPuppetMaxHigh() + kFlightAbovePile;
}

glm::vec3 SceneManger::GetCamWorldCanvasWorldPos(const engine::Node& canvasTransf, glm::vec3 pos, float yOffSet) const {
    glm::vec3 local = canvasTransf.InverseTransformPoint(pos);
    auto* canvas = const_cast<engine::Node&>(canvasTransf).FindInParents<engine::UiCanvas>();
    auto* ui = engine::UiSystem::Current();
    engine::SceneCamera* camera = LevelCamera();
    if (canvas && ui && camera && canvas->RootCanvas().mode != engine::CanvasMode::World) {
        // A HUD drawn over the screen has no place in the level's world, so its point is the one the level camera
        // shows at the same place on screen, at the height asked for. A height of 0 asks for the canvas itself,
        // which here is where the flyers travel, just above the pile; greater heights are held a little above that,
        // so that nothing flies into the camera.
        const float floor = puppeBoxScreenFit ? puppeBoxScreenFit->yMin : 0;
        // With the floor at 0 and the pile top at 3, HudHeight is 5: a request of 0 gives 5, one
        // of 4 stays 4, and one of 20 is held to 7.
        const float height = yOffSet == 0 ? HudHeight() : std::clamp(yOffSet, floor, HudHeight() + 2);
        const engine::Ray ray = camera->ScreenRay(ui->LocalToScreen(canvasTransf, glm::vec2(local)));
        if (std::abs(ray.direction.y) < 1e-6f) return ray.origin;
        // Extends the ray until it meets the horizontal plane at that height. From a height of 20
        // with a downward share of -0.8, the height 4 is reached after (4 - 20) / -0.8 = 20 units.
        return ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
    }
    // On a canvas that stands in the world the point already has a place there, so a height of 0
    // returns it unchanged.
    if (yOffSet == 0) return pos;
    float s = glm::distance(pos, canvasTransf.Position());
    if (local.y < 0) s = -s;
    const float scaleY = canvasTransf.LossyScale().y;
    // The height difference is in world units and local z is in canvas units, hence the division:
    // a difference of 3 at a scale of 0.01 gives 300. A scale of 0 counts as 1.
    local.z =
        (canvasTransf.Position().y + s * std::sin(glm::radians(camAngle2XZ)) - yOffSet) / (scaleY != 0 ? scaleY : 1);
    return canvasTransf.TransformPoint(local);
}

glm::vec3 SceneManger::getUiPosInWorld(const engine::Node& transf) const {
    // A point of the HUD, seen through the level camera at the depth of the pile top.
    engine::SceneCamera* camera = LevelCamera();
    auto* ui = engine::UiSystem::Current();
    if (!camera || !ui) return transf.Position();
    const glm::vec2 screen = ui->LocalToScreen(transf, glm::vec2(0));
    const float top = GetPuppetMaxHigh();
    const engine::Ray ray = camera->ScreenRay(screen);
    if (std::abs(ray.direction.y) < 1e-6f) return ray.origin;
    const float t = (top + 2 - ray.origin.y) / ray.direction.y;
    return ray.origin + ray.direction * t;
}

// Lifts the drop points to 2 above the pile and keeps their x and z. The height is measured once
// per call, so the points do not follow a pile that changes afterwards.
void SceneManger::ReSetStackBackPosS() {
    const float height = GetPuppetMaxHigh() + 2;
    for (auto& point : stackBackPosS) {
        if (!point) continue;
        glm::vec3 p = point->Position();
        p.y = height;
        point->SetPosition(p);
    }
}

// An effect counts as playing while its object is active in the tree; emission itself is not
// looked at. Empty entries are skipped, and an empty list counts as not playing.
bool SceneManger::IsParticalSPlaying(const std::vector<engine::Node*>& particleSystems) {
    for (const engine::Node* system : particleSystems) {
        if (system && system->ActiveInTree()) return true;
    }
    return false;
}

// The pool.

engine::Handle<engine::Node> SceneManger::TakeFromPool(const engine::Node& prefab,
                                                       engine::Handle<engine::Node> parent) {
    // The pool is keyed by the prefab's name, so prefabs sharing a name share their objects. A
    // reused object keeps the transform of its last use; callers set the position, and the
    // rotation where it matters.
    engine::Handle<engine::Node> taken =
        _PoolGameObj ? _PoolGameObj->GetGObj(prefab.Name()) : engine::Handle<engine::Node>();
    if (taken) {
        if (parent) taken->SetParent(parent, true);
    } else {
        taken = engine::Clone(prefab, parent ? parent : NodeHandle());
        taken->SetName(prefab.Name());
    }
    taken->SetActive(true);
    return taken;
}

// The object has to go back under the same prefab it was taken with, or it lands under another
// key. Without a pool it is destroyed and the delay is not applied.
void SceneManger::ReturnToPool(const engine::Node& prefab, engine::Handle<engine::Node> obj, float seconds) {
    if (!obj) return;
    if (!_PoolGameObj) {
        engine::Destroy(obj);
        return;
    }
    if (seconds <= 0) {
        obj->SetActive(false);
        _PoolGameObj->PushIn(prefab.Name(), obj);
    } else {
        _PoolGameObj->PushInDelay(prefab.Name(), obj, seconds, false);
    }
}

// Low-time warning.

void SceneManger::TurnTimeWarning(bool val) {
    if (!timeWarnObj) return;
    timeWarning = val;
    timeWarnObj->SetActive(val);
}

// Hides the warning but leaves the timeWarning flag alone, so PauseTimeWarningBack can restore it.
// If the warning is turned off during the pause, it stays off afterwards.
void SceneManger::PauseTimeWarning() {
    if (timeWarnObj) timeWarnObj->SetActive(false);
}

void SceneManger::PauseTimeWarningBack() {
    if (timeWarnObj) timeWarnObj->SetActive(timeWarning);
}

// The start.

engine::Routine SceneManger::HideLoadingCor() {
    // Two shares make up sceneLoadDone, one for the rocket tool and one for the time tool. A tool
    // in play adds its share when its routine ends, an unused one adds it here, and a coin level
    // adds both at once.
    co_await engine::Seconds(kStartDelay);
    // Bonuses fall on the pile, so they wait for it as well as for their tenth of a second.
    auto loaded = [] { return LevelLinks::PileLoaded(); };
    if (!loaded()) co_await engine::Until(loaded);
    PupeManager* models = Models();
    const std::int32_t kind = models ? models->LoadTp : LevelLinks::NoLevel;
    if (kind == LevelLinks::MainLine && puppeBoxScreenFit && rocketPickedPrefab && starPickedPrefab) {
        // The height is measured once, before anything is dropped, so the bonuses themselves do
        // not raise the point from which the later ones fall.
        const float h = GetPuppetMaxHigh() + 2;
        const LevelData level = mLevelModule ? mLevelModule->GetLevelData() : LevelData{};
        engine::Handle<engine::Node> under = models->NodeHandle();
        if (Unlocked(SystemFunction::WinningStreak)) {
            // On level 18 there is one rocket whatever the streak. Elsewhere a streak of 0 gives
            // none, 2 gives two and 5 is capped at three.
            const int n =
                level.CurLevel == kStreakRocketLevel ? 1 : std::min(level.WinsStreaksCount, kMaxStreakRockets);
            for (int i = 0; i < n; ++i) {
                engine::Handle<engine::Node> bonus = engine::Clone(*rocketPickedPrefab, under);
                bonus->SetPosition(puppeBoxScreenFit->GetARandomPosOnY(h));
                bonus->SetActive(true);
                rocketPickedList.push_back(bonus);
            }
        }
        if (Unlocked(SystemFunction::StarProgress)) {
            // The random number is drawn even on the level that ignores it, so the shared
            // generator advances there as well.
            const int b = engine::World::Current().GetRandom().Range(1, 5);
            const int n = level.CurLevel == kStarLevel ? 1 : b;
            for (int i = 0; i < n; ++i) {
                engine::Handle<engine::Node> star = engine::Clone(*starPickedPrefab, under);
                star->SetPosition(puppeBoxScreenFit->GetARandomPosOnY(h));
                star->SetActive(true);
                starPickedList.push_back(star);
            }
        }
    }
    if (hadGoalPpUI && (kind == LevelLinks::Boss || kind == LevelLinks::MainLine) && models) {
        if (auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::CastleGoalDisplayer))) {
            window->GetUserData("prepareToShowList", true)->userObject = models->goalDisplayInfoS;
        }
    }
    allStartToolState = 0;
    if (kind == LevelLinks::Coin) {
        sceneLoadDone += 2;
    } else {
        auto* scenes = LevelLinks::Module<SceneModule>();
        if (scenes) {
            for (int item : scenes->levelStartUseItemTypeList) {
                int value = 0;
                if (item == kItemExtraTime) value = 1;
                if (item == kItemRocket) value = -1;
                if (value == 0) continue;
                // The first tool found sets the state to its own value and a further one turns it
                // into 2. Rocket alone gives -1, extra time alone gives 1, and both in either
                // order give 2.
                allStartToolState = allStartToolState == 0 ? value : 2;
            }
            // The chosen items are used up here; left in the list, they would play again the next
            // time a level starts.
            scenes->ClearLevelStartUseItemTypeList();
        }
        UIManager* hud = UIManager::instance.Get();
        auto anchor = [hud](engine::Handle<engine::Node> UIManager::*field) {
            // A missing HUD or anchor yields the world origin, so the tool still runs and still
            // adds its share.
            return hud && (hud->*field) ? (hud->*field)->Position() : glm::vec3(0);
        };
        // A lone tool plays at the middle anchor. When both are used, each has its own anchor and
        // the two routines run side by side.
        if (allStartToolState == -1) {
            StartRoutine(RockOnStartCor(anchor(&UIManager::startToolMidP)));
        } else if (allStartToolState == 2) {
            StartRoutine(RockOnStartCor(anchor(&UIManager::rocketOnStartP)));
        } else {
            sceneLoadDone += 1;
        }
        if (allStartToolState == 2) {
            StartRoutine(TimeUpToolPlayCor(anchor(&UIManager::timeUpEffectP)));
        } else if (allStartToolState == 1) {
            StartRoutine(TimeUpToolPlayCor(anchor(&UIManager::startToolMidP)));
        } else {
            sceneLoadDone += 1;
        }
    }
    pickedStarCache = 0;
}

namespace {

CastleTipControl* HudTips() {
    UIManager* hud = UIManager::instance.Get();
    return hud ? hud->_CastleTipControl.Get() : nullptr;
}

/// Dims the HUD behind a start tool and shows the tool's banner at a point, when the HUD holds the banner.
engine::Handle<engine::Node> OpenStartToolBanner(engine::Handle<engine::Node> UIManager::*banner, glm::vec3 pos) {
    // The dim is switched on before the banner is looked for. A caller that gets an empty handle
    // back must therefore still call CloseStartToolBanner to lift it.
    if (CastleTipControl* tips = HudTips()) tips->ShowBK();
    UIManager* hud = UIManager::instance.Get();
    if (!hud || !(hud->*banner)) return {};
    engine::Handle<engine::Node> show = engine::Clone(*(hud->*banner), hud->NodeHandle());
    show->SetPosition(pos);
    show->SetActive(true);
    return show;
}

/// Takes the banner away and lifts the dim.
void CloseStartToolBanner(engine::Handle<engine::Node> show) {
    if (show) engine::Destroy(show);
    if (CastleTipControl* tips = HudTips()) tips->FadeBK(kFadeSeconds);
}

}  // namespace

void SceneManger::MagicBurstAt(glm::vec3 at, engine::Handle<engine::Node> parent) {
    if (!magicObjBornEffect) return;
    engine::Handle<engine::Node> burst = TakeFromPool(*magicObjBornEffect, parent);
    burst->SetPosition(at);
    ReturnToPool(*magicObjBornEffect, burst, kBurstSeconds);
}

engine::Routine SceneManger::RockOnStartCor(glm::vec3 pos) {
    engine::Handle<engine::Node> show = OpenStartToolBanner(&UIManager::rocketOnStartPrefab, pos);
    // The wait covers half of the banner's animation, after which the banner is removed. Without a
    // banner there is no wait.
    if (show) co_await engine::Seconds(AnimatedSeconds(*show) * 0.5f);
    CloseStartToolBanner(show);
    UIManager* hud = UIManager::instance.Get();
    glm::vec3 from = pos;
    if (hud && magicObjBornEffect) {
        engine::Handle<engine::Node> anchor = allStartToolState == -1 ? hud->startToolMidP : hud->rocketOnStartP;
        from = GetCamWorldCanvasWorldPos(hud->GetNode(), anchor ? anchor->Position() : pos, GetPuppetMaxHigh() + 2);
        MagicBurstAt(from);
    }
    PupeManager::PuppetList targets = Models() ? Models()->Get2GroupUngoal() : PupeManager::PuppetList{};
    // The routine sleeps between launches, so a model from this list may be gone when its turn
    // comes; each handle is tested just before use.
    for (engine::Handle<Puppet> target : targets) {
        if (!target || !rocketSmall) continue;
        LevelLinks::PlaySound(START_ROCKET_FLY);
        // The rocket claims its model at once, so no tap or other tool takes it while it flies.
        target->beTargetState = 1;
        target->ShowShappeLine(false, false);
        engine::Handle<engine::Node> flyer = engine::Clone(*rocketSmall, NodeHandle());
        flyer->SetName(rocketSmall->Name());
        flyer->SetPosition(from);
        // Init's first advance runs at speed 0 and covers no distance, so it does not turn the
        // rocket. This rotation is what shows until the rocket moves.
        flyer->SetRotation(glm::quatLookAtLH(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
        flyer->SetActive(true);
        engine::Handle<Rocket> rocket = flyer->Find<Rocket>();
        if (!rocket) rocket = &flyer->Add<Rocket>();
        // Init takes the current position as the start of the curve, so it has to follow
        // SetPosition. The rocket starts at rest and gains 0.001 per physics step; the height of
        // 10 pulls the curve 2 to 5 units towards negative z.
        rocket->Init(target->NodeHandle(), 0, 1, 10, 0.001f, 0, 0.8f, true);
        // Each strike runs in its own routine, so the next rocket leaves after the short gap and
        // does not wait for this one to hit.
        StartRoutine(OnRocketShootPuppetCor(rocket, target, rocketSmall->Name(), {}));
        co_await engine::Seconds(kRocketGap);
    }
    // This share marks the end of the launches, not of the hits; the last rockets may still be in
    // the air.
    sceneLoadDone += 1;
}

// A Rocket needs a node in the world to fly to, so the HUD's spot is converted once into a node of
// its own. The node is kept and reused by later tails, with the height of the pile as it was then.
engine::Handle<engine::Node> SceneManger::TimeTarget() {
    if (timeUpTargetTransf) return timeUpTargetTransf;
    timeUpTargetTransf = engine::Node::Create("TimeUpTargetPos", NodeHandle());
    UIManager* hud = UIManager::instance.Get();
    if (hud && hud->timeUpTargetPos) {
        timeUpTargetTransf->SetPosition(
            GetCamWorldCanvasWorldPos(hud->GetNode(), hud->timeUpTargetPos->Position(), HudHeight() + 1));
    }
    return timeUpTargetTransf;
}

engine::Handle<engine::Node> SceneManger::LaunchTimeTail(glm::vec3 from) {
    if (!timeUpTailPrefab) return {};
    engine::Handle<engine::Node> flyer = TakeFromPool(*timeUpTailPrefab, NodeHandle());
    flyer->SetPosition(from);
    // A pooled tail still has the heading of its last flight, so the rotation is reset before it
    // starts again.
    flyer->SetRotation(glm::quat(1, 0, 0, 0));
    engine::Handle<Rocket> rocket = flyer->Find<Rocket>();
    if (!rocket) rocket = &flyer->Add<Rocket>();
    rocket->Init(TimeTarget(), 0, 1, 0, 0.001f, 0, 0.8f, true);
    return flyer;
}

engine::Routine SceneManger::TimeUpToolPlayCor(glm::vec3 pos) {
    engine::Handle<engine::Node> show = OpenStartToolBanner(&UIManager::timeUpToolPrefab, pos);
    if (show) co_await engine::Seconds(AnimatedSeconds(*show) * 0.5f);
    CloseStartToolBanner(show);
    UIManager* hud = UIManager::instance.Get();
    glm::vec3 from = pos;
    if (hud) {
        engine::Handle<engine::Node> anchor = allStartToolState == 1 ? hud->startToolMidP : hud->timeUpEffectP;
        from = GetCamWorldCanvasWorldPos(hud->GetNode(), anchor ? anchor->Position() : pos, HudHeight() + 1);
        MagicBurstAt(from);
    }
    if (timeUpTailPrefab) LevelLinks::PlaySound(START_HOURGLASS);
    if (engine::Handle<engine::Node> flyer = LaunchTimeTail(from)) {
        // The wait ends when the Rocket switches its node off on arrival, or when the node is
        // destroyed and the handle becomes empty.
        auto flying = [flyer] { return flyer && flyer->ActiveSelf(); };
        while (flying()) co_await engine::EndOfFrame();
        ReturnToPool(*timeUpTailPrefab, flyer, 0);
    }
    LevelLinks::PlaySound(GET_TIME);
    // The time is granted after the tail has landed, and also when there was no tail to launch, so
    // a missing effect does not cost the player the tool.
    if (GameTimer::instance) GameTimer::instance->TimeUp(1, 0);
    if (UIManager::instance) UIManager::instance->ShowTimeUpNumTip(60);
    sceneLoadDone += 1;
}

// Plays a banner sequence first and starts the rockets from its end callback. If the cloned banner
// carries no such sequence, the rockets are not started.
void SceneManger::RockOnStartBK(glm::vec3 pos) {
    UIManager* hud = UIManager::instance.Get();
    if (!hud || !hud->smallRocketTrellisPrefab) return;
    if (hud->_CastleTipControl) hud->_CastleTipControl->ShowBK();
    engine::Handle<engine::Node> show = engine::Clone(*hud->smallRocketTrellisPrefab, hud->NodeHandle());
    show->SetPosition(pos);
    show->SetActive(true);
    if (auto* sequence = show->Find<AutoPlayArrNameTrellis>()) {
        // The callback can outlive this object, so it holds a handle and tests it. The position is
        // captured by value because the call has long returned by then.
        sequence->onPlayDone = [self = engine::Handle<SceneManger>(this), pos] {
            if (self) self->StartRoutine(self->RockOnStartCor(pos));
        };
    }
}

void SceneManger::TimeUpToolPlayBK(glm::vec3 pos) {
    UIManager* hud = UIManager::instance.Get();
    if (!hud || !hud->timeUpToolTRellis) return;
    if (hud->_CastleTipControl) hud->_CastleTipControl->ShowBK();
    engine::Handle<engine::Node> show = engine::Clone(*hud->timeUpToolTRellis, hud->NodeHandle());
    show->SetPosition(pos);
    show->SetActive(true);
    if (auto* sequence = show->Find<AutoPlayArrNameTrellis>()) {
        sequence->onPlayDone = [self = engine::Handle<SceneManger>(this), pos] {
            if (self) self->StartRoutine(self->TimeUpToolPlayCor(pos));
        };
    }
}

// The strike.

void SceneManger::OnRocketShootPuppet(engine::Handle<Rocket> rocket, engine::Handle<Puppet> puppet,
                                      std::string rocketPoolKey, std::function<void()> onDone, std::int32_t /*tp*/) {
    // Returns at once while the routine waits for the hit. onDone is called only if the model
    // still exists after the strike.
    StartRoutine(OnRocketShootPuppetCor(rocket, puppet, std::move(rocketPoolKey), std::move(onDone)));
}

engine::Routine SceneManger::OnRocketShootPuppetCor(engine::Handle<Rocket> rocket, engine::Handle<Puppet> puppet,
                                                    std::string rocketPoolKey, std::function<void()> onDone) {
    // The rocket has to be active when this routine starts, since an inactive one is taken as
    // landed and the strike follows immediately.
    auto flying = [rocket] { return rocket && rocket->GetNode().ActiveSelf(); };
    while (flying()) co_await engine::EndOfFrame();
    if (rocket && _PoolGameObj) _PoolGameObj->PushIn(rocketPoolKey, rocket->NodeHandle());
    if (!puppet) co_return;
    puppet->Setkinematic(true, -1);
    LevelLinks::PlaySound(START_ROCKET_BOOM);
    if (rocketBoomPrefab) {
        engine::Handle<engine::Node> burst = TakeFromPool(*rocketBoomPrefab, {});
        // The burst is placed at the height of the pile top, on the line of sight to the model, so
        // models lying above the struck one do not hide it.
        burst->SetPosition(GetObjCameraPlanePos(TopPoint(*puppet), true, 1, 1, 1));
        ReturnToPool(*rocketBoomPrefab, burst, kBurstSeconds);
    }
    co_await engine::EndOfFrame();
    // A model already in the stack skips the swelling and shrinking and is removed straight away.
    if (puppet && !puppet->inStack) {
        const glm::vec3 s = puppet->GetNode().LocalScale();
        // The blend rises by 0.08 a frame and is capped at 1, which takes 13 frames. The second
        // loop takes as many, so a model of scale 1 swells to 1.5 and shrinks to 0.01 within 26
        // frames. The handle is tested on each pass because the model can be destroyed between
        // frames.
        for (float blend = 0; puppet && blend < 1;) {
            blend = std::min(1.0f, blend + kStrikeStep);
            puppet->GetNode().SetLocalScale(glm::mix(s, s * kSwell, blend));
            co_await engine::EndOfFrame();
        }
        for (float blend = 0; puppet && blend < 1;) {
            blend = std::min(1.0f, blend + kStrikeStep);
            puppet->GetNode().SetLocalScale(glm::mix(s * kSwell, s * kShrunk, blend));
            co_await engine::EndOfFrame();
        }
        if (puppet) puppet->DefaultLayer();
    }
    if (!puppet) co_return;
    puppet->GetNode().SetActive(false);
    PupeManager* models = Models();
    // The callback runs before the manager hears of the death, so it sees the state from before
    // that. It must not destroy the model, which is still used on the next line.
    if (onDone) onDone();
    if (models) models->OnPuppetDie(*puppet);
}

}  // namespace Tandu::Game
