#include "level/core/LevelPeers.h"

#include "engine/render/SceneCamera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/PuppetTrigger.h"

// The level core on its own: the parts of the level above it answer nothing yet. LevelPeers.cpp.linked beside
// this file reaches them; it takes this file's place once the level's controller, clock, picking, HUD and services
// are built.
namespace Tandu::Game::peers {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

template <class T>
T* First() {
    const auto found = engine::World::Current().FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

glm::vec2 Screen() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) return ui->ScreenSize();
    return {kDesignWidth, kDesignHeight};
}

}  // namespace

PuppeBoxScreenFit* Box() {
    return First<PuppeBoxScreenFit>();
}
puppePipeScreenFit* Pipe() {
    return First<puppePipeScreenFit>();
}
PuppetTrigger* SweepTrigger() {
    return First<PuppetTrigger>();
}
float RatioX() {
    return Screen().x / kDesignWidth;
}
float RatioY() {
    return Screen().y / kDesignHeight;
}
float PileTop() {
    PuppeBoxScreenFit* box = Box();
    return box ? box->yMin : 0;
}
int GameWinState() {
    return 0;
}
void SetGameWinState(int) {}
void GameWin() {}
void GameFail(int) {}
std::vector<engine::Handle<engine::Node>> LiftedDropPoints() {
    return {};
}
std::vector<std::string> FanExcludedLayers() {
    return {"Puppet"};
}
std::vector<std::string> DefaultExcludedLayers() {
    return {};
}
int PickedStars() {
    return 0;
}
glm::vec3 CameraPlanePos(glm::vec3 position, float) {
    return position;
}
engine::Handle<engine::Node> CoinTargetNode() {
    return {};
}
engine::Handle<engine::Node> TakeEffect(Effect, glm::vec3, float) {
    return {};
}
void ReturnEffect(Effect, engine::Handle<engine::Node>) {}
void OnPickMoneyPuppetBoom(Puppet&, Puppet&, Puppet&) {}
void ShootMonster(Puppet&) {}
void ShowElectricComboScreen(bool) {}
void SmallRocketCombo() {}
void SpecRocketCombo() {}
void ElectriComboAuto() {}
void Fly(engine::Handle<engine::Node>, engine::Handle<engine::Node>, float, float, float, float, float, float, bool) {}
bool FlyerActive(engine::Handle<engine::Node> flyer) {
    return flyer && flyer->ActiveSelf();
}
engine::SceneCamera* LevelCamera() {
    const auto cameras = engine::World::Current().FindAllComponents<engine::SceneCamera>();
    return cameras.empty() ? nullptr : cameras.front();
}
void SetPickLayer(const std::string&) {}
void StartClock(int, int, float) {}
int SecondsLeft() {
    return 0;
}
engine::Handle<engine::Node> HudAnchor(const std::string&) {
    return {};
}
float HudHeight() {
    return 0;
}
void GoalCountChanged(const std::string&, int) {}
void GoalIconBurst(const std::string&, int, bool) {}
void ShowCoinCount(int) {}
engine::Handle<engine::Node> TopBarCoinText() {
    return {};
}
void ShowComboTip(int, int) {}
void StartGuide() {}
void InitCards(const std::vector<int>&) {}
bool IsCardModel(int) {
    return false;
}
bool CardCaught() {
    return false;
}
void CatchCard(int, glm::vec3) {}
void PlayClearBurst(glm::vec3) {}
int CurrentLevel() {
    return 1;
}
int CurrentDropCard() {
    return 0;
}
int LastLevelWinState() {
    return 1;
}
int CurrentGooseLevel() {
    return 1;
}
std::vector<std::pair<int, int>> GooseDropCards() {
    return {};
}
void ReportLevelResult(bool, int, int, bool, std::function<void(bool, std::string)> done) {
    done(false, "alone");
}
void ReportStars(int, std::function<void(bool, int, std::string)> done) {
    done(false, 0, "alone");
}
void QueueRewardFly(int, int) {}
void ShowWaiting(std::function<void()> shown) {
    shown();
}
void HideWaiting() {}
void ClearWinFlag() {}
void ShowLoadError(bool) {}
bool SlotTexturesReady() {
    return true;
}
SlotTextures SlotTexturesOf(int, int) {
    return {};
}
void CountSlotTextureSetUp() {}

}  // namespace Tandu::Game::peers
