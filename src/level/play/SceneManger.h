#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "framework/pool/PoolGameObj.h"

namespace Tandu::Game {

class Puppet;
class PuppeBoxScreenFit;
class puppePipeScreenFit;
class PuppetTrigger;
class LevelModule;
class Rocket;
class GoalPpIconBoomEffector;

/// The level scene's controller: the outcome of the level, the start bonuses and start tools, the effect sequences of
/// the tools and pickups, the combo rewards, the level's pool of effects, and the projections that place effects on
/// top of the pile and map HUD points into the world.
class SceneManger : public engine::Behaviour {
public:
    static constexpr const char* shappeLineLayer = "ShapeLine";
    static constexpr const char* puppetLayer = "Puppet";
    static constexpr const char* inStackLayer = "Default";
    static constexpr float defaultWidth = 720;
    static constexpr float defaultHeight = 1280;

    /// Outcome values of `gameWinState`.
    enum WinState : std::int32_t { Playing = 0, Won = 1, Quit = -1, LostFullBar = -2, LostOnTime = -3 };

    /// The controller of the running level scene; empty once that scene is gone.
    static inline engine::Handle<SceneManger> instance;

    engine::LayerMask puppetLayerMaks = engine::kAllLayers;
    engine::LayerMask excludeLayerMask = 0;
    /// 0 playing, 1 won, -1 quit, -2 lost with a full bar, -3 lost on time.
    std::int32_t gameWinState = 0;
    float ratioY = 1;
    float ratioX = 1;
    /// Seven entries, one per slot.
    std::vector<engine::Handle<engine::Node>> stackBackPosS = std::vector<engine::Handle<engine::Node>>(7);
    /// The box and the funnel of this scene, and the sweep volume: found in the scene when it starts.
    engine::Handle<PuppeBoxScreenFit> puppeBoxScreenFit;
    engine::Handle<Tandu::Game::puppePipeScreenFit> puppePipeScreenFit;
    bool initDone = false;
    /// Start-tool slots reported done; picking opens at 2.
    std::int32_t sceneLoadDone = 0;
    bool electriComboBoomCoring = false;
    std::vector<engine::Handle<Puppet>> puppetsToElectriCombo;
    bool rocketTooling = false;
    bool springTooling = false;
    bool fanTooling = false;
    bool magicBarTooling = false;
    bool hadGoalPpUI = true;
    std::int32_t moneyCountPicked = 0;
    bool timeWarning = false;
    engine::Handle<engine::Node> timeUpTargetTransf;
    engine::Handle<engine::Node> coinInTargetP;
    engine::Handle<engine::Node> starBitInTransf;
    std::vector<engine::Handle<engine::Node>> rocketPickedList;
    std::vector<engine::Handle<engine::Node>> starPickedList;
    /// The HUD's star counter listens; no level code raises it.
    engine::Signal<std::int32_t> OnPickStarAct;
    /// Start tools of this level: 0 none, -1 rocket only, 1 extra time only, 2 both.
    std::int32_t allStartToolState = 0;
    std::int32_t pickedStarCache = 0;
    engine::Handle<Qv::RDCenter::PoolGameObj> _PoolGameObj;
    float camAngle2XZ = 5.0f;
    /// The praise tip now shown; the win waits while it is active.
    engine::Handle<engine::Node> flatteryBox;
    LevelModule* mLevelModule = nullptr;
    engine::Handle<PuppetTrigger> _PuppetTrigger;

