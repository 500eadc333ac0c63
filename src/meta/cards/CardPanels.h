#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "shell/modules/CodexModule.h"
#include "ui/vista/UIWindow.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

/// What the card panels share: the module, the button sound, toasts, the waiting overlay and the card art.
namespace Tandu::Cards {

using Game::CardPackRef;
using Game::ReturnMainShowCardPackData;
using Game::ShowCardData;
namespace Conf = Game::Conf;

/// The card collection module of the running game; null before the shell has started.
Game::CodexModule* Codex();
void PlayButton();
/// A localised toast for the three seconds that every card panel's tips stand.
void Toast(std::string_view key);
std::string Localised(std::string_view key);
/// The tap hints of the pack and chest dialogs: before they open, and once their contents are out.
inline constexpr std::string_view kOpenTip = "Card_Tap_To_Open";
inline constexpr std::string_view kCollectTip = "Card_Tap_To_Collect";
/// Puts the text of `key` on the hint's lettering.
void ShowTip(engine::Node* hint, std::string_view key);
void ShowWaiting();
void HideWaiting();
/// Logs a refused request; the module has already shown its toast.
void Warn(std::string_view what, const std::string& message);

/// Whether the window root knows a panel, so that a screen of the game that is not there yet is left alone.
bool HasView(std::string_view key);
/// Opens a panel with a value under "_" and hides the waiting overlay once it shows; null when it cannot open.
Qv::RDCenter::Vista::UIWindow* OpenWithData(std::string_view key, std::any value, bool waiting = true);

void SetActive(engine::Component* component, bool active);
void SetActive(engine::Node* node, bool active);
/// Sets an image's sprite, and its size to the sprite's when `native`.
void SetSprite(engine::Image* image, const std::string& sprite, bool native = false);

/// The sprite folders of the cards' pictures (faces, toys, pack backs, the rows' marks) and of the items'.
inline constexpr const char* kCardAtlas = "cards/";
inline constexpr const char* kItemAtlas = "items/";

/// The card face of a quality in a sprite folder; 0 is the back of a card not owned yet.
std::string CardFaceSprite(int quality, const std::string& atlas = kCardAtlas);
/// The picture of the toy a card shows, by its toy's model id.
std::string CardIconSprite(const Conf::Collection_card& card, const std::string& atlas = kCardAtlas);
/// The back a card shows as it comes out of a pack: a plain one up to quality 3, its own above.
std::string PackBackSprite(int quality, const std::string& atlas = kCardAtlas);
/// The localised name of a card.
std::string CardName(int cardId);

}  // namespace Tandu::Cards
