#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/device/Device.h"
#include "engine/scene/Node.h"

namespace engine {
class SceneCamera;
}

namespace Tandu::Game {

class Puppet;
class PuppeBoxScreenFit;
class puppePipeScreenFit;
class PuppetTrigger;

/// What the level core asks of the level's controller, clock, picking, HUD and services. The core sits below
/// them, so it reaches them only through this file's functions, which do nothing (or answer a neutral value) while
/// the scene holds no such part, as in tests of the core alone.
namespace peers {

// Level scene controller.
PuppeBoxScreenFit* Box();
puppePipeScreenFit* Pipe();
PuppetTrigger* SweepTrigger();
/// Screen width / 720 and height / 1280.
float RatioX();
float RatioY();
/// The height of the pile top.
float PileTop();
int GameWinState();
void SetGameWinState(int state);
void GameWin();
void GameFail(int reason);
/// The drop points above the box, one per bar slot, lifted to the pile top + 2.
std::vector<engine::Handle<engine::Node>> LiftedDropPoints();
/// Layer names that models ignore while the fan pushes them, and after.
std::vector<std::string> FanExcludedLayers();
std::vector<std::string> DefaultExcludedLayers();
int PickedStars();
/// A world point at the same place on screen as `position`, at height `height` in front of the pile.
glm::vec3 CameraPlanePos(glm::vec3 position, float height);
engine::Handle<engine::Node> CoinTargetNode();
/// The level's pooled effects and flyers that the core shows.
enum class Effect { RocketBoom, Coin, CoinArrival };
/// One from the level's pool, or made; back in the pool after `returnAfter` seconds (never when negative).
engine::Handle<engine::Node> TakeEffect(Effect effect, glm::vec3 position, float returnAfter);
void ReturnEffect(Effect effect, engine::Handle<engine::Node> object);
void OnPickMoneyPuppetBoom(Puppet& first, Puppet& middle, Puppet& last);
void ShootMonster(Puppet& middle);
void ShowElectricComboScreen(bool shown);
void SmallRocketCombo();
void SpecRocketCombo();
void ElectriComboAuto();
/// Sends a flyer to a target with the level's homing flight; `arrived` runs when it lands.
void Fly(engine::Handle<engine::Node> flyer, engine::Handle<engine::Node> target, float yOffset, float maxRight,
         float maxHeight, float speedUp, float moveSpeed, float endScale, bool lookAt);
bool FlyerActive(engine::Handle<engine::Node> flyer);

// Picking.
engine::SceneCamera* LevelCamera();
void SetPickLayer(const std::string& layer);

// Clock.
void StartClock(int minutes, int seconds, float delay);
int SecondsLeft();

// HUD.
/// The HUD's anchor of that name, or none while the HUD is not there.
engine::Handle<engine::Node> HudAnchor(const std::string& name);
/// The part of the screen that no notch or home bar covers, in pixels from the top left; the whole screen when the
/// device reports none.
engine::PixelRect SafeArea();
float HudHeight();
void GoalCountChanged(const std::string& type, int count);
void GoalIconBurst(const std::string& type, int count, bool last);
void ShowCoinCount(int count);
engine::Handle<engine::Node> TopBarCoinText();
void ShowComboTip(int kind, int count);
void StartGuide();

// Cards caught in a level.
void InitCards(const std::vector<int>& cards);
bool IsCardModel(int modelId);
bool CardCaught();
void CatchCard(int modelId, glm::vec3 point);
void PlayClearBurst(glm::vec3 point);

// Level services.
int CurrentLevel();
int CurrentDropCard();
int LastLevelWinState();
int CurrentGooseLevel();
/// The cards the goose level gives, by card id, with their counts above 0.
std::vector<std::pair<int, int>> GooseDropCards();
/// Reports a finished level; `done` gets whether the report succeeded and its error text.
void ReportLevelResult(bool won, int seconds, int models, bool card, std::function<void(bool, std::string)> done);
void ReportStars(int stars, std::function<void(bool, int, std::string)> done);
void QueueRewardFly(int modelType, int count);
void ShowWaiting(std::function<void()> shown);
void HideWaiting();
/// The win screen's flag of a won main-line level goes down when a level starts.
void ClearWinFlag();
/// A level that cannot be built: the general error, and back to the level's menu.
void ShowLoadError(bool goose);

// Level themes.
/// The slot textures of a slot number: slot, side and warning; empty while the theme has none.
struct SlotTextures {
    std::string zcTex, lrTex, warningTex;
};
bool SlotTexturesReady();
SlotTextures SlotTexturesOf(int index, int loadTp);
void CountSlotTextureSetUp();

}  // namespace peers
}  // namespace Tandu::Game