    // Templates and anchors set on the scene.
    engine::Handle<engine::Node> rocketBoomPrefab;
    engine::Handle<engine::Node> tornadoObj;
    engine::Handle<engine::Node> rocketBig;
    engine::Handle<engine::Node> rocketSmall;
    engine::Handle<engine::Node> springPosOut;
    engine::Handle<engine::Node> electricComboScreen;
    engine::Handle<engine::Node> electricComboSelected;
    /// The bolt drawn from marker to marker while an electric combo's three models are marked.
    engine::Handle<engine::Node> electricComboLine;
    engine::Handle<engine::Node> beforeWinObj;
    engine::Handle<engine::Node> starPickedPrefab;
    engine::Handle<engine::Node> rocketPickedPrefab;
    engine::Handle<engine::Node> timeUpTailPrefab;
    engine::Handle<engine::Node> timeWarnObj;
    engine::Handle<engine::Node> virusEggBoomEffectPrefab;
    engine::Handle<engine::Node> virusEggPrefab;
    engine::Handle<engine::Node> puppetIconNumCutEffectPrefab;
    engine::Handle<engine::Node> goalPpIconBoomPrefab;
    engine::Handle<engine::Node> goalPpIconBoom1Prefab;
    engine::Handle<engine::Node> goalPpIconBoom2Prefab;
    engine::Handle<engine::Node> goalPpIconBoom3Prefab;
    engine::Handle<engine::Node> magicObjBornEffect;
    engine::Handle<engine::Node> coinPrefab;
    engine::Handle<engine::Node> starBitFlyPrefab;
    engine::Handle<engine::Node> goalPpIconBoomThrowPrefab;
    engine::Handle<engine::Node> flatteryTip1;
    engine::Handle<engine::Node> flatteryTip2;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, stackBackPosS, hadGoalPpUI, _PoolGameObj, camAngle2XZ, rocketBoomPrefab,
                          tornadoObj, rocketBig, rocketSmall, springPosOut, electricComboScreen, electricComboSelected,
                          electricComboLine, beforeWinObj, starPickedPrefab, rocketPickedPrefab, timeUpTailPrefab,
                          timeWarnObj, virusEggBoomEffectPrefab, virusEggPrefab, puppetIconNumCutEffectPrefab,
                          goalPpIconBoomPrefab, goalPpIconBoom1Prefab, goalPpIconBoom2Prefab, goalPpIconBoom3Prefab,
                          magicObjBornEffect, coinPrefab, starBitFlyPrefab, goalPpIconBoomThrowPrefab, flatteryTip1,
                          flatteryTip2)

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;

    // Projections.
    /// Height of the pile top under the whole lid; the floor when the box is empty.
    float GetPuppetMaxHigh() const;
    /// Where the spring throws a model back into the box: the scene's point, or one over the box's middle.
    engine::Handle<engine::Node> SpringPosOut();
    /// Height of the pile top under a box of half extents `sizeHalf` at `pos`; the lid when nothing is there.
    float GetPuppetMaxHighOnPos(glm::vec3 pos, glm::vec3 sizeHalf) const;
    /// `pos` drawn in front of the pile without moving on screen.
    glm::vec3 GetObjCameraPlanePos(glm::vec3 pos, bool onAllPpTop, float boundsX, float boundsY, float boundsZ) const;
    glm::vec3 GetObjCameraPlanePos(glm::vec3 pos, float yOffest) const;
    glm::vec3 GetScreenPos2WorldPosDepth(glm::vec3 worldPos, glm::vec3 screenPos) const;
    /// A point on a HUD canvas mapped into the level's world.
    glm::vec3 GetCamWorldCanvasWorldPos(const engine::Node& canvasTransf, glm::vec3 pos, float yOffSet) const;
    /// The height in the level's world at which the HUD's points are taken: the flyers', just above the pile.
    float HudHeight() const;
    glm::vec3 getUiPosInWorld(const engine::Node& transf) const;
    void ReSetStackBackPosS();
    std::int32_t GetStarCount() const { return pickedStarCache; }

    // Outcome.
    void GameWin();
    /// 0: the bar is full; 1: time is up.
    void GameFail(std::int32_t state);
    void DaeWin();
    void TurnGameWinState(std::int32_t val) { gameWinState = val; }

    // Combo rewards.
    void SmallRocketCombo();
    void SpecRocketCombo();
    void ElectriComboAuto();
    void TurnElectriComboEffect(bool state);
    /// A model picked while the bar's maximum-combo time runs; does nothing.
    void ElectriCombo(engine::Handle<Puppet> puppetIn);

