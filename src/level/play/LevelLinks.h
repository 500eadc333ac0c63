#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/audio/AudioEnum.h"

#include "engine/core/Handle.h"
#include "shell/Game.h"

namespace engine {
class Node;
}

namespace Tandu::Game {

class Puppet;
class PickInfo;

/// What level play asks of the rest of the level scene, in one place: each answer is safe while the piece it asks
/// about is absent, as it is between scenes and in scenes that hold only part of a level.
namespace LevelLinks {

/// Level kinds of the model manager.
enum Kind : std::int32_t { MainLine = 0, Coin = 1, Boss = 2, Goose = 3, NoLevel = -1 };

/// The model manager's level kind; `NoLevel` when there is none.
std::int32_t LevelKind();
/// The goose tutorial level, which has no countdown.
bool GooseGuideLevel();
/// The model manager has built the pile.
bool PileLoaded();
/// The slot bar holds seven models.
bool BarFull();
/// The guide panel shows.
bool GuideShowing();
/// Whether the guide holds the level clock: while a step shows and while the next step is on its way.
bool GuideHoldsClock();
/// Whether a press on this interface object stays with the interface. The guide's own dim, cover and bubble do not
/// keep it while a step shows: the guided toys are drawn above them and are what the press is for.
bool KeepsPress(engine::Node* receiver);
/// The HUD has slid in after the scene loaded; true when there is no HUD to wait for.
bool HudSlidIn();
/// A module of the running game; null when no game runs, as in a level scene alone. Never starts a game.
template <class T>
T* Module();

/// Opens (1) or closes (0) the pause dialog.
void ShowPauseTip(std::int32_t state);
/// The player's current main-line level; 0 when unknown.
std::int32_t CurrentLevel();
/// The model of a template name as the level has loaded it; empty when it has not.
std::string LoadedModel(const std::string& templateName);
/// The cleared share of the goals, as the main-line reports name it ("40%") and as the goose reports do ("40").
std::string MainLineProgress();
std::string GooseProgress();
/// The goose grade of the current goose level: 1 normal, 2 difficult.
std::int32_t GooseGrade();
/// Whether the level outlines the toys that can be picked.
bool LevelShowsOutlines();
/// Whether a world point lies outside the box.
bool OutsideBox(const glm::vec3& position);
/// Listens to the model manager's fan push; 0 when there is nothing to listen to.
std::uint64_t ListenToFanPush(std::function<void(float, glm::vec3, float)> listener);
void StopListeningToFanPush(std::uint64_t id);
/// The normal that a box wall turns a fan push off, when the node is a side wall; floor and lid turn nothing.
bool WallNormal(const engine::Node& wall, glm::vec3& normal);

// Picking.
/// The model manager's own tornado clock runs (the fan tool does not set it).
bool InTornado();
/// Hands a picked model to the slot bar; false when the bar refuses it.
bool CollectIntoBar(Puppet& model);
/// The bar's maximum-combo time runs.
bool MaxComboRunning();
/// The guide's coin-level state.
std::int32_t GuideCoinState();
/// The guide's step number.
std::int32_t GuideState();
void TellGuidePicked(Puppet& model);
void TellGuidePickedPickup(PickInfo& pickup);
void TellGuidePickedCoinModel(Puppet& model);
void TellGuidePickedStar(PickInfo& pickup);
/// Closes the guide panel and hides the level guide's finger and mask.
void CloseGuideOverlay();
/// Asks the model manager for one group of three on top of the pile; its sweep fills the list over later frames.
std::shared_ptr<std::vector<engine::Handle<Puppet>>> AskTopGroup();
/// Points the HUD's finger at a world point, or hides it.
void ShowHintFinger(const glm::vec3& world, float lowerBy);
void HideHintFinger();
/// Has every model check whether it left the box.
void CheckModelsOut();
/// Pushes the pile as a shake of the phone does.
void ShakePile(const glm::vec3& force, std::int32_t count);
/// The developer panel's goose shake factor; 1 without the panel.
float GooseShakeFactor();

/// The HUD's goal panel still holds goal icons.
bool GoalIconsShowing();
void PlaySound(AudioEnum sound);
void PlaySoundAt(AudioEnum sound, const engine::Node& owner);

namespace detail {
/// The running game, or null; asking never makes one.
Game* RunningGame();
}  // namespace detail

template <class T>
T* Module() {
    Game* game = detail::RunningGame();
    return game ? game->template GetModule<T>() : nullptr;
}

}  // namespace LevelLinks

}  // namespace Tandu::Game
