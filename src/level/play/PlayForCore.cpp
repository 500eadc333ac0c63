/*
 * Passes questions and orders from the level core on to the scene's singletons: the SceneManger
 * controller, PlayerControl, GameTimer, chickenMgr and PuppetBoom. The singleton is looked up on
 * each call and no state is kept here, so no pointer can go stale between scenes. When it is
 * absent, getters fall back to a neutral value, the UI's screen size or a search of the world, and
 * orders such as GameWin are dropped. Burst and coin nodes go through one pair of helpers, Take
 * and Return, which share the controller's pool.
 */
#include "level/core/LevelPeers.h"

#include "engine/render/SceneCamera.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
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

/// Level play's answers to what the level core asks of the controller, clock, picking and caught cards: each is safe
/// while the scene holds no such part, and answers as the core's own neutral answer would then.
namespace Tandu::Game::peers {

namespace {
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

// Null while no controller is registered, so callers test the result before using it.
SceneManger* Controller() {
    return SceneManger::instance.Get();
}

// Searches the whole world on every call and returns the first match, or null when there is none;
// it serves as the fallback where no singleton supplies the object.
template <class T>
T* First() {
    const auto found = engine::World::Current().FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

// Tests the 32 layer bits from low to high and drops layers without a name, so the list can be
// shorter than the number of set bits. A mask of 5 gives the names of layers 0 and 2, if both have
// one.
std::vector<std::string> LayerNames(engine::LayerMask mask) {
    std::vector<std::string> names;
    for (int layer = 0; layer < 32; ++layer) {
        if (mask & engine::LayerBit(layer)) {
            const std::string_view name = engine::LayerName(layer);
            if (!name.empty()) names.emplace_back(name);
        }
    }
    return names;
}

// The member pointer chooses which controller prefab to copy. A negative returnAfter schedules no
// return, so the caller must hand the node back itself; zero or more books the return at once. The
// result is empty without a controller or when that prefab is unset.
engine::Handle<engine::Node> Take(engine::Handle<engine::Node> SceneManger::*prefab, glm::vec3 position,
                                  float returnAfter) {
    SceneManger* controller = Controller();
    if (!controller || !(controller->*prefab)) return {};
    const engine::Node& from = *(controller->*prefab);
    engine::Handle<engine::Node> taken = controller->TakeFromPool(from, {});
    taken->SetPosition(position);
    if (returnAfter >= 0) controller->ReturnToPool(from, taken, returnAfter);
    return taken;
}

// Must name the same prefab the node was taken with, since the pool is addressed by prefab. With
// no controller or prefab there is no pool to go back to, so the node is destroyed instead.
void Return(engine::Handle<engine::Node> SceneManger::*prefab, engine::Handle<engine::Node> object) {
    SceneManger* controller = Controller();
    if (controller && controller->*prefab) {
        controller->ReturnToPool(*(controller->*prefab), object, 0);
    } else if (object) {
        engine::Destroy(object);
    }
}
}  // namespace

// The controller's own reference wins; the world is searched only if the controller or that
// reference is missing. Pipe and SweepTrigger follow the same order, and each can still return
// null.
PuppeBoxScreenFit* Box() {
    SceneManger* controller = Controller();
    return controller && controller->puppeBoxScreenFit ? controller->puppeBoxScreenFit.Get()
                                                       : First<PuppeBoxScreenFit>();
}

puppePipeScreenFit* Pipe() {
    SceneManger* controller = Controller();
    return controller && controller->puppePipeScreenFit ? controller->puppePipeScreenFit.Get()
                                                        : First<puppePipeScreenFit>();
}

PuppetTrigger* SweepTrigger() {
    SceneManger* controller = Controller();
    return controller && controller->_PuppetTrigger ? controller->_PuppetTrigger.Get() : First<PuppetTrigger>();
}

// Screen width over the design width when there is no controller: 1080 / 720 = 1.5. With no UI
// either, the design width stands in for the screen and the ratio is 1.
float RatioX() {
    if (SceneManger* controller = Controller()) return controller->ratioX;
    engine::UiSystem* ui = engine::UiSystem::Current();
    return (ui ? ui->ScreenSize().x : kDesignWidth) / kDesignWidth;
}

float RatioY() {
    if (SceneManger* controller = Controller()) return controller->ratioY;
    engine::UiSystem* ui = engine::UiSystem::Current();
    return (ui ? ui->ScreenSize().y : kDesignHeight) / kDesignHeight;
}

// Without a controller the pile cannot be measured, so the box's yMin stands for its top, and 0 if
// there is no box.
float PileTop() {
    if (SceneManger* controller = Controller()) return controller->GetPuppetMaxHigh();
    PuppeBoxScreenFit* box = Box();
    return box ? box->yMin : 0;
}

int GameWinState() {
    return Controller() ? Controller()->gameWinState : 0;
}

void SetGameWinState(int state) {
    if (SceneManger* controller = Controller()) controller->TurnGameWinState(state);
}

void GameWin() {
    if (SceneManger* controller = Controller()) controller->GameWin();
}

void GameFail(int reason) {
    if (SceneManger* controller = Controller()) controller->GameFail(reason);
}

std::vector<engine::Handle<engine::Node>> LiftedDropPoints() {
    SceneManger* controller = Controller();
    if (!controller) return {};
    // Has to run before the list is read, because it refreshes the points that the next line
    // returns. The caller gets its own vector, but the handles in it still refer to the shared
    // nodes.
    controller->ReSetStackBackPosS();
    return controller->stackBackPosS;
}

// Without a controller the list still holds the model layer's name, whereas DefaultExcludedLayers
// then returns an empty list.
std::vector<std::string> FanExcludedLayers() {
    SceneManger* controller = Controller();
    return controller ? LayerNames(controller->puppetLayerMaks) : std::vector<std::string>{SceneManger::puppetLayer};
}

std::vector<std::string> DefaultExcludedLayers() {
    SceneManger* controller = Controller();
    return controller ? LayerNames(controller->excludeLayerMask) : std::vector<std::string>{};
}

int PickedStars() {
    return Controller() ? Controller()->GetStarCount() : 0;
}

glm::vec3 CameraPlanePos(glm::vec3 position, float height) {
    SceneManger* controller = Controller();
    return controller ? controller->GetObjCameraPlanePos(position, height) : position;
}

engine::Handle<engine::Node> CoinTargetNode() {
    SceneManger* controller = Controller();
    return controller ? controller->GetCoinInP() : engine::Handle<engine::Node>();
}

engine::Handle<engine::Node> TakeRocketBoom(glm::vec3 position, float returnAfter) {
    return Take(&SceneManger::rocketBoomPrefab, position, returnAfter);
}

engine::Handle<engine::Node> TakeCoin(glm::vec3 position, float returnAfter) {
    return Take(&SceneManger::coinPrefab, position, returnAfter);
}

void ReturnRocketBoom(engine::Handle<engine::Node> object) {
    Return(&SceneManger::rocketBoomPrefab, object);
}

void ReturnCoin(engine::Handle<engine::Node> object) {
    Return(&SceneManger::coinPrefab, object);
}

void OnPickMoneyPuppetBoom(Puppet& first, Puppet& middle, Puppet& last) {
    if (SceneManger* controller = Controller()) {
        controller->OnPickMoneyPuppetBoom(engine::Handle<Puppet>(&first), engine::Handle<Puppet>(&middle),
                                          engine::Handle<Puppet>(&last));
    }
}

void ShowElectricComboScreen(bool shown) {
    if (SceneManger* controller = Controller()) controller->TurnElectriComboEffect(shown);
}

void SmallRocketCombo() {
    if (SceneManger* controller = Controller()) controller->SmallRocketCombo();
}

void SpecRocketCombo() {
    if (SceneManger* controller = Controller()) controller->SpecRocketCombo();
}

void ElectriComboAuto() {
    if (SceneManger* controller = Controller()) controller->ElectriComboAuto();
}

// Reuses a Rocket already on the flyer, so a node that comes back from the pool does not collect a
// second one. Init runs on every call and gives the reused component the values of the new flight.
void Fly(engine::Handle<engine::Node> flyer, engine::Handle<engine::Node> target, float yOffset, float maxRight,
         float maxHeight, float speedUp, float moveSpeed, float endScale, bool lookAt) {
    if (!flyer) return;
    Rocket* rocket = flyer->Find<Rocket>();
    if (!rocket) rocket = &flyer->Add<Rocket>();
    rocket->Init(target, yOffset, maxRight, maxHeight, speedUp, moveSpeed, endScale, lookAt);
}

bool FlyerActive(engine::Handle<engine::Node> flyer) {
    return flyer && flyer->ActiveSelf();
}

// Once a PlayerControl exists its cam is returned as it is, which may be null until that
// component's Start has filled it; the world is searched only when there is no PlayerControl.
engine::SceneCamera* LevelCamera() {
    return PlayerControl::instance ? PlayerControl::instance->cam.Get() : First<engine::SceneCamera>();
}

// Replaces the whole pick mask with this single layer. PlayerControl's Start sets its default only
// while the mask is still kAllLayers, so a layer chosen earlier survives.
void SetPickLayer(const std::string& layer) {
    if (PlayerControl::instance) PlayerControl::instance->puppetLayer = engine::LayerBit(engine::LayerNamed(layer));
}

void StartClock(int minutes, int seconds, float delay) {
    if (GameTimer::instance) GameTimer::instance->GameStart(minutes, seconds, delay);
}

// Gives 0 without a timer, which a caller cannot tell from a timer that reports 0.
int SecondsLeft() {
    return GameTimer::instance ? GameTimer::instance->GetLast() : 0;
}

void InitCards(const std::vector<int>& cards) {
    if (chickenMgr::Inst) chickenMgr::Inst->Init(cards);
}

bool IsCardModel(int modelId) {
    return chickenMgr::Inst && chickenMgr::Inst->ifChicken(modelId);
}

bool CardCaught() {
    return chickenMgr::Inst && chickenMgr::Inst->ifGetChicken();
}

void CatchCard(int modelId, glm::vec3 point) {
    if (chickenMgr::Inst) chickenMgr::Inst->GenerateChicken(modelId, point);
}

void PlayClearBurst(glm::vec3 point) {
    if (PuppetBoom::instance) PuppetBoom::instance->Play(point);
}

}  // namespace Tandu::Game::peers
