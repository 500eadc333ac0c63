#pragma once

#include <functional>
#include <string>

#include "content/audio/AudioEnum.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace Tandu::Game {
class CastleModule;
class LevelModule;
}  // namespace Tandu::Game

// Small helpers that the castle screen's behaviours share.
namespace castle {

/// Wires the UIButton on a node to an action that plays the button sound first and runs only while `owner` lives.
void OnTap(const engine::Handle<engine::Node>& button, const engine::Behaviour& owner, std::function<void()> action);
void Play(AudioEnum sound);
void SetActive(const engine::Handle<engine::Node>& node, bool active);
Tandu::Game::CastleModule* Castle();
/// The level to play next, from the player's level record; 0 without one.
int CurLevel();
/// A remaining time as hours:minutes:seconds, each at least two digits; the hours may run past 24.
std::string Hms(long long seconds);

}  // namespace castle

namespace castle {

/// Puts an interface node at a local position through its rectangle, which layout places it by every frame.
void PlaceLocal(engine::Node& node, glm::vec3 local);
/// Turns a node's z angle by `degrees`, wrapping back by a full turn at -360.
void TurnHand(const engine::Handle<engine::Node>& hand, float& z, float degrees);

}  // namespace castle
