#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

namespace engine {
class SceneCamera;
}

namespace Tandu::Game {

class Puppet;
class PuppeBoxScreenFit;
class puppePipeScreenFit;
class PuppetTrigger;

/// Level play's answers to what the level core asks of the level's controller, clock, picking and caught cards:
/// each is safe while the scene holds no such part, and answers as the core's own neutral answer would then.
namespace playForCore {

PuppeBoxScreenFit* Box();
puppePipeScreenFit* Pipe();
PuppetTrigger* SweepTrigger();
float RatioX();
float RatioY();
float PileTop();
int GameWinState();
void SetGameWinState(int state);
void GameWin();
void GameFail(int reason);
/// The drop points above the box, lifted to the pile top + 2.
std::vector<engine::Handle<engine::Node>> LiftedDropPoints();
/// Layer names of the controller's masks: those models ignore while the fan pushes them, and after.
std::vector<std::string> FanExcludedLayers();
std::vector<std::string> DefaultExcludedLayers();
int PickedStars();
glm::vec3 CameraPlanePos(glm::vec3 position, float height);
engine::Handle<engine::Node> CoinTargetNode();
/// The controller's burst and coin flyer, taken from its pool; empty without a controller.
engine::Handle<engine::Node> TakeRocketBoom(glm::vec3 position, float returnAfter);
engine::Handle<engine::Node> TakeCoin(glm::vec3 position, float returnAfter);
void ReturnRocketBoom(engine::Handle<engine::Node> object);
void ReturnCoin(engine::Handle<engine::Node> object);
void OnPickMoneyPuppetBoom(Puppet& first, Puppet& middle, Puppet& last);
void ShowElectricComboScreen(bool shown);
void SmallRocketCombo();
void SpecRocketCombo();
void ElectriComboAuto();
void Fly(engine::Handle<engine::Node> flyer, engine::Handle<engine::Node> target, float yOffset, float maxRight,
         float maxHeight, float speedUp, float moveSpeed, float endScale, bool lookAt);
bool FlyerActive(engine::Handle<engine::Node> flyer);
engine::SceneCamera* LevelCamera();
void SetPickLayer(const std::string& layer);
void StartClock(int minutes, int seconds, float delay);
int SecondsLeft();
void InitCards(const std::vector<int>& cards);
bool IsCardModel(int modelId);
bool CardCaught();
void CatchCard(int modelId, glm::vec3 point);
void PlayClearBurst(glm::vec3 point);

}  // namespace playForCore

}  // namespace Tandu::Game