    // Tools and pickups.
    void BuildRocket(engine::Handle<Puppet> target, glm::vec3 pos, float delay, std::function<void()> onDone);
    void BuildRocketCor(engine::Handle<Puppet> target, glm::vec3 pos, float delay, std::function<void()> onDone,
                        float yOffset, float maxRight, float maxHeight, float speedUpRatio);
    void MagicBarAct();
    void VirusEggAct();
    void Throw1Boom2Puppet(engine::Handle<Puppet> puppet, glm::vec3 fromPos,
                           engine::Handle<GoalPpIconBoomEffector> goalPpIconBoomEffector, float delay,
                           std::int32_t flatteryState);
    void EnableTornadoEffect(float time);
    void PickPuppetRocket(glm::vec3 pos);
    void PickPuppetTimeUp(glm::vec3 pos);
    void PickStarBit(glm::vec3 pickedP, glm::quat quaternion);
    void OnPickMoneyPuppetBoom(engine::Handle<Puppet> puppet, engine::Handle<Puppet> puppet1,
                               engine::Handle<Puppet> puppet2);
    void ShowMoney2IconCor(glm::vec3 posOrigin, float delay, std::function<void()> onDone);
    engine::Handle<engine::Node> GetCoinInP();

    // Start tools, in their skeletal-animation form.
    void RockOnStartBK(glm::vec3 pos);
    void TimeUpToolPlayBK(glm::vec3 pos);

    /// The strike of a rocket flyer on a model, used by every rocket of the level.
    void OnRocketShootPuppet(engine::Handle<Rocket> rocket, engine::Handle<Puppet> puppet, std::string rocketPoolKey,
                             std::function<void()> onDone, std::int32_t tp);

    // Low-time warning.
    void TurnTimeWarning(bool val);
    void PauseTimeWarning();
    void PauseTimeWarningBack();

    /// Takes an effect from the pool under its template's name, or clones the template; the object comes active.
    engine::Handle<engine::Node> TakeFromPool(const engine::Node& prefab, engine::Handle<engine::Node> parent);
    /// Returns an effect to the pool under its template's name after `seconds` (at once for 0).
    void ReturnToPool(const engine::Node& prefab, engine::Handle<engine::Node> obj, float seconds);
    /// Plays the tools' burst at a point; it goes back to the pool once it has played. Nothing without its template.
    void MagicBurstAt(glm::vec3 at, engine::Handle<engine::Node> parent = {});
    /// Sends the time tail from a point to the timer; whoever waits for it to land gives it back to the pool. Empty
    /// without its template.
    engine::Handle<engine::Node> LaunchTimeTail(glm::vec3 from);

    /// Whether any of the emitters still plays.
    static bool IsParticalSPlaying(const std::vector<engine::Node*>& particleSystems);

private:
    engine::Routine HideLoadingCor();
    engine::Routine RockOnStartCor(glm::vec3 pos);
    engine::Routine TimeUpToolPlayCor(glm::vec3 pos);
    engine::Routine OnRocketShootPuppetCor(engine::Handle<Rocket> rocket, engine::Handle<Puppet> puppet,
                                           std::string rocketPoolKey, std::function<void()> onDone);
    engine::Routine BuildRocketRoutine(engine::Handle<Puppet> target, glm::vec3 pos, float delay,
                                       std::function<void()> onDone, float yOffset, float maxRight, float maxHeight,
                                       float speedUpRatio);
    engine::Routine MagicBarActCor1(std::vector<engine::Handle<Puppet>> targets);
    engine::Routine VirusEggActCor(std::vector<std::vector<engine::Handle<Puppet>>> groups);
    engine::Routine ModelDestruction(engine::Handle<Puppet> puppet);
    engine::Routine Throw1Boom2PuppetCor(engine::Handle<Puppet> puppet, glm::vec3 fromPos,
                                         engine::Handle<GoalPpIconBoomEffector> effector, std::int32_t flatteryState);
    engine::Routine TornadoCor(float time);
    engine::Routine PickPuppetTimeUpCor(glm::vec3 pos);
    engine::Routine PickStarBitCor(glm::vec3 pickedP, glm::quat quaternion);
    engine::Routine ShowMoney2IconRoutine(glm::vec3 posOrigin, float delay, std::function<void()> onDone);
    engine::Routine GameWinCor();
    engine::Routine DaeGuideEnd();
    engine::Routine ElectriComboCor(std::function<void()> onDone);

    void ComboRockets(std::vector<engine::Handle<Puppet>> targets, std::int32_t claim, const engine::Node* flyer,
                      bool bigMark);
    void ModelBurst(Puppet& model);
    engine::Handle<engine::Node> TimeTarget();
    void WinTipsAway();
};

}  // namespace Tandu::Game
